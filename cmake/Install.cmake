# The installed layout (cmake --install, the Debian package):
#   bin/                     the executables
#   lib/morvantex/           modules, the calc bridge, the port library, the
#                            packed run-time
#   share/morvantex/         examples and the reference pages
#   share/applications, share/icons, share/mime, share/man: desktop integration
set(MORVANTEX_APP_DIR ${PROJECT_BINARY_DIR}/app)

# What morvantex-pack puts in front of a program: the run-time without its
# symbols and debug information (a tenth of its size).
# It searches no folder of its own for libraries: a packed program may lie
# anywhere, below folders that others can write.
set(MORVANTEX_PACKED_RUNTIME ${MORVANTEX_APP_DIR}/morvantex-runtime)
add_custom_command(OUTPUT ${MORVANTEX_PACKED_RUNTIME}
  COMMAND ${CMAKE_STRIP} --strip-all -o ${MORVANTEX_PACKED_RUNTIME} $<TARGET_FILE:morvantex>
  COMMAND ${CMAKE_COMMAND} -DFILE=${MORVANTEX_PACKED_RUNTIME} -P ${PROJECT_SOURCE_DIR}/cmake/RemoveRunpath.cmake
  DEPENDS morvantex ${PROJECT_SOURCE_DIR}/cmake/RemoveRunpath.cmake VERBATIM)
add_custom_target(morvantex_packed_runtime ALL DEPENDS ${MORVANTEX_PACKED_RUNTIME})
add_dependencies(morvantex-pack morvantex_packed_runtime)

# Installed executables find the modules (and through them the port
# library) in ../lib/morvantex, the modules find theirs beside them. The
# build tree's files carry the same search path: one rewritten at install
# time would be padded with empty entries, which the loader reads as the
# current folder.
set_target_properties(morvantex morvantex-cli morvantex-editor PROPERTIES
  INSTALL_RPATH "$ORIGIN/../${MORVANTEX_LIBRARY_DIR}" BUILD_WITH_INSTALL_RPATH ON)
set_target_properties(morvantex_desktop_module morvantex_media PROPERTIES
  INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)

install(TARGETS morvantex morvantex-cli morvantex-send morvantex-pack morvantex-editor
  morvantex-language-server morvantex-debug-adapter
  RUNTIME DESTINATION bin)
install(TARGETS morvantex_desktop_module morvantex_media inpout32
  LIBRARY DESTINATION ${MORVANTEX_LIBRARY_DIR})
install(PROGRAMS ${MORVANTEX_APP_DIR}/morvantex-calc-bridge ${MORVANTEX_PACKED_RUNTIME}
  DESTINATION ${MORVANTEX_LIBRARY_DIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION share/morvantex/examples)
# The reference pages, once they exist.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/reference/ DESTINATION share/morvantex/reference
  OPTIONAL)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/architecture.md
  ${PROJECT_SOURCE_DIR}/desktop/copyright DESTINATION share/doc/morvantex)

# Desktop integration: the editor's menu entry, its icon, the program files'
# type (a double click opens the editor, "Run" runs the program).
set(MORVANTEX_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/desktop)
install(FILES ${MORVANTEX_DESKTOP_DIR}/morvantex-editor.desktop ${MORVANTEX_DESKTOP_DIR}/morvantex.desktop
  DESTINATION share/applications)
install(FILES ${MORVANTEX_DESKTOP_DIR}/morvantex.xml DESTINATION share/mime/packages)
install(FILES ${MORVANTEX_DESKTOP_DIR}/icons/morvantex.svg
  DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${MORVANTEX_DESKTOP_DIR}/icons/morvantex-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME morvantex.png)
endforeach()

# Other editors: the grammars made by the build, bash completion.
set(MORVANTEX_EDITORS_DIR ${PROJECT_BINARY_DIR}/editors)
install(DIRECTORY ${MORVANTEX_EDITORS_DIR}/vscode/ DESTINATION share/morvantex/vscode)
install(FILES ${MORVANTEX_EDITORS_DIR}/vim/syntax/morvantex.vim
  DESTINATION share/vim/vimfiles/syntax)
install(FILES ${MORVANTEX_EDITORS_DIR}/vim/ftdetect/morvantex.vim
  DESTINATION share/vim/vimfiles/ftdetect)
foreach(version 4 5)
  install(FILES ${MORVANTEX_EDITORS_DIR}/gtksourceview/morvantex.lang
    DESTINATION share/gtksourceview-${version}/language-specs)
endforeach()
foreach(tool morvantex morvantex-cli morvantex-editor morvantex-pack morvantex-send
    morvantex-language-server morvantex-debug-adapter)
  install(FILES ${MORVANTEX_DESKTOP_DIR}/editors/morvantex.bash-completion
    DESTINATION share/bash-completion/completions RENAME ${tool})
endforeach()

# Manual pages: the written ones (docs/man), else one made from --help.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(tool morvantex morvantex-cli morvantex-send morvantex-pack morvantex-editor
    morvantex-language-server morvantex-debug-adapter)
  if(EXISTS ${PROJECT_SOURCE_DIR}/docs/man/${tool}.1)
    install(FILES ${PROJECT_SOURCE_DIR}/docs/man/${tool}.1 DESTINATION share/man/man1)
  else()
    set(page ${PROJECT_BINARY_DIR}/man/${tool}.1)
    add_custom_command(OUTPUT ${page}
      COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/help_to_man.py
              $<TARGET_FILE:${tool}> ${tool} ${MORVANTEX_VERSION_TEXT} ${page}
      DEPENDS ${tool} ${PROJECT_SOURCE_DIR}/cmake/help_to_man.py VERBATIM)
    list(APPEND MORVANTEX_GENERATED_PAGES ${page})
    install(FILES ${page} DESTINATION share/man/man1)
  endif()
endforeach()
# Pages written for other commands are installed as they are.
file(GLOB MORVANTEX_WRITTEN_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/*.1)
foreach(page ${MORVANTEX_WRITTEN_PAGES})
  get_filename_component(name ${page} NAME_WE)
  if(NOT name MATCHES "^morvantex(-cli|-send|-pack|-editor|-language-server|-debug-adapter)?$")
    install(FILES ${page} DESTINATION share/man/man1)
  endif()
endforeach()
add_custom_target(morvantex_manual_pages ALL DEPENDS ${MORVANTEX_GENERATED_PAGES})

# The Debian package (scripts/package.sh): morvantex_VERSION_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvantex)
set(CPACK_PACKAGE_VERSION ${MORVANTEX_VERSION_TEXT})
set(CPACK_PACKAGE_CONTACT "MORVANTEX developers <morvantex@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "run-time, editor and packer of the MORVANTEX language")
set(CPACK_PACKAGE_DESCRIPTION
  "MORVANTEX runs programs of a line-oriented BASIC-like language for desktop programs: windows, controls, 2D and 3D drawing, files, archives, serial and parallel ports, MIDI, sound and spreadsheets. It brings the run-time, a terminal run-time, the source editor and a packer that makes stand-alone programs.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION interpreters)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened on first use (dlopen), so the library scan cannot see them; the
# sound font for MIDI; Qt Multimedia's GStreamer plug-ins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libzip4, libfluidsynth3, libassimp5, fluid-soundfont-gm | timgm6mb-soundfont, libgl1-mesa-dri, python3")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-calc, python3-uno")
set(CPACK_STRIP_FILES ON)
# The editor is made the default application of the run-time's own type
# (not of every *.bas: see morvantex.xml), for every user.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${MORVANTEX_DESKTOP_DIR}/postinst;${MORVANTEX_DESKTOP_DIR}/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

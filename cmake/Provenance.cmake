# Writes the commit the build comes from into OUTPUT, rewriting it only when
# it changed so that an unchanged tree relinks nothing. Without git or its
# history (a source archive) the commit given as MORVANTEX_COMMIT is used,
# else "unknown".
#   cmake -DSOURCE_DIR=... -DOUTPUT=... [-DMORVANTEX_COMMIT=...] -P Provenance.cmake
set(commit "")
if(MORVANTEX_COMMIT)
  set(commit "${MORVANTEX_COMMIT}")
else()
  find_program(GIT_PROGRAM git)
  if(GIT_PROGRAM AND EXISTS "${SOURCE_DIR}/.git")
    # A clone owned by another user (a root build) is still read.
    execute_process(
      COMMAND "${GIT_PROGRAM}" -c "safe.directory=${SOURCE_DIR}" describe --always --dirty
              --abbrev=12
      WORKING_DIRECTORY "${SOURCE_DIR}"
      OUTPUT_VARIABLE commit RESULT_VARIABLE result ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
      set(commit "")
    endif()
  endif()
endif()
if(commit STREQUAL "")
  set(commit "unknown")
endif()
set(text "// Generated at build time from the source tree's history.\n#include \"host/Provenance.h\"\n\nnamespace mvx {\n\nconst char* Build_Commit() {\n  return \"${commit}\";\n}\n\n}  // namespace mvx\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
else()
  set(previous "")
endif()
if(NOT previous STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()

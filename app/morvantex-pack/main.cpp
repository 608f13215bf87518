// morvantex-pack: makes a stand-alone executable, the run-time with a
// program (and the data files it travels with) appended behind it, or a
// bundle folder that also holds the libraries it needs.
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/AppendedProgram.h"
#include "host/HostState.h"
#include "host/Modules.h"
#include "host/PackedData.h"
#include "host/ProgramText.h"
#include "host/Provenance.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kHelp =
    "Usage: morvantex-pack PROGRAM.bas -o APP [--with FILE_OR_FOLDER]... [--bundle]\n"
    "                      [--runtime MORVANTEX]\n"
    "\n"
    "Writes APP, the run-time with PROGRAM appended. APP runs the program by\n"
    "itself and passes it every argument it is given (PARAM_VALUE$).\n"
    "\n"
    "  --with PATH   packs a data file, or a folder and everything in it, with the\n"
    "                program: it finds them under the names it gives them beside\n"
    "                itself (PATH relative to the program's folder, else by its\n"
    "                own name). A name the current folder lacks is looked up there.\n"
    "  --bundle      makes APP a folder that runs where MORVANTEX is not installed:\n"
    "                APP/NAME starts the program, the data files lie beside it and\n"
    "                the libraries it needs in APP/lib.\n"
    "  --runtime R   the run-time to copy (default: the packed run-time installed\n"
    "                with this tool)\n"
    "  --help        show this help\n"
    "  --version     show the version\n"
    "\n"
    "Without --bundle, APP needs the run-time's libraries (Qt 6 ...) installed\n"
    "on the machine where it runs.\n";

// Libraries that must come from the machine the bundle runs on: the C library
// and the loader, and the OpenGL stack that fits the machine's graphics.
const std::set<std::string> kSystemLibraries = {
    "ld-linux-x86-64.so.2", "libc.so.6",   "libm.so.6",          "libdl.so.2",
    "libpthread.so.0",      "librt.so.1",  "libresolv.so.2",     "libutil.so.1",
    "libGL.so.1",           "libGLX.so.0", "libGLdispatch.so.0", "libEGL.so.1",
    "libOpenGL.so.0",       "libdrm.so.2", "libgbm.so.1",        "linux-vdso.so.1"};

// Qt plug-ins a windowed program loads by name at run time.
const char* const kQtPluginFolders[] = {"platforms",  "imageformats",          "xcbglintegrations",
                                        "multimedia", "platforminputcontexts", "iconengines"};
const char* const kQtPlatforms[] = {"libqxcb.so", "libqoffscreen.so", "libqwayland-generic.so"};

// Libraries the run-time opens on first use (archives, MIDI, 3D models).
const char* const kLateLibraries[] = {"libzip.so.4", "libfluidsynth.so.3", "libassimp.so.5"};

int Fail(const std::string& message) {
  std::fprintf(stderr, "morvantex-pack: %s\n", message.c_str());
  return 2;
}

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Read_File(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure("cannot read " + path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Writes beside the target and renames when complete, so a failure never
// leaves half a file under the name.
void Write_File(const fs::path& path, const std::string& bytes, bool executable) {
  const fs::path temporary = path.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      throw Failure("cannot write " + path.string());
    }
  }
  ::chmod(temporary.c_str(), executable ? 0755 : 0644);
  std::error_code error;
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
    throw Failure("cannot write " + path.string() + ": " + error.message());
  }
}

// The data files of --with, named as the program will ask for them.
std::vector<mvx::Packed_File> Collect_Data(const std::vector<std::string>& paths,
                                           const fs::path& program_folder) {
  std::map<std::string, fs::path> named;
  for (const std::string& given : paths) {
    std::error_code error;
    const fs::path path = fs::weakly_canonical(given, error);
    if (error || !fs::exists(path)) throw Failure("no file or folder " + given);
    const fs::path inside = path.lexically_relative(program_folder);
    const bool below = !inside.empty() && *inside.begin() != "..";
    const fs::path name = below ? inside : path.filename();
    if (fs::is_directory(path)) {
      for (auto it = fs::recursive_directory_iterator(path);
           it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_regular_file()) {
          named[(name / it->path().lexically_relative(path)).generic_string()] = it->path();
        }
      }
    } else {
      named[name.generic_string()] = path;
    }
  }
  std::vector<mvx::Packed_File> files;
  for (const auto& [name, path] : named) {
    if (!mvx::Safe_Packed_Name(name)) throw Failure("cannot pack " + path.string() + " as " + name);
    files.push_back({name, Read_File(path)});
  }
  return files;
}

std::string Shell_Quote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The shared libraries FILE needs, by name and path, as the loader finds them.
std::map<std::string, std::string> Needed_Libraries(const fs::path& file) {
  std::map<std::string, std::string> needed;
  FILE* pipe = ::popen(("ldd " + Shell_Quote(file.string()) + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) throw Failure("cannot run ldd");
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    // "\tlibX.so.1 => /path/libX.so.1 (0x...)"
    std::istringstream words(line);
    std::string name, arrow, path;
    words >> name >> arrow >> path;
    if (arrow != "=>") continue;
    if (path == "not") throw Failure(file.string() + " needs " + name + ", which is not installed");
    needed[name] = path;
  }
  ::pclose(pipe);
  return needed;
}

std::string Loaded_Path(const char* library) {
  void* handle = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) return {};
  link_map* map = nullptr;
  std::string path;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr) path = map->l_name;
  dlclose(handle);
  return path;
}

fs::path Qt_Plugin_Folder() {
  // The platform plug-ins sit under the folder of Qt's own plug-ins.
  for (const char* candidate : {"/usr/lib/x86_64-linux-gnu/qt6/plugins", "/usr/lib/qt6/plugins"}) {
    if (fs::exists(fs::path(candidate) / "platforms")) return candidate;
  }
  return {};
}

void Copy_Into(const fs::path& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  std::error_code error;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  if (error) throw Failure("cannot copy " + from.string() + " to " + to.string());
}

// APP/NAME (the launcher), APP/lib/NAME (the packed program), the data
// files beside the launcher, the libraries and Qt plug-ins in APP/lib.
void Write_Bundle(const fs::path& folder, const std::string& packed,
                  const std::vector<mvx::Packed_File>& data) {
  std::error_code error;
  const std::string name = folder.filename().string();
  if (name.empty()) throw Failure("the bundle needs a folder name");
  for (const mvx::Packed_File& file : data) {
    const std::string first = file.Name.substr(0, file.Name.find('/'));
    if (first == name || first == "lib") throw Failure("a data file cannot be named " + first);
  }
  const fs::path lib = folder / "lib";
  fs::create_directories(lib, error);
  if (error) throw Failure("cannot make " + lib.string());
  Write_File(lib / name, packed, true);
  for (const mvx::Packed_File& file : data) {
    fs::create_directories((folder / file.Name).parent_path());
    Write_File(folder / file.Name, file.Bytes, false);
  }

  // What the run-time loads besides the program: its modules and helpers.
  std::vector<fs::path> needing = {lib / name};
  for (const char* own : {"morvantex-media.so", "inpout32.dll", "morvantex-calc-bridge"}) {
    const fs::path path = mvx::Runtime_File_Path(own);
    if (!fs::exists(path)) continue;
    Copy_Into(path, lib / own);
    if (path.extension() != "") needing.push_back(lib / own);
  }
  for (const char* late : kLateLibraries) {
    const std::string path = Loaded_Path(late);
    if (path.empty()) continue;
    Copy_Into(path, lib / late);
    needing.push_back(lib / late);
  }
  const fs::path plugins = Qt_Plugin_Folder();
  if (!plugins.empty()) {
    for (const char* kind : kQtPluginFolders) {
      if (!fs::is_directory(plugins / kind)) continue;
      for (const auto& entry : fs::directory_iterator(plugins / kind)) {
        const std::string file = entry.path().filename().string();
        if (std::string(kind) == "platforms" &&
            std::find(std::begin(kQtPlatforms), std::end(kQtPlatforms), file) ==
                std::end(kQtPlatforms)) {
          continue;
        }
        // The FFmpeg back-end would bring the whole of FFmpeg; GStreamer is the default.
        if (file.find("ffmpeg") != std::string::npos) continue;
        Copy_Into(entry.path(), lib / "plugins" / kind / file);
        needing.push_back(lib / "plugins" / kind / file);
      }
    }
  }
  Write_File(lib / "qt.conf", "[Paths]\nPrefix=.\nPlugins=plugins\n", false);

  std::set<std::string> copied;
  for (const fs::path& file : needing) {
    for (const auto& [library, path] : Needed_Libraries(file)) {
      if (kSystemLibraries.count(library) != 0 || !copied.insert(library).second) continue;
      if (!fs::exists(lib / library)) Copy_Into(path, lib / library);
    }
  }

  // The launcher: the bundle's libraries first, the data folder named, and
  // the caller's library path handed back to the programs the run-time starts.
  const std::string launcher =
      "#!/bin/sh\n"
      "# Starts " +
      name +
      " with the libraries of its bundle.\n"
      "here=\"$(dirname \"$(readlink -f \"$0\")\")\"\n"
      "MORVANTEX_OUTER_LD_LIBRARY_PATH=\"${LD_LIBRARY_PATH--}\"\n"
      "LD_LIBRARY_PATH=\"$here/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}\"\n"
      "MORVANTEX_DATA_FOLDER=\"$here\"\n"
      "export MORVANTEX_OUTER_LD_LIBRARY_PATH LD_LIBRARY_PATH MORVANTEX_DATA_FOLDER\n"
      "exec \"$here/lib/" +
      name + "\" \"$@\"\n";
  Write_File(folder / name, launcher, true);
}

// The executables beside this tool and the files the run-time loads.
std::vector<fs::path> Own_Files() {
  std::error_code error;
  const fs::path self = fs::canonical("/proc/self/exe", error);
  std::vector<fs::path> files = {self};
  for (const char* tool :
       {"morvantex", "morvantex-cli", "morvantex-send", "morvantex-pack", "morvantex-editor"}) {
    files.push_back(self.parent_path() / tool);
  }
  for (const char* own : {"morvantex-runtime", "morvantex-desktop.so", "morvantex-media.so",
                          "inpout32.dll", "morvantex-calc-bridge"}) {
    files.emplace_back(mvx::Runtime_File_Path(own));
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program, output, runtime;
  std::vector<std::string> with;
  bool bundle = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::puts(mvx::Version_Line("morvantex-pack").c_str());
      return 0;
    }
    if ((arg == "-o" || arg == "--runtime" || arg == "--with") && i + 1 < argc) {
      if (arg == "--with") {
        with.emplace_back(argv[++i]);
      } else {
        (arg == "-o" ? output : runtime) = argv[++i];
      }
    } else if (arg == "--bundle") {
      bundle = true;
    } else if (!arg.empty() && arg[0] != '-' && program.empty()) {
      program = arg;
    } else {
      return Fail("bad argument " + arg + "; try --help");
    }
  }
  if (program.empty() || output.empty()) return Fail("a program and -o APP are needed; try --help");
  if (runtime.empty()) {
    runtime = mvx::Runtime_File_Path("morvantex-runtime");
    // A build without the packed run-time: the full one beside this tool.
    if (!fs::exists(runtime))
      runtime = (fs::path(fs::canonical("/proc/self/exe")).parent_path() / "morvantex").string();
  }
  // The output replaces its file: never the program's source, the run-time,
  // this tool nor another of MORVANTEX's own files.
  for (const std::string* kept : {&program, &runtime}) {
    std::error_code error;
    if (fs::equivalent(output, *kept, error)) {
      return Fail("the output " + output + " is " +
                  (kept == &program ? "the program itself" : "the run-time itself") +
                  "; name another file");
    }
  }
  for (const fs::path& own : Own_Files()) {
    std::error_code error;
    if (fs::equivalent(output, own, error)) {
      return Fail("the output " + output + " is " + own.string() +
                  ", a file of MORVANTEX itself; name another file");
    }
  }

  try {
    std::string executable = Read_File(runtime);
    // A run-time that already carries a program gives its own part only.
    executable.resize(mvx::Runtime_Part_Size(executable));

    std::string block;
    try {
      block = mvx::Build_Appended_Block(mvx::Load_Program_File(program));
    } catch (const std::exception& failure) {
      throw Failure(failure.what());
    }
    const auto data = Collect_Data(with, fs::weakly_canonical(fs::absolute(program)).parent_path());
    if (bundle) {
      // The data lie beside the launcher, in plain view. A bundle left half
      // made is removed (its folder was empty or absent).
      const fs::path folder = fs::absolute(output);
      const bool existed = fs::exists(folder);
      std::error_code error;
      if (existed && (!fs::is_directory(folder) || !fs::is_empty(folder, error))) {
        throw Failure(folder.string() + " exists and is not empty");
      }
      try {
        Write_Bundle(folder, executable + block, data);
      } catch (...) {
        if (fs::exists(folder) && !fs::is_empty(folder, error)) {
          for (const auto& entry : fs::directory_iterator(folder))
            fs::remove_all(entry.path(), error);
        }
        if (!existed) fs::remove(folder, error);
        throw;
      }
    } else {
      const std::string data_block = data.empty() ? std::string() : mvx::Build_Data_Block(data);
      Write_File(output, executable + data_block + block, true);
    }
  } catch (const Failure& failure) {
    return Fail(failure.what());
  } catch (const fs::filesystem_error& failure) {
    return Fail(failure.what());
  }
  return 0;
}

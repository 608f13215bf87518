#include "host/Startup.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "files/Paths.h"
#include "host/AppendedProgram.h"
#include "host/PackedData.h"
#include "host/ProgramText.h"
#include "host/Runtime.h"

namespace mvx {

void Probe_Decimal_Point(Runtime& rt) {
  rt.Host.Decimal_Point_Flag = true;
  const char text[] = "0.5";
  double value = 0;
  const auto result = std::from_chars(text, text + 3, value);
  if (result.ec != std::errc() || result.ptr != text + 3) rt.Host.Decimal_Point_Flag = false;
  rt.Fast.Invalidate();  // plans read numbers with the setting
}

namespace {

// Where a packed program finds the files it travels with: the folder its
// bundle's launcher names, the data packed into it.
std::vector<std::string> Packed_Data_Folders(const std::string& executable_path) {
  std::vector<std::string> folders;
  if (const char* bundle = std::getenv("MORVANTEX_DATA_FOLDER"); bundle != nullptr && *bundle) {
    folders.emplace_back(bundle);
  }
  if (Find_Data_Block_In_File(executable_path)) {
    std::string reason;
    if (auto unpacked = Unpack_Program_Data(executable_path, Default_Data_Cache(), reason)) {
      folders.push_back(std::move(*unpacked));
    } else {
      std::fprintf(stderr, "Cannot unpack the program's data files: %s\n", reason.c_str());
    }
  }
  return folders;
}

}  // namespace

void Load_Program_Sources(Runtime& rt, const std::string& executable_path,
                          const std::vector<std::string>& arguments) {
  HostState& host = rt.Host;
  host.Executable_Path = executable_path;
  host.Program_Arguments = arguments;
  std::vector<std::string> data_folders;
  const auto appended = Read_Appended_Program(executable_path);
  if (appended) {
    host.Source_Lines = *appended;
    host.Stand_Alone_Mode = true;
    data_folders = Packed_Data_Folders(executable_path);
  }
  Set_Program_Data_Folders(std::move(data_folders));
  // Said once by a bundle's launcher: the programs the run-time starts
  // inherit neither the data folder nor the bundle's libraries (the loader
  // read its library path when this process started).
  unsetenv("MORVANTEX_DATA_FOLDER");
  if (const char* outer = std::getenv("MORVANTEX_OUTER_LD_LIBRARY_PATH"); outer != nullptr) {
    if (std::string(outer) == "-") {
      unsetenv("LD_LIBRARY_PATH");
    } else {
      setenv("LD_LIBRARY_PATH", outer, 1);
    }
    unsetenv("MORVANTEX_OUTER_LD_LIBRARY_PATH");
  }
  // A packed program's arguments are its own, however many there are.
  if (arguments.size() == 1 && !appended) {
    bool loaded = false;
    Run_Guarded(rt, [&] {
      host.Source_Lines = Load_Program_File(arguments[0]);
      host.Stand_Alone_Mode = true;
      loaded = true;
    });
    // A program named on the command line that cannot be read, and none
    // appended: once its message is shown there is nothing to wait for.
    if (!loaded && !host.Stand_Alone_Mode) host.Terminate_Request = true;
  }
}

}  // namespace mvx

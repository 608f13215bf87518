// Files and directories by name: copy, move, rename, delete, attributes,
// the variable list, and the current directory.
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "files/FileArguments.h"
#include "files/Paths.h"
#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"

namespace fs = std::filesystem;

namespace mvx {

namespace {

bool Two_Names(Runtime& rt, std::string& first, std::string& second) {
  return Text_Argument(rt, rt.Host.Parameter[1], first) &&
         Text_Argument(rt, rt.Host.Parameter[2], second);
}

bool One_Name(Runtime& rt, std::string& name) {
  return Text_Argument(rt, rt.Host.Parameter[1], name);
}

bool Is_File(const std::string& name) {
  std::error_code error;
  return fs::is_regular_file(Native_Path(name), error);
}

// The copy is made only when the target does not exist yet.
void Copy(Runtime& rt) {
  std::string source, target;
  if (!Two_Names(rt, source, target)) return;
  std::error_code error;
  if (!fs::copy_file(Native_Path(source), Native_Path(target), fs::copy_options::none, error) ||
      error) {
    Report_Runtime_Error(rt, Error::File_Already_Exists);
  }
}

// To another file system the file is copied, then the source removed; a
// move the system refuses is reported, as every file statement's refusal.
void Move(Runtime& rt) {
  std::string source, target;
  if (!Two_Names(rt, source, target)) return;
  const fs::path from = Native_Path(source);
  const fs::path to = Native_Path(target);
  std::error_code error;
  fs::rename(from, to, error);
  if (error == std::errc::cross_device_link) {
    error.clear();
    if (fs::copy_file(from, to, fs::copy_options::none, error) && !fs::remove(from, error)) {
      // The source stays: so must nothing else.
      std::error_code ignored;
      fs::remove(to, ignored);
    }
  }
  if (error) throw External_Error("Cannot move \"" + source + "\": " + error.message());
}

void Rename(Runtime& rt) {
  std::string from, to;
  if (!Two_Names(rt, from, to)) return;
  std::error_code error;
  if (fs::exists(Native_Path(to), error))
    return void(Report_Runtime_Error(rt, Error::File_Already_Exists));
  if (!fs::exists(Native_Path(from), error))
    return void(Report_Runtime_Error(rt, Error::File_Not_Created));
  // A refusal (a read-only folder, another file system) is not a success.
  fs::rename(Native_Path(from), Native_Path(to), error);
  if (error) throw External_Error("Cannot rename \"" + from + "\": " + error.message());
}

void Delete(Runtime& rt) {
  std::string name;
  if (!One_Name(rt, name)) return;
  if (!Is_File(name)) return void(Report_Runtime_Error(rt, Error::File_Not_Created));
  std::error_code error;
  if (!fs::remove(Native_Path(name), error) && error) {
    throw External_Error("Cannot delete \"" + name + "\": " + error.message());
  }
}

// Read-only is the one attribute with a Linux meaning: no write permission.
// Hidden, archive and system attributes have none, and the statements that
// set them change nothing. A missing file is no error; a change the system
// refuses (another user's file, a read-only file system) is reported.
void Set_Read_Only(Runtime& rt, bool read_only) {
  std::string name;
  if (!One_Name(rt, name)) return;
  std::error_code error;
  if (!fs::exists(Native_Path(name), error)) return;
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if (read_only) {
    fs::permissions(Native_Path(name), write, fs::perm_options::remove, error);
  } else {
    fs::permissions(Native_Path(name), fs::perms::owner_write, fs::perm_options::add, error);
  }
  if (error) {
    throw External_Error("Cannot change the permissions of \"" + name + "\": " + error.message());
  }
}
void Read_Only(Runtime& rt) {
  Set_Read_Only(rt, true);
}
void Read_Only_Off(Runtime& rt) {
  Set_Read_Only(rt, false);
}
void Attribute_Without_Meaning(Runtime& rt) {
  std::string name;
  One_Name(rt, name);
}

void Find_Close(Runtime& rt) {
  rt.File_Search.Iterator = {};
  rt.File_Search.Started = false;
}

// The names of the variables, from the 31st entry of the table on.
void Variables(Runtime& rt) {
  std::string name;
  if (!One_Name(rt, name)) return;
  std::ofstream out(Native_Path(name), std::ios::binary | std::ios::trunc);
  if (!out) throw External_Error("Cannot create \"" + name + "\"");
  for (int entry = 31; entry < rt.Variables.Next_Free; ++entry) {
    out << Variable_At(rt, entry).Name << "\r\n";
  }
  out.close();
  if (!out) throw External_Error("Cannot write to \"" + name + "\"");
}

void Dir_Make(Runtime& rt) {
  std::string name;
  if (!One_Name(rt, name)) return;
  std::error_code error;
  if (!fs::create_directory(Native_Path(name), error) || error)
    Report_Runtime_Error(rt, Error::Cannot_Create_Directory);
}

void Dir_Change(Runtime& rt) {
  std::string name;
  if (!One_Name(rt, name)) return;
  if (::chdir(Native_Path(name).c_str()) != 0) Report_Runtime_Error(rt, Error::Unknown_Directory);
}

void Dir_Remove(Runtime& rt) {
  std::string name;
  if (!One_Name(rt, name)) return;
  std::error_code error;
  const std::string path = Native_Path(name);
  if (!fs::is_directory(path, error) || !fs::remove(path, error) || error)
    Report_Runtime_Error(rt, Error::Cannot_Remove_Directory);
}

constexpr Statement_Binding kBindings[] = {
    {"FILE_COPY", Copy},
    {"FILE_MOVE", Move},
    {"FILE_RENAME", Rename},
    {"FILE_DELETE", Delete},
    {"FILE_READ_ONLY", Read_Only},
    {"FILE_READ_ONLY_OFF", Read_Only_Off},
    {"FILE_HIDE", Attribute_Without_Meaning},
    {"FILE_HIDE_OFF", Attribute_Without_Meaning},
    {"FILE_ARCHIVE", Attribute_Without_Meaning},
    {"FILE_ARCHIVE_OFF", Attribute_Without_Meaning},
    {"FILE_SYSTEM", Attribute_Without_Meaning},
    {"FILE_SYSTEM_OFF", Attribute_Without_Meaning},
    {"FILE_FIND_CLOSE", Find_Close},
    {"FILE_VARIABLES", Variables},
    {"DIR_MAKE", Dir_Make},
    {"DIR_CHANGE", Dir_Change},
    {"DIR_REMOVE", Dir_Remove},
};

}  // namespace

Statement_Family File_Management_Statements() {
  return {"file management", kBindings};
}

}  // namespace mvx

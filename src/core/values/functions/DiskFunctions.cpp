// Drives: programs name drives by a letter. Drive C is the root of the file system; no other drive
// exists.
#include <sys/statvfs.h>

#include "host/Runtime.h"
#include "values/FunctionRegistry.h"
#include "values/Text.h"

namespace mvx {

namespace {

// The drive letter of the argument, 0 after a failure.
char Drive_Letter(Function_Call& c) {
  const std::string d = Trim(c.Text(0));
  if (d.size() != 1 || d[0] < 'A' || d[0] > 'Z') {
    c.Fail("Error in function", "Erreur dans une fonction");
    return 0;
  }
  return d[0];
}

bool Drive_Sizes(char letter, double& size, double& free) {
  if (letter != 'C') return false;
  struct statvfs info {};
  if (::statvfs("/", &info) != 0) return false;
  size = static_cast<double>(info.f_blocks) * static_cast<double>(info.f_frsize);
  free = static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize);
  return true;
}

void Disk_Exists(Function_Call& c) {
  const char letter = Drive_Letter(c);
  if (letter == 0) return;
  double size = 0, free = 0;
  c.Answer_Number(Drive_Sizes(letter, size, free) ? 1 : 0);
}

// A drive that does not exist reports -1 bytes.
void Disk_Kilo(Function_Call& c, bool free_space) {
  const char letter = Drive_Letter(c);
  if (letter == 0) return;
  double size = -1, free = -1;
  Drive_Sizes(letter, size, free);
  c.Answer_Number((free_space ? free : size) / 1000);
}
void Disk_Kilo_Free(Function_Call& c) {
  Disk_Kilo(c, true);
}
void Disk_Kilo_Size(Function_Call& c) {
  Disk_Kilo(c, false);
}

constexpr Function_Binding kOneText[] = {
    {Function_Id::Disk_Exists, Disk_Exists},
    {Function_Id::Disk_Kilo_Free, Disk_Kilo_Free},
    {Function_Id::Disk_Kilo_Size, Disk_Kilo_Size},
};

}  // namespace

void Register_Disk_Functions() {
  Register_Function_Family({"disks", Function_Rule::F_T, kOneText});
}

}  // namespace mvx

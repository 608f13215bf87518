/*
 * Makes the folder if absent, then judges it by lstat alone, so a link, another user's folder or
 * any group or other permission bit fails.
 */
#include "host/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace mvx {

bool Private_Folder(const std::string& path) {
  ::mkdir(path.c_str(), 0700);
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
         (info.st_mode & 077) == 0;
}

}  // namespace mvx

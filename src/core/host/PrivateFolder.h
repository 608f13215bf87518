// A folder in a place others can write (the shared temporary folder) that
// only this user may fill: made closed to everyone else, and refused when it
// is there already and belongs to another user, is open to others or is no
// folder (a link included).
#pragma once

#include <string>

namespace mvx {

// Makes PATH (mode 0700) unless it exists; true when it is then a folder of
// this user's that no one else may enter.
bool Private_Folder(const std::string& path);

}  // namespace mvx

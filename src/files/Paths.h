// File names as programs write them: "\" separators are accepted as "/".
#pragma once

#include <string>
#include <string_view>

namespace mvx {

std::string Native_Path(std::string_view program_path);

}  // namespace mvx

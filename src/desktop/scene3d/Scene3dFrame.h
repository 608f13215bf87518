// Parameter checks shared by the 3D statements; each returns false after
// reporting its error, so that a handler can end at once.
#pragma once

#include <string>
#include <string_view>

namespace mvx {

struct Runtime;

// A number for a new 3D object: 53, at least 1 (76); the tables grow to it.
bool New_3D_Number(Runtime& rt, std::string_view text, int& n);
// A 3D object number within 1 .. capacity (53, 76), rounded; no existence test.
bool Existing_Range_3D(Runtime& rt, std::string_view text, int& n);
// The existence test (92).
bool Exists_3D(Runtime& rt, int n);
// Range and existence together.
bool Check_3D_Object_Number(Runtime& rt, std::string_view text, int& n);

void Install_Transforms_3D();
void Install_Camera_3D();
void Install_Functions_3D();
void Install_Behaviours_3D();

}  // namespace mvx

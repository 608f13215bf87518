// Parameter checks shared by the 3D statements; each returns false after
// reporting its error, so that a handler can end at once.
#pragma once

#include <string>
#include <string_view>

#include "interpreter/StatementDispatch.h"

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

// The 3D statement families (listed in desktop/DesktopFamilies.cpp) and the
// 3D functions.
Statement_Family Scene_3D_Statements();
Statement_Family Transform_3D_Statements();
Statement_Family Camera_3D_Statements();
Statement_Family Behaviour_3D_Statements();
void Install_Functions_3D();

}  // namespace mvx

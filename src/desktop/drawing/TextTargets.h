// The Qt side of PRINT and INPUT on objects, used by the platform interface.
#pragma once

#include <string>

#include "ui/Ui.h"

namespace mvx {

struct Runtime;
class Drawing_Surface;

Ui::Print_Outcome Print_On_Object(int object, const std::string& text, int x, int y, int& width);
bool Input_Source_Text(int object, std::string& text);
void Focus_Input_Source(int object);
// The surface of a 2D target (0, a FORM or a PICTURE); null after error 50 or 51.
Drawing_Surface* Surface_Of_Target(Runtime& rt, int target);

}  // namespace mvx

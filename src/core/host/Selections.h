// State that several families share and the system variables read: the
// current targets, the print position, the keyboard buffer, what the event
// sinks last recorded and how many objects of each registry are alive.
#pragma once

#include <string>

namespace mvx {

struct Selections {
  int Command_Target = 0;
  int Target_2D = 0;
  int Print_Target = 0;
  int Print_Target_Kind = 0;
  int Input_Source = 0;
  int Input_Source_Kind = 0;
  int Sprite_Target = 0;
  int Target_3D = 0;
};

inline constexpr int kPrintLineStep = 7;  // added twice per line: lines are 14 pixels apart

struct Print_State {
  double X = 0;
  double Y = 0;
  bool Input_Mark = false;
  bool Input_Redo = false;
  bool Input_Echo = true;
  std::string Key_Buffer;  // the last character typed, at most one
};

struct Event_Record {
  int Number_Click = -1;
  int Number_Double_Click = -1;
  int Number_Change = -1;
  int Number_Activate = -1;
  int Number_Show = -1;
  int Number_Key_Down = -1;
  int Number_Key_Up = -1;
  int Key_Down_Code = 0;
  int Key_Down_Special = 0;
  int Key_Up_Code = 0;
  int Key_Up_Special = 0;
};

struct Live_Counts {
  int Objects = 0;
  int Sprites = 0;
  int Objects_3D = 0;
};

}  // namespace mvx

// The registry of numbered objects: records indexed by number, each with its
// kind, container, component, event bindings and the state its events leave
// for the program to poll. Object 0 is the main window.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "objects/ObjectKinds.h"

namespace mvx {

struct Runtime;

enum Event_Label : int {
  kClickLabel,
  kDoubleClickLabel,
  kCloseLabel,
  kChangeLabel,
  kTimerLabel,
  kActivateLabel,
  kShowLabel,
  kMouseMoveLabel,
  kMouseUpLabel,
  kMouseDownLabel,
  kKeyUpLabel,
  kKeyDownLabel,
  kReceiveLabel,
  kResizeLabel,
  kMoveLabel,
  kLabelCount,
};

struct Object_Record {
  int Kind = 0;
  int Number = 0;
  int Parent = -1;
  QPointer<QObject> Control;  // the widget, timer or other component
  QPointer<QWidget> Client;   // the client area of a window (FORM)
  std::array<int, kLabelCount> Labels{};
  int Clicked = 0;
  int Double_Clicked = 0;
  int Mouse_X = 0, Mouse_Y = 0;
  int Right_Released = 0, Right_Pressed = 0, Left_Released = 0, Left_Pressed = 0;
  int Right_Up_X = 0, Right_Up_Y = 0, Right_Down_X = 0, Right_Down_Y = 0;
  int Left_Up_X = 0, Left_Up_Y = 0, Left_Down_X = 0, Left_Down_Y = 0;
  int Received_Count = 0;
  // Components of their own for the kinds without a window.
  std::shared_ptr<QStringList> Lines;  // DLIST
  std::shared_ptr<QImage> Bitmap;      // IMAGE

  Object_Record() { Labels.fill(-1); }
};

class Object_Registry {
 public:
  std::vector<Object_Record> Records;  // 0 .. capacity
  int Live_Count = 0;
  std::array<int, kKindCount> Kind_Counts{};
  bool Create_Visible = true;
  // Which part of a SYNEDIT the appearance statements act on: 1 keywords,
  // 2 strings, 3 comments, 5 the gutter, 6 the editor.
  int Synedit_Target = 6;
  QPointer<QWidget> Main_Window;
  QPointer<QWidget> Main_Client;
  Runtime* Rt = nullptr;
  // Families with objects of their own inside an object (the 3D objects of a
  // SCENE3D) free them before the object goes.
  std::vector<std::function<void(Runtime&, int number, int kind)>> Delete_Hooks;

  int Capacity() const { return static_cast<int>(Records.size()) - 1; }
  bool Exists(int n) const {
    return n >= 0 && n <= Capacity() && Records[static_cast<std::size_t>(n)].Number == n;
  }
  Object_Record& Record(int n) { return Records[static_cast<std::size_t>(n)]; }
  int Kind_Of(int n) const { return Records[static_cast<std::size_t>(n)].Kind; }
  // The widget of an object (the main window for 0), null for windowless kinds.
  QWidget* Widget_Of(int n);
  // Where the objects a container holds are placed: a window's client area.
  QWidget* Client_Of(int n);
  // The object whose component this is, -1 when none.
  int Object_Number_Of(const QObject* component) const;
};

Object_Registry& Objects();

// Checks of the object-number parameters; false after reporting the error.
bool Check_New_Object_Number(Runtime& rt, std::string_view text, int& n);
bool Check_Object_Number(Runtime& rt, std::string_view text, int& n);
// The container of new objects: the widget of the command target.
QWidget* Container_For_New_Object(Runtime& rt);
// Completes the record of a created object; false when the run ends.
bool Register_Object(Runtime& rt, int n, int kind, QObject* control, int parent);
void Delete_Object(Runtime& rt, int n);
void Delete_All_Objects(Runtime& rt);
void Reset_Registry(Runtime& rt);

}  // namespace mvx

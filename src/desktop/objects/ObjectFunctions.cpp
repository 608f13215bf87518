// Functions that read objects: registry queries, event state, geometry and
// texts.
#include <algorithm>
#include <initializer_list>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QWidget>

#include "host/Runtime.h"
#include "objects/FunctionFrame.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/Sprites.h"
#include "objects/Synedit.h"
#include "support/QtText.h"
#include "values/Cp1252.h"
#include "values/FunctionRegistry.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// The object of argument 0 after the common checks; -1 after a failure.
int Checked_Object(Function_Call& c) {
  return Existing_Object(c, c.Number(0));
}

void Object_Exists(Function_Call& c) {
  const double value = c.Number(0);
  // Never reports an error: a number outside 0 to capacity, a NaN or a missing object all answer
  // 0.
  const bool in_range = value >= 0 && value <= Objects().Capacity();
  c.Answer_Number(in_range && Objects().Exists(Integer_From_Real(value)) ? 1 : 0);
}

void Object_Type(Function_Call& c) {
  const double value = c.Number(0);
  const int n = Integer_From_Real(value);
  const bool exists = value >= 0 && value <= Objects().Capacity() && Objects().Exists(n);
  // A missing or out-of-range object answers -1 instead of an error.
  c.Answer_Number(exists ? Objects().Kind_Of(n) : -1);
}

void Parent(Function_Call& c) {
  const double value = c.Number(0);
  // Unlike OBJECT_EXISTS, a number outside 0 to capacity is an error; the negated test also sends
  // a NaN there.
  if (!(value >= 0 && value <= Objects().Capacity())) return Object_Out_Of_Range(c);
  const int n = Integer_From_Real(value);
  // A missing object answers -1, and so does a SUB_MENU that PARENT has not linked, since Sub_Menu
  // registers it with parent -1.
  c.Answer_Number(Objects().Exists(n) ? Objects().Record(n).Parent : -1);
}

// Which kinds each group of event-state functions serves.
enum class Event_Group { Mouse, Click, Double_Click };

// Object 0, the main window, serves every group. Click and mouse list the kinds they refuse;
// double click lists the kinds it accepts.
bool Serves(Event_Group group, int n) {
  if (n == 0) return true;
  const int kind = Objects().Kind_Of(n);
  const auto among = [kind](std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
  };
  switch (group) {
    case Event_Group::Click:
      return !among({kMainMenu, kSound, kMovie, kTrackBar, kOpenDialog, kSaveDialog, kScrollBar,
                     kProgressBar, kMemoRich, kDList});
    case Event_Group::Double_Click:
      return among({kScene3D, kEdit, kMemo, kCombo, kAlpha, kForm, kList, kPicture, kOption, kSpin,
                    kGrid, kContainer, kPanel});
    case Event_Group::Mouse:
      break;
  }
  // Mouse group: every kind outside this list.
  return !among({kMainMenu, kSubMenu, kSound, kOpenDialog, kSaveDialog, kDList});
}

// The object of an event-state function; -1 after a failure.
int Event_Object(Function_Call& c, Event_Group group) {
  const int n = Checked_Object(c);
  if (n < 0) return -1;
  // An existing object of a kind the group does not serve reports through Wrong_Kind.
  if (!Serves(group, n)) return Wrong_Kind(c), -1;
  return n;
}

// Event-state flags: read and cleared.
template <int Object_Record::*Field, Event_Group Group = Event_Group::Mouse>
void Take_Flag(Function_Call& c) {
  // Answers the flag, then sets it to 0, so a second call before the next event answers 0; the
  // group defaults to Mouse.
  const int n = Event_Object(c, Group);
  if (n < 0) return;
  int& flag = Objects().Record(n).*Field;
  c.Answer_Number(flag);
  flag = 0;
}

template <int Object_Record::*Field>
void Read_Field(Function_Call& c) {
  // Positions are read without clearing, so they keep the values of the last event until it
  // recurs.
  const int n = Event_Object(c, Event_Group::Mouse);
  if (n >= 0) c.Answer_Number(Objects().Record(n).*Field);
}

enum class Edge { Left, Top, Width, Height };

// One function per edge, chosen at compile time through E; an object with no widget answers
// through Wrong_Kind.
template <Edge E>
void Geometry(Function_Call& c) {
  const int n = Checked_Object(c);
  if (n < 0) return;
  const QWidget* widget = Objects().Widget_Of(n);
  if (widget == nullptr) return Wrong_Kind(c);
  // A window answers for its outer frame, in screen coordinates.
  const QRect r = widget->isWindow() ? widget->frameGeometry() : widget->geometry();
  c.Answer_Number(E == Edge::Left    ? r.x()
                  : E == Edge::Top   ? r.y()
                  : E == Edge::Width ? r.width()
                                     : r.height());
}

void Text_Of(Function_Call& c) {
  // The checked object number is Integer_From_Real of argument 0.
  const int n = Existing_Object(c, Integer_From_Real(c.Number(0)));
  if (n < 0) return;
  QWidget* widget = Objects().Widget_Of(n);
  // Object 0 maps to -1, which falls to Wrong_Kind, so the main window has no text.
  switch (n == 0 ? -1 : Objects().Kind_Of(n)) {
    case kEdit:
      return c.Answer_Text(To_Text(static_cast<QLineEdit*>(widget)->text()));
    case kMemo: {
      QString text = static_cast<QPlainTextEdit*>(widget)->toPlainText();
      // Line breaks are widened to CR LF, the form the program reads: a memo holding "a\nb"
      // answers "a\r\nb".
      text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
      return c.Answer_Text(To_Text(text));
    }
    case kMemoRich: {
      QString text = static_cast<QTextEdit*>(widget)->toPlainText();
      text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
      return c.Answer_Text(To_Text(text));
    }
    case kCombo:
      // A combo answers its current text, the typed or selected entry, not its item list.
      return c.Answer_Text(To_Text(static_cast<QComboBox*>(widget)->currentText()));
    case kSpin:
      // QSpinBox::text() includes any prefix and suffix around the value.
      return c.Answer_Text(To_Text(static_cast<QSpinBox*>(widget)->text()));
    case kSynEdit: {
      QString text = Synedit_Text(n);
      text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
      return c.Answer_Text(To_Text(text));
    }
    default:
      return Wrong_Kind(c);
  }
}

void Caption_Of(Function_Call& c) {
  const int n = Existing_Object(c, Integer_From_Real(c.Number(0)));
  if (n < 0) return;
  QWidget* widget = Objects().Widget_Of(n);
  // Object 0 is read as kForm, so the main window answers its window title.
  switch (n == 0 ? kForm : Objects().Kind_Of(n)) {
    case kButton:
    case kCheck:
    case kOption:
    case kButtonPicture:
      return c.Answer_Text(To_Text(static_cast<QAbstractButton*>(widget)->text()));
    case kAlpha:
      return c.Answer_Text(To_Text(static_cast<QLabel*>(widget)->text()));
    case kForm:
    case kTab:
      return c.Answer_Text(To_Text(widget->windowTitle()));
    case kContainer:
    case kContainerOption:
      return c.Answer_Text(To_Text(static_cast<QGroupBox*>(widget)->title()));
    case kPanel: {
      // A panel's caption is its child label named "caption"; a panel without one answers an empty
      // text.
      const auto* label = widget->findChild<QLabel*>(QStringLiteral("caption"));
      return c.Answer_Text(label != nullptr ? To_Text(label->text()) : std::string());
    }
    case kSubMenu: {
      // A menu item is no widget: its caption is the action's text.
      const auto* item = qobject_cast<QAction*>(Objects().Record(n).Control.data());
      return c.Answer_Text(item != nullptr ? To_Text(item->text()) : std::string());
    }
    default:
      return Wrong_Kind(c);
  }
}

// Numeric functions: flags through Take_Flag, positions through Read_Field, geometry through
// Geometry; Clicked and Double_Clicked pass their own groups, the mouse flags use the default.
constexpr Function_Binding kNumbers[] = {
    {Function_Id::Object_Exists, Object_Exists},
    {Function_Id::Object_Type, Object_Type},
    {Function_Id::Parent, Parent},
    {Function_Id::Clicked, Take_Flag<&Object_Record::Clicked, Event_Group::Click>},
    {Function_Id::Double_Clicked,
     Take_Flag<&Object_Record::Double_Clicked, Event_Group::Double_Click>},
    {Function_Id::Mouse_Left_Down, Take_Flag<&Object_Record::Left_Pressed>},
    {Function_Id::Mouse_Left_Up, Take_Flag<&Object_Record::Left_Released>},
    {Function_Id::Mouse_Right_Down, Take_Flag<&Object_Record::Right_Pressed>},
    {Function_Id::Mouse_Right_Up, Take_Flag<&Object_Record::Right_Released>},
    {Function_Id::Mouse_X_Position, Read_Field<&Object_Record::Mouse_X>},
    {Function_Id::Mouse_Y_Position, Read_Field<&Object_Record::Mouse_Y>},
    {Function_Id::Mouse_X_Left_Down, Read_Field<&Object_Record::Left_Down_X>},
    {Function_Id::Mouse_Y_Left_Down, Read_Field<&Object_Record::Left_Down_Y>},
    {Function_Id::Mouse_X_Left_Up, Read_Field<&Object_Record::Left_Up_X>},
    {Function_Id::Mouse_Y_Left_Up, Read_Field<&Object_Record::Left_Up_Y>},
    {Function_Id::Mouse_X_Right_Down, Read_Field<&Object_Record::Right_Down_X>},
    {Function_Id::Mouse_Y_Right_Down, Read_Field<&Object_Record::Right_Down_Y>},
    {Function_Id::Mouse_X_Right_Up, Read_Field<&Object_Record::Right_Up_X>},
    {Function_Id::Mouse_Y_Right_Up, Read_Field<&Object_Record::Right_Up_Y>},
    {Function_Id::Left, Geometry<Edge::Left>},
    {Function_Id::Top, Geometry<Edge::Top>},
    {Function_Id::Width, Geometry<Edge::Width>},
    {Function_Id::Height, Geometry<Edge::Height>},
};
// Text-answering functions, registered as a family apart from the numbers, under its own rule.
constexpr Function_Binding kTexts[] = {
    {Function_Id::Text_Text, Text_Of},
    {Function_Id::Caption_Text, Caption_Of},
};

}  // namespace

void Register_Object_Functions() {
  Register_Function_Family({"objects", Function_Rule::F_N, kNumbers});
  Register_Function_Family({"object texts", Function_Rule::W_N, kTexts});
}

// Stores the main window and run-time in the registry before the first reset, then registers every
// function family and resets the sprites.
void Install_Object_Families(Runtime& rt, QWidget* main_window) {
  Objects().Main_Window = main_window;
  Objects().Rt = &rt;
  Reset_Registry(rt);
  Register_Object_Functions();
  Register_Drawing_Functions();
  Register_Query_Functions();
  Register_Sprite_Functions();
  Reset_Sprites(rt);
  // Each later desktop reset clears the sprites first, then the registry, the reverse of the order
  // used at installation.
  rt.Desktop_Resets.push_back([](Runtime& run) {
    Reset_Sprites(run);
    Reset_Registry(run);
  });
}

}  // namespace mvx

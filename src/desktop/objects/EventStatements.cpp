// ON_x / OFF_x: labels bound to the events of objects; TRIGGER_CLICK;
// ON_USER_EVENT / OFF_USER_EVENT.
#include <QWidget>
#include <algorithm>
#include <vector>

#include "host/Runtime.h"
#include "objects/EventSinks.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/StatementFrame.h"
#include "values/NumberText.h"
#include "values/Text.h"

namespace mvx {

namespace {

// Which kinds a binding statement accepts, besides (or without) object 0.
struct Allowed {
  // Decides object 0 on its own; the kind list is not consulted for it.
  bool Main_Window;
  bool Every_Kind_Except;  // true: Kinds lists the refused kinds
  std::vector<int> Kinds;
  // With Click_Kinds, a TRACK_BAR is listed and so refused, while a BUTTON is not listed and so
  // accepted. With Change_Kinds, only the listed kinds pass.
  bool Accepts(int n, int kind) const {
    if (n == 0) return Main_Window;
    const bool listed = std::find(Kinds.begin(), Kinds.end(), kind) != Kinds.end();
    return Every_Kind_Except ? !listed : listed;
  }
};

// This is a refusal list: ON_CLICK, OFF_CLICK, OFF_DOUBLE_CLICK and TRIGGER_CLICK accept object 0
// and every kind not listed here.
const Allowed& Click_Kinds() {
  static const Allowed a{true,
                         true,
                         {kMainMenu, kSound, kMovie, kTrackBar, kOpenDialog, kSaveDialog,
                          kScrollBar, kProgressBar, kDList}};
  return a;
}
const Allowed& Double_Click_Kinds() {
  static const Allowed a{true,
                         false,
                         {kScene3D, kEdit, kMemo, kCombo, kAlpha, kForm, kList, kPicture, kOption,
                          kSpin, kGrid, kContainer, kPanel, kSynEdit}};
  return a;
}
// ON_CHANGE refuses object 0, while OFF_CHANGE accepts it and also accepts CONTAINER.
const Allowed& Change_Kinds() {
  static const Allowed a{
      false, false, {kEdit, kMemo, kCombo, kTrackBar, kScrollBar, kSpin, kMemoRich, kSynEdit}};
  return a;
}
const Allowed& Off_Change_Kinds() {
  static const Allowed a{
      true,
      false,
      {kEdit, kMemo, kCombo, kTrackBar, kScrollBar, kSpin, kMemoRich, kSynEdit, kContainer}};
  return a;
}
const Allowed& Key_Kinds() {
  static const Allowed a{true,
                         false,
                         {kButton, kEdit, kMemo, kCombo, kForm, kList, kCheck, kOption, kSpin,
                          kGrid, kMemoRich, kButtonPicture, kScene2D, kSynEdit}};
  return a;
}
// This is also a refusal list: the mouse statements accept object 0 and every kind not listed.
const Allowed& Mouse_Kinds() {
  static const Allowed a{
      true, true, {kCombo,    kMainMenu,    kSubMenu,         kSound,         kMovie,
                   kTrackBar, kOpenDialog,  kSaveDialog,      kScrollBar,     kDList,
                   kTimer,    kMainMenuPop, kContainerOption, kOpenDialogPic, kSaveDialogPic,
                   kShape,    kHViewer,     kSerial,          kLed1,          kDigit1,
                   kImage}};
  return a;
}
const Allowed& Form_Kinds() {
  static const Allowed a{true, false, {kForm}};
  return a;
}
const Allowed& Show_Kinds() {
  static const Allowed a{true, false, {kForm, kTab}};
  return a;
}
const Allowed& Timer_Kinds() {
  // Timers and serial ports are accepted only by their own statements, and object 0 is refused.
  static const Allowed a{false, false, {kTimer}};
  return a;
}
const Allowed& Receive_Kinds() {
  static const Allowed a{false, false, {kSerial}};
  return a;
}

// ON_x n, label (binding) and OFF_x n (label -1).
void Bind(Runtime& rt, int field, const Allowed& allowed, bool on, unsigned sinks) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return;
  int label = -1;
  if (on) {
    // Parameter 2 is trimmed and upper-cased before the lookup. The label is checked before the
    // object, so a bad label is reported even when the object is missing.
    label = Is_Label(rt, Trim(Upper_Case(rt.Host.Parameter[2])));
    if (label < 0) return void(Report_Runtime_Error(rt, Error::Bad_Label));
  }
  // Checks run in order: number range, label, existence, kind. Nothing is written unless all pass.
  if (!Objects().Exists(n)) return void(Report_Runtime_Error(rt, Error::Object_Not_Created));
  if (!allowed.Accepts(n, Objects().Kind_Of(n)))
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  // OFF writes -1 here and leaves the attached sinks in place. The sink still sees the events, but
  // Enter stops at the -1.
  Objects().Record(n).Labels[static_cast<std::size_t>(field)] = label;
  // ON_TIMER and ON_RECEIVE pass no sink bits; their events enter through Event_Sink::Timer and
  // Receive instead.
  if (on && sinks != 0) {
    QObject* component = n == 0 ? static_cast<QObject*>(Objects().Main_Window.data())
                                : Objects().Record(n).Control.data();
    Sinks().Attach(component, sinks);
  }
}

// Field, kinds and sink bits are template arguments, so each ON_ statement is a distinct function
// that takes only the runtime.
template <int Field, const Allowed& (*Kinds)(), unsigned Sinks_To_Connect>
void On(Runtime& rt) {
  Bind(rt, Field, Kinds(), true, Sinks_To_Connect);
}

template <int Field, const Allowed& (*Kinds)()>
void Off(Runtime& rt) {
  Bind(rt, Field, Kinds(), false, 0);
}

void Trigger_Click(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return;
  if (!Objects().Exists(n)) return void(Report_Runtime_Error(rt, Error::Object_Not_Created));
  const int kind = Objects().Kind_Of(n);
  if (!Click_Kinds().Accepts(n, kind))
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  if (Objects().Record(n).Labels[kClickLabel] == -1)
    return void(Report_Runtime_Error(rt, Error::No_On_Click));
  // The errors above are checked for every kind, but the click itself is fired only for the
  // remaining kinds.
  if (n == 0 || kind == kMemoRich || kind == kTimer || kind > 29) return;
  // The click goes through Event_Sink::Click, so the Clicked flag and Number_Click are set just as
  // for a real click.
  Sinks().Click(Objects().Record(n).Control.data());
}

// TRIGGER_KEY_UP / TRIGGER_KEY_DOWN n, key, special: as if the key were used.
template <bool Down>
void Trigger_Key(Runtime& rt) {
  int n = 0;
  double key = 0, special = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return;
  if (!Number_Parameter(rt, rt.Host.Parameter[2], key) ||
      !Number_Parameter(rt, rt.Host.Parameter[3], special)) {
    return;
  }
  if (!Objects().Exists(n)) return void(Report_Runtime_Error(rt, Error::Object_Not_Created));
  if (!Key_Kinds().Accepts(n, Objects().Kind_Of(n)))
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  if (Objects().Record(n).Labels[Down ? kKeyDownLabel : kKeyUpLabel] == -1) {
    return void(Report_Runtime_Error(rt, Down ? Error::No_On_Key_Down : Error::No_On_Key_Up));
  }
  // A special outside 1 to 6 becomes 0: 3 stays 3, while 7 or -1 gives 0.
  int code = Integer_From_Real(special);
  if (code < 1 || code > 6) code = 0;
  QObject* component = n == 0 ? static_cast<QObject*>(Objects().Main_Window.data())
                              : Objects().Record(n).Control.data();
  // Sinks().Key stores the codes and enters the label as a real key event would; it keeps only the
  // low 16 bits of the key code.
  Sinks().Key(component, Integer_From_Real(key), code, Down);
}

void On_User_Event(Runtime& rt) {
  // Parameter 1 names the label, which is held on the run-time's stacks; -1 means no user-event
  // label.
  const int label = Is_Label(rt, Trim(Upper_Case(rt.Host.Parameter[1])));
  if (label < 0) return void(Report_Runtime_Error(rt, Error::Bad_Label));
  rt.Stacks.User_Event_Label = label;
}

void Off_User_Event(Runtime& rt) {
  rt.Stacks.User_Event_Label = -1;
}

// Each OFF_ accepts the kinds of its ON_, but for three the language lists
// otherwise: OFF_DOUBLE_CLICK and OFF_CHANGE accept a few more, where they
// change nothing, as programs written for them expect; OFF_SHOW takes only
// forms, so a TAB's show binding stays (error 50).
constexpr Statement_Binding kBindings[] = {
    {"ON_CLICK", On<kClickLabel, Click_Kinds, kSinkClick>},
    {"OFF_CLICK", Off<kClickLabel, Click_Kinds>},
    {"ON_DOUBLE_CLICK", On<kDoubleClickLabel, Double_Click_Kinds, kSinkDoubleClick>},
    {"OFF_DOUBLE_CLICK", Off<kDoubleClickLabel, Click_Kinds>},
    {"ON_CHANGE", On<kChangeLabel, Change_Kinds, kSinkChange>},
    {"OFF_CHANGE", Off<kChangeLabel, Off_Change_Kinds>},
    {"ON_KEY_UP", On<kKeyUpLabel, Key_Kinds, kSinkKeys>},
    {"OFF_KEY_UP", Off<kKeyUpLabel, Key_Kinds>},
    {"ON_KEY_DOWN", On<kKeyDownLabel, Key_Kinds, kSinkKeys>},
    {"OFF_KEY_DOWN", Off<kKeyDownLabel, Key_Kinds>},
    {"ON_MOUSE_MOVE", On<kMouseMoveLabel, Mouse_Kinds, kSinkMouseMove>},
    {"OFF_MOUSE_MOVE", Off<kMouseMoveLabel, Mouse_Kinds>},
    {"ON_MOUSE_DOWN", On<kMouseDownLabel, Mouse_Kinds, kSinkMouseDown>},
    {"OFF_MOUSE_DOWN", Off<kMouseDownLabel, Mouse_Kinds>},
    {"ON_MOUSE_UP", On<kMouseUpLabel, Mouse_Kinds, kSinkMouseUp>},
    {"OFF_MOUSE_UP", Off<kMouseUpLabel, Mouse_Kinds>},
    {"ON_SHOW", On<kShowLabel, Show_Kinds, kSinkShow>},
    {"OFF_SHOW", Off<kShowLabel, Form_Kinds>},
    {"ON_CLOSE", On<kCloseLabel, Form_Kinds, kSinkClose>},
    {"OFF_CLOSE", Off<kCloseLabel, Form_Kinds>},
    {"ON_ACTIVATE", On<kActivateLabel, Form_Kinds, kSinkActivate>},
    {"OFF_ACTIVATE", Off<kActivateLabel, Form_Kinds>},
    {"ON_RESIZE", On<kResizeLabel, Form_Kinds, kSinkResize>},
    {"OFF_RESIZE", Off<kResizeLabel, Form_Kinds>},
    {"ON_MOVE", On<kMoveLabel, Form_Kinds, kSinkMove>},
    {"OFF_MOVE", Off<kMoveLabel, Form_Kinds>},
    {"ON_TIMER", On<kTimerLabel, Timer_Kinds, 0>},
    {"ON_RECEIVE", On<kReceiveLabel, Receive_Kinds, 0>},
    {"TRIGGER_CLICK", Trigger_Click},
    {"TRIGGER_KEY_UP", Trigger_Key<false>},
    {"TRIGGER_KEY_DOWN", Trigger_Key<true>},
    {"ON_USER_EVENT", On_User_Event},
    {"OFF_USER_EVENT", Off_User_Event},
};

}  // namespace

Statement_Family Event_Statements() {
  return {"events", kBindings};
}

}  // namespace mvx

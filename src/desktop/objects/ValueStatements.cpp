// Values and states: MIN, MAX, POSITION, orientation, scroll bars, MARK_ON /
// MARK_OFF, sorting, timers, picture stretching, glyph placement, shapes.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include "components/Indicators.h"
#include "components/PictureWidget.h"
#include "components/SpriteBox.h"
#include "host/Runtime.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/StatementFrame.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// Object number 0 is taken as kind kForm0 without asking the registry, and every other number is
// looked up, so the callers here check that the object exists before calling it.
int Kind(int n) {
  return n == 0 ? kForm0 : Objects().Kind_Of(n);
}

// Object and kind; false after 46, 47, 51 or 50 (kinds outside the list).
bool Object_Of(Runtime& rt, int& n, std::initializer_list<int> kinds) {
  // The checks run in a fixed order: parameter 1's range, then existence, then kind. The first one
  // to fail ends the call with false, so callers only need to return.
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return false;
  if (!Objects().Exists(n)) return Report_Runtime_Error(rt, Error::Object_Not_Created), false;
  // A linear scan over the allowed kinds; for example, {kTrackBar, kScrollBar, kProgressBar}
  // accepts a scroll bar on its second comparison.
  for (int kind : kinds) {
    if (kind == Kind(n)) return true;
  }
  return Report_Runtime_Error(rt, Error::Not_For_This_Object), false;
}

// Chooses at compile time which of the three setters Range calls, so MIN, MAX and POSITION share
// one body.
enum class Bound { Min, Max, Position };

template <Bound B>
void Range(Runtime& rt) {
  // Range does its own checks instead of using Object_Of because it also reads a numeric second
  // parameter. Both parameters are parsed before existence is checked, so a bad number is reported
  // even for an object that was never created.
  int n = 0;
  double v = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Number_Parameter(rt, rt.Host.Parameter[2], v))
    return;
  if (!Objects().Exists(n)) return void(Report_Runtime_Error(rt, Error::Object_Not_Created));
  // The real value is converted once by Integer_From_Real and used for every widget kind.
  const int value = Integer_From_Real(v);
  QWidget* widget = Objects().Widget_Of(n);
  // Qt keeps each widget's value inside its range, so a later MIN or MAX can move the position.
  // For example, a 0..100 slider at 50 given MAX 20 ends up at 0..20 with value 20.
  switch (Kind(n)) {
    case kTrackBar:
    case kScrollBar: {
      // The static_cast relies on the kind recorded in the registry matching the widget class
      // created for it.
      auto* slider = static_cast<QAbstractSlider*>(widget);
      if (B == Bound::Min) slider->setMinimum(value);
      if (B == Bound::Max) slider->setMaximum(value);
      if (B == Bound::Position) slider->setValue(value);
      return;
    }
    case kProgressBar: {
      auto* bar = static_cast<QProgressBar*>(widget);
      if (B == Bound::Min) bar->setMinimum(value);
      if (B == Bound::Max) bar->setMaximum(value);
      if (B == Bound::Position) bar->setValue(value);
      return;
    }
    case kSpin: {
      auto* spin = static_cast<QSpinBox*>(widget);
      if (B == Bound::Min) spin->setMinimum(value);
      if (B == Bound::Max) spin->setMaximum(value);
      if (B == Bound::Position) spin->setValue(value);
      return;
    }
    // Any other kind, including the main form (number 0 gives kForm0), reports
    // Not_For_This_Object.
    default:
      Report_Runtime_Error(rt, Error::Not_For_This_Object);
  }
}

template <Qt::Orientation O>
void Orientation(Runtime& rt) {
  int n = 0;
  if (!Object_Of(rt, n, {kTrackBar, kScrollBar, kProgressBar})) return;
  QWidget* widget = Objects().Widget_Of(n);
  // A progress bar keeps its size when its orientation changes, so width and height are swapped
  // first: 200x20 horizontal becomes 20x200 vertical. The early return stops a repeated statement
  // from swapping them back.
  if (Kind(n) == kProgressBar) {
    auto* bar = static_cast<QProgressBar*>(widget);
    if (bar->orientation() == O) return;
    widget->resize(widget->height(), widget->width());
    bar->setOrientation(O);
    return;
  }
  // Sliders change orientation with no resize.
  static_cast<QAbstractSlider*>(widget)->setOrientation(O);
}

template <bool Horizontal, bool Vertical>
void Scroll_Bars(Runtime& rt) {
  int n = 0;
  // Memo, grid and rich memo widgets are all treated as QAbstractScrollArea. Each statement sets
  // both policies, so BAR_HORIZONTAL also forces the vertical bar off.
  if (!Object_Of(rt, n, {kMemo, kGrid, kMemoRich})) return;
  auto* area = static_cast<QAbstractScrollArea*>(Objects().Widget_Of(n));
  area->setHorizontalScrollBarPolicy(Horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

template <bool On>
void Mark(Runtime& rt) {
  int n = 0;
  if (!Object_Of(rt, n, {kCheck, kOption, kSubMenu, kLed1, kSwitch1, kTab})) return;
  switch (Kind(n)) {
    case kCheck:
    case kOption:
      static_cast<QAbstractButton*>(Objects().Widget_Of(n))->setChecked(On);
      return;
    // A sub-menu item is a QAction held in the record's Control, not a widget. It is made
    // checkable first because Qt only checks checkable actions. If the control is not a QAction,
    // qobject_cast gives null and nothing happens.
    case kSubMenu:
      if (auto* item = qobject_cast<QAction*>(Objects().Record(n).Control.data())) {
        item->setCheckable(true);
        item->setChecked(On);
      }
      return;
    // MARK_ON makes the tab's page current; MARK_OFF leaves the tab as it is. A QTabWidget keeps
    // its pages inside an inner stack widget, so the tab widget is the page's grandparent.
    case kTab:
      if (On) {
        QWidget* page = Objects().Widget_Of(n);
        if (auto* pages = qobject_cast<QTabWidget*>(
                page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr)) {
          pages->setCurrentWidget(page);
        }
      }
      return;
    case kLed1:
      static_cast<Led_Widget*>(Objects().Widget_Of(n))->Set_Lit(On);
      return;
    case kSwitch1:
      static_cast<Switch_Widget*>(Objects().Widget_Of(n))->Set_On(On);
      return;
    // Kinds missing from this switch have already been refused by Object_Of.
    default:
      return;
  }
}

// Once sorts the current items. On sorts them and keeps later items in order. Off stops keeping
// them in order without reordering anything.
enum class Sorting { Once, On, Off };

template <Sorting S>
void Sort(Runtime& rt) {
  int n = 0;
  if (!Object_Of(rt, n, {kCombo, kList, kDList})) return;
  QWidget* widget = Objects().Widget_Of(n);
  Object_Record& record = Objects().Record(n);
  switch (Kind(n)) {
    case kList: {
      auto* list = static_cast<QListWidget*>(widget);
      // sortItems orders the existing items, and setSortingEnabled decides whether new ones stay
      // in order. After SORT, sorting is therefore left disabled once the single pass is done.
      if (S != Sorting::Off) list->sortItems();
      list->setSortingEnabled(S == Sorting::On);
      return;
    }
    case kCombo: {
      auto* combo = static_cast<QComboBox*>(widget);
      // The combo's model is sorted on column 0. InsertAlphabetically only governs items the user
      // types in, and the mvx_sorted property records the chosen state on the widget.
      if (S != Sorting::Off) combo->model()->sort(0);
      combo->setInsertPolicy(S == Sorting::On ? QComboBox::InsertAlphabetically
                                              : QComboBox::InsertAtBottom);
      combo->setProperty("mvx_sorted", S == Sorting::On);
      return;
    }
    default:
      // The only remaining kind is kDList: its Lines store is sorted and the flag is set on its
      // Control.
      if (S != Sorting::Off) record.Lines->sort();
      record.Control->setProperty("mvx_sorted", S == Sorting::On);
  }
}

template <bool On>
void Timer_Switch(Runtime& rt) {
  int n = 0;
  if (!Object_Of(rt, n, {kTimer})) return;
  // The record's Control is the QTimer itself. start() uses the interval already set and restarts
  // a running timer from zero.
  auto* timer = static_cast<QTimer*>(Objects().Record(n).Control.data());
  if (On) {
    timer->start();
  } else {
    timer->stop();
  }
}

void Timer_Interval(Runtime& rt) {
  int n = 0;
  double ms = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Number_Parameter(rt, rt.Host.Parameter[2], ms))
    return;
  // Written as !(ms > 0) so that NaN is rejected too. The value is checked before existence, so
  // TIMER_INTERVAL 7, 0 reports Zero_Or_Negative even when object 7 does not exist.
  if (!(ms > 0)) return void(Report_Runtime_Error(rt, Error::Zero_Or_Negative));
  if (!Objects().Exists(n)) return void(Report_Runtime_Error(rt, Error::Object_Not_Created));
  if (Kind(n) != kTimer) return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  static_cast<QTimer*>(Objects().Record(n).Control.data())->setInterval(Integer_From_Real(ms));
}

void Timer_Off_All(Runtime&) {
  // The loop includes both object 0 and Capacity itself. Exists is asked before Kind, so empty
  // numbers are skipped, and no parameters are read.
  for (int m = 0; m <= Objects().Capacity(); ++m) {
    if (Objects().Exists(m) && Kind(m) == kTimer)
      static_cast<QTimer*>(Objects().Record(m).Control.data())->stop();
  }
}

template <bool On>
void Stretch(Runtime& rt) {
  int n = 0;
  if (!Object_Of(rt, n, {kPicture, kScene2D})) return;
  // qobject_cast returns null for a widget of another class, so only the call that fits the
  // widget's class runs.
  if (auto* picture = qobject_cast<Picture_Widget*>(Objects().Widget_Of(n)))
    picture->Set_Stretch(On);
  if (auto* box = qobject_cast<Sprite_Box*>(Objects().Widget_Of(n))) box->Set_Stretch(On);
}

template <Qt::LayoutDirection Direction, bool Vertical>
void Glyph(Runtime& rt) {
  int n = 0;
  if (!Object_Of(rt, n, {kButtonPicture})) return;
  // Placement is encoded in two settings. The layout direction puts the picture left or right of
  // the text, and mvx_glyph_vertical marks top or bottom. TOP pairs vertical with left-to-right,
  // and BOTTOM pairs it with right-to-left.
  auto* button = static_cast<QPushButton*>(Objects().Widget_Of(n));
  button->setLayoutDirection(Direction);
  button->setProperty("mvx_glyph_vertical", Vertical);
}

template <Shape_Widget::Form F>
void Shape_Form(Runtime& rt) {
  int n = 0;
  if (!Object_Of(rt, n, {kShape})) return;
  // The form is a compile-time argument, so each SHAPE_ statement is its own instance of this
  // function.
  static_cast<Shape_Widget*>(Objects().Widget_Of(n))->Set_Form(F);
}

using Form = Shape_Widget::Form;

// Each statement name maps to one template instance, so variants differ only in compile-time
// arguments; for example, BAR_VERTICAL is Scroll_Bars<false, true>.
constexpr Statement_Binding kBindings[] = {
    {"MIN", Range<Bound::Min>},
    {"MAX", Range<Bound::Max>},
    {"POSITION", Range<Bound::Position>},
    {"VERTICAL", Orientation<Qt::Vertical>},
    {"HORIZONTAL", Orientation<Qt::Horizontal>},
    {"BAR_NONE", Scroll_Bars<false, false>},
    {"BAR_HORIZONTAL", Scroll_Bars<true, false>},
    {"BAR_VERTICAL", Scroll_Bars<false, true>},
    {"BAR_BOTH", Scroll_Bars<true, true>},
    {"MARK_ON", Mark<true>},
    {"MARK_OFF", Mark<false>},
    {"SORT", Sort<Sorting::Once>},
    {"SORT_ON", Sort<Sorting::On>},
    {"SORT_OFF", Sort<Sorting::Off>},
    {"TIMER_ON", Timer_Switch<true>},
    {"TIMER_OFF", Timer_Switch<false>},
    {"TIMER_INTERVAL", Timer_Interval},
    {"TIMER_OFF_ALL", Timer_Off_All},
    {"STRETCH_ON", Stretch<true>},
    {"STRETCH_OFF", Stretch<false>},
    {"PICTURE_LEFT", Glyph<Qt::LeftToRight, false>},
    {"PICTURE_RIGHT", Glyph<Qt::RightToLeft, false>},
    {"PICTURE_TOP", Glyph<Qt::LeftToRight, true>},
    {"PICTURE_BOTTOM", Glyph<Qt::RightToLeft, true>},
    {"SHAPE_RECTANGLE", Shape_Form<Form::Rectangle>},
    {"SHAPE_SQUARE", Shape_Form<Form::Square>},
    {"SHAPE_RECTANGLE_ROUNDED", Shape_Form<Form::Rounded_Rectangle>},
    {"SHAPE_SQUARE_ROUNDED", Shape_Form<Form::Rounded_Square>},
    {"SHAPE_ELLIPSE", Shape_Form<Form::Ellipse>},
    {"SHAPE_CIRCLE", Shape_Form<Form::Circle>},
};

}  // namespace

// The binding table has static storage, so the family can refer to it for the whole run.
Statement_Family Value_Statements() {
  return {"values and states", kBindings};
}

}  // namespace mvx

// PRINT_TARGET_IS, INPUT_SOURCE_IS, printing on objects, and the functions
// that read what was drawn: COLOR_PIXEL_*, TEXT_WIDTH, TEXT_HEIGHT.
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QWidget>

#include "components/DrawingSurface.h"
#include "components/PictureWidget.h"
#include "drawing/TextTargets.h"
#include "host/Runtime.h"
#include "objects/FunctionFrame.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "scene3d/Registry3D.h"
#include "support/QtText.h"
#include "values/Cp1252.h"
#include "values/FunctionRegistry.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// Target 0 stands for the main window with kind kForm and keeps the current print position. Any
// other accepted target resets the position to the top-left.
void Print_Target_Is(Runtime& rt) {
  int n = 0;
  if (!Check_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  if (n == 0) {
    rt.Select.Print_Target = 0;
    rt.Select.Print_Target_Kind = kForm;
    return;
  }
  const int kind = Objects().Kind_Of(n);
  // Only these kinds take printed text, and Print_On_Object has a case for each of them.
  if (kind != kScene3D && kind != kEdit && kind != kMemo && kind != kCombo && kind != kForm &&
      kind != kList && kind != kPicture) {
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  }
  rt.Select.Print_Target = n;
  rt.Select.Print_Target_Kind = kind;
  rt.Print.X = 0;
  rt.Print.Y = 0;
}

void Input_Source_Is(Runtime& rt) {
  int n = 0;
  if (!Check_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  // 0 is stored with kind 0 and needs no kind check; any other source must be an edit, combo or
  // form.
  const int kind = n == 0 ? 0 : Objects().Kind_Of(n);
  if (n != 0 && kind != kEdit && kind != kCombo && kind != kForm)
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  rt.Select.Input_Source = n;
  rt.Select.Input_Source_Kind = kind;
}

// The pixel and text-size functions.
template <int Channel>
void Color_Pixel(Function_Call& c) {
  const double value = c.Number(0);
  // The checks run in order: range (NaN rejected), existence, kind, then negative coordinates.
  // Each failure ends the call with its own answer.
  if (!(value >= 0 && value <= Objects().Capacity())) return Object_Out_Of_Range(c);
  const int n = Integer_From_Real(value);
  const int x = Integer_From_Real(c.Number(1));
  const int y = Integer_From_Real(c.Number(2));
  if (!Objects().Exists(n)) return Object_Not_Created(c);
  const int kind = n == 0 ? kForm0 : Objects().Kind_Of(n);
  if (kind != kForm0 && kind != kForm && kind != kPicture) return Wrong_Kind(c);
  if (x < 0 || y < 0) {
    return c.Fail("Function call with negative value",
                  "Appel interdit d'une fonction avec valeur négative");
  }
  QWidget* widget = kind == kPicture ? Objects().Widget_Of(n) : Objects().Client_Of(n);
  auto* surface = dynamic_cast<Drawing_Surface*>(widget);
  // The window background colour is the answer for a widget that is not a drawing surface, or for
  // a point beyond its image, such as x = 5000 on a 640-pixel-wide picture.
  QColor colour = widget->palette().color(QPalette::Window);
  if (surface != nullptr && surface->Image().rect().contains(x, y))
    colour = surface->Image().pixelColor(x, y);
  // Channel 0, 1 or 2 selects red, green or blue, with one instance per function in kPixels.
  c.Answer_Number(Channel == 0 ? colour.red() : Channel == 1 ? colour.green() : colour.blue());
}

template <bool Width>
void Text_Size(Function_Call& c) {
  // The object number is argument 1 and the text is argument 0. Existing_Object gives a negative
  // number after failing.
  const int n = Existing_Object(c, c.Integer(1));
  if (n < 0) return;
  const int kind = n == 0 ? kForm0 : Objects().Kind_Of(n);
  if (kind != kForm0 && kind != kCombo && kind != kAlpha && kind != kForm && kind != kList &&
      kind != kPicture && kind != kGrid) {
    return Wrong_Kind(c);
  }
  // Sizes use the widget's own font; the height ignores the text.
  const QFontMetrics metrics(Objects().Widget_Of(n)->font());
  const QString text = To_QString(c.Text(0));
  c.Answer_Number(Width ? metrics.horizontalAdvance(text) : metrics.height());
}

constexpr Statement_Binding kBindings[] = {
    {"PRINT_TARGET_IS", Print_Target_Is},
    {"INPUT_SOURCE_IS", Input_Source_Is},
};

constexpr Function_Binding kPixels[] = {
    {Function_Id::Color_Pixel_Red, Color_Pixel<0>},
    {Function_Id::Color_Pixel_Green, Color_Pixel<1>},
    {Function_Id::Color_Pixel_Blue, Color_Pixel<2>},
};
constexpr Function_Binding kTextSizes[] = {
    {Function_Id::Text_Width, Text_Size<true>},
    {Function_Id::Text_Height, Text_Size<false>},
};

}  // namespace

Ui::Print_Outcome Print_On_Object(int object, const std::string& text, int x, int y, int& width) {
  Object_Registry& objects = Objects();
  if (!objects.Exists(object)) return Ui::Print_Outcome::Missing;
  QWidget* widget = objects.Widget_Of(object);
  const QString line = To_QString(text);
  switch (objects.Kind_Of(object)) {
    case kForm:
    case kPicture: {
      // Forms draw on their client area, and pictures on their own widget.
      QWidget* shown = objects.Kind_Of(object) == kForm ? objects.Client_Of(object) : widget;
      auto* surface = dynamic_cast<Drawing_Surface*>(shown);
      if (surface == nullptr) return Ui::Print_Outcome::Wrong_Kind;
      {
        QPainter painter(&surface->Image());
        painter.setFont(shown->font());
        painter.setPen(Qt::black);
        // y is the top of the text. For example, with an ascent of 12, text at y = 0 has its
        // baseline at 12.
        painter.drawText(x, y + QFontMetrics(shown->font()).ascent(), line);
      }
      // The block above has ended painting before this repaint is requested.
      shown->update();
      // Advances are measured with the main window's font, for every target.
      width = QFontMetrics(objects.Client_Of(0)->font()).horizontalAdvance(line);
      return Ui::Print_Outcome::Drawn;
    }
    case kEdit:
      // An edit's text is replaced, a memo gets a new line, and a combo or list gets a new item.
      // width is left unchanged for these kinds.
      static_cast<QLineEdit*>(widget)->setText(line);
      return Ui::Print_Outcome::Added;
    case kMemo:
      static_cast<QPlainTextEdit*>(widget)->appendPlainText(line);
      return Ui::Print_Outcome::Added;
    case kCombo:
      static_cast<QComboBox*>(widget)->addItem(line);
      return Ui::Print_Outcome::Added;
    case kList:
      static_cast<QListWidget*>(widget)->addItem(line);
      return Ui::Print_Outcome::Added;
    case kScene3D:
      // The text goes to the scene that is the 3D target.
      Print_Head_Up(line, x, y);
      return Ui::Print_Outcome::Head_Up;
    default:
      return Ui::Print_Outcome::Wrong_Kind;
  }
}

// Only edits and combos give text, converted from Qt's UTF-8 to Cp1252 bytes. Any other kind, or a
// missing object, returns false with text unchanged.
bool Input_Source_Text(int object, std::string& text) {
  Object_Registry& objects = Objects();
  if (!objects.Exists(object)) return false;
  QWidget* widget = objects.Widget_Of(object);
  switch (objects.Kind_Of(object)) {
    case kEdit:
      text = Utf8_To_Cp1252(static_cast<QLineEdit*>(widget)->text().toStdString());
      return true;
    case kCombo:
      text = Utf8_To_Cp1252(static_cast<QComboBox*>(widget)->currentText().toStdString());
      return true;
    default:
      return false;
  }
}

void Focus_Input_Source(int object) {
  Object_Registry& objects = Objects();
  // The main window, object 0, takes focus when its widget exists; other objects take focus only
  // when they are edits or combos.
  if (object == 0) {
    if (QWidget* window = objects.Widget_Of(0)) window->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!objects.Exists(object)) return;
  const int kind = objects.Kind_Of(object);
  if (kind == kEdit || kind == kCombo) objects.Widget_Of(object)->setFocus(Qt::OtherFocusReason);
}

Statement_Family Text_Target_Statements() {
  return {"text targets", kBindings};
}

void Register_Drawing_Functions() {
  // Rule F_NNN matches the three numbers Color_Pixel reads, and F_TN the text and number that
  // Text_Size reads.
  Register_Function_Family({"pixels", Function_Rule::F_NNN, kPixels});
  Register_Function_Family({"text sizes", Function_Rule::F_TN, kTextSizes});
}

}  // namespace mvx

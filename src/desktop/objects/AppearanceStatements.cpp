// Colours and fonts: COLOR, FONT_COLOR, BORDER_COLOR, BORDER_WIDTH, FONT_NAME,
// FONT_SIZE, the style statements and the font lists.
#include <QAbstractButton>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "components/Indicators.h"
#include "components/PictureWidget.h"
#include "components/SpriteBox.h"
#include "host/Runtime.h"
#include "objects/MainWindow.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/StatementFrame.h"
#include "objects/Synedit.h"
#include "scene3d/Registry3D.h"
#include "support/QtText.h"
#include "values/Cp1252.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// A colour part, tested unrounded (error 75).
bool Colour_Part(Runtime& rt, std::string_view text, int& part) {
  // A value of 255.2 is refused even though it would round to 255. NaN fails too, because both
  // comparisons are false.
  double value = 0;
  if (!Number_Parameter(rt, text, value)) return false;
  // The comma operator reports error 75 and then returns false.
  if (!(value >= 0 && value <= 255))
    return Report_Runtime_Error(rt, Error::Value_Not_0_To_255), false;
  part = Integer_From_Real(value);
  return true;
}

// Object number (46, 47), existence (51), then the three colour parts.
bool Colour_Arguments(Runtime& rt, int& n, QColor& colour) {
  // Checks run in this order: number range, existence, then the red, green and blue parts. Each
  // stops at the first failure, so only one error is reported and colour is left unset.
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return false;
  if (!Objects().Exists(n)) return Report_Runtime_Error(rt, Error::Object_Not_Created), false;
  int r = 0, g = 0, b = 0;
  if (!Colour_Part(rt, rt.Host.Parameter[2], r) || !Colour_Part(rt, rt.Host.Parameter[3], g) ||
      !Colour_Part(rt, rt.Host.Parameter[4], b)) {
    return false;
  }
  colour = QColor(r, g, b);
  return true;
}

void Set_Palette_Colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  // The widget's palette is copied, one role is changed, and the copy is set back. Its other roles
  // stay as they were.
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

void Colour(Runtime& rt) {
  int n = 0;
  QColor colour;
  if (!Colour_Arguments(rt, n, colour)) return;
  QWidget* widget = Objects().Widget_Of(n);
  // Object 0 is handled as kForm0 without looking up its kind.
  const int kind = n == 0 ? kForm0 : Objects().Kind_Of(n);
  switch (kind) {
    case kEdit:
    case kMemo:
    case kCombo:
    case kList:
    case kSpin:
    case kGrid:
    case kMemoRich:
      // For these kinds, the Base role is the background behind the text and items.
      Set_Palette_Colour(widget, QPalette::Base, colour);
      break;
    case kForm0:
    case kForm:
      // The client area's background only: a palette would pass to the
      // buttons on it as well.
      if (auto* client = qobject_cast<Client_Area*>(Objects().Client_Of(n)))
        client->Set_Background(colour);
      break;
    case kAlpha:
    case kCheck:
    case kOption:
    case kMovie:
    case kContainer:
    case kPanel:
    case kContainerOption:
      // Without auto-fill, these widgets do not paint their Window role, and the colour would not
      // show.
      widget->setAutoFillBackground(true);
      Set_Palette_Colour(widget, QPalette::Window, colour);
      widget->update();
      break;
    case kPicture: {
      auto* picture = static_cast<Picture_Widget*>(widget);
      // The whole bitmap is filled, so anything drawn on the picture is painted over.
      picture->Bitmap().fill(colour);
      picture->update();
      break;
    }
    case kShape:
      static_cast<Shape_Widget*>(widget)->Set_Brush(colour);
      break;
    case kSynEdit:
      Synedit_Colour(n, Objects().Synedit_Target, colour);
      break;
    case kLed1: {
      // A new colour is always shown lit.
      auto* led = static_cast<Led_Widget*>(widget);
      led->Set_True_Colour(colour);
      led->Set_Lit(true);
      break;
    }
    case kDigit1:
      static_cast<Digit_Widget*>(widget)->Set_Pen_On(colour);
      break;
    case kScene2D:
      static_cast<Sprite_Box*>(widget)->Set_Colour(colour);
      break;
    case kScene3D:
      if (Scene_View* view = View_Of(n)) {
        view->Scene.Background = colour;
        view->Changed();
      }
      break;
    default:
      break;  // the other kinds show no colour of their own
  }
  // Pending messages are processed after every kind, including kinds that show no colour.
  rt.Platform.Process_Pending_Messages();
}

// The two kind lists that every font statement except the SynEdit paths passes to Object_Accepts.
// Whether a kind is refused or ignored is decided there.
constexpr std::initializer_list<int> kFontRefused = {
    kScene3D,    kMainMenu,   kSubMenu,   kSound,       kMovie, kTrackBar,
    kOpenDialog, kSaveDialog, kScrollBar, kProgressBar, kDList};
constexpr std::initializer_list<int> kFontIgnored = {
    kTimer,  kMainMenuPop, kOpenDialogPic, kSaveDialogPic, kShape, kHViewer,
    kSerial, kLed1,        kDigit1,        kSwitch1,       kImage};

void Font_Colour(Runtime& rt) {
  int n = 0;
  QColor colour;
  if (!Colour_Arguments(rt, n, colour)) return;
  if (!Object_Accepts(rt, n, kFontRefused, kFontIgnored)) return;
  // SynEdit colours its text through its own routine, not through the palette.
  if (n != 0 && Objects().Kind_Of(n) == kSynEdit)
    return Synedit_Font_Colour(n, Objects().Synedit_Target, colour);
  QWidget* widget = Objects().Widget_Of(n);
  if (widget == nullptr) return;
  // All three text roles are set so that labels, edit fields and buttons all show the colour.
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    Set_Palette_Colour(widget, role, colour);
  }
}

void Border_Colour(Runtime& rt) {
  int n = 0;
  QColor colour;
  if (!Colour_Arguments(rt, n, colour)) return;
  // The kind is checked only after the colour arguments. A bad colour part is therefore reported
  // ahead of error 'not for this object'.
  if (n == 0 || Objects().Kind_Of(n) != kShape)
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  static_cast<Shape_Widget*>(Objects().Widget_Of(n))->Set_Pen(colour);
}

void Border_Width(Runtime& rt) {
  int n = 0;
  double width = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return;
  if (!Objects().Exists(n)) return void(Report_Runtime_Error(rt, Error::Object_Not_Created));
  if (!Number_Parameter(rt, rt.Host.Parameter[2], width)) return;
  // A width of 0 is accepted. Errors come in this order: range, existence, number, negative, kind.
  if (width < 0) return void(Report_Runtime_Error(rt, Error::Negative_Value));
  if (n == 0 || Objects().Kind_Of(n) != kShape)
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  static_cast<Shape_Widget*>(Objects().Widget_Of(n))->Set_Pen_Width(Integer_From_Real(width));
}

// The widget whose font a font statement changes; null when nothing changes.
QWidget* Font_Widget(Runtime& rt, int n) {
  if (!Object_Accepts(rt, n, kFontRefused, kFontIgnored)) return nullptr;
  return Objects().Widget_Of(n);
}

void Font_Name(Runtime& rt) {
  int n = 0;
  std::string name;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Text_Parameter(rt, rt.Host.Parameter[2], name))
    return;
  // This path tests Exists itself because it bypasses Font_Widget. A SynEdit that does not exist
  // falls through to Font_Widget.
  if (n != 0 && Objects().Exists(n) && Objects().Kind_Of(n) == kSynEdit) {
    const QString family = To_QString(name);
    // The family's address travels as const void*, and the lambda casts it back to QString. The
    // pointer is valid only while this call runs, because family lives in this block.
    Synedit_Font(
        n, Objects().Synedit_Target,
        [](QFont& font, const void* value) { font.setFamily(*static_cast<const QString*>(value)); },
        &family, true);
    return;
  }
  if (QWidget* widget = Font_Widget(rt, n)) {
    QFont font = widget->font();
    font.setFamily(To_QString(name));
    widget->setFont(font);
  }
}

void Font_Size(Runtime& rt) {
  int n = 0;
  double size = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Number_Parameter(rt, rt.Host.Parameter[2], size)) {
    return;
  }
  // Written negated so that NaN is refused as well. For example, 0.5 gives the error.
  if (!(size >= 1)) return void(Report_Runtime_Error(rt, Error::Value_Not_Above_1));
  if (n != 0 && Objects().Exists(n) && Objects().Kind_Of(n) == kSynEdit) {
    // Sizes are capped at 1000 points, so 5000 becomes 1000 on both paths.
    const int points = std::min(Integer_From_Real(size), 1000);
    Synedit_Font(
        n, Objects().Synedit_Target,
        [](QFont& font, const void* value) { font.setPointSize(*static_cast<const int*>(value)); },
        &points, true);
    return;
  }
  if (QWidget* widget = Font_Widget(rt, n)) {
    QFont font = widget->font();
    font.setPointSize(std::min(Integer_From_Real(size), 1000));
    widget->setFont(font);
  }
}

enum class Style { Bold, Italic, Underline, Strike };

template <Style S, bool On>
void Apply_Style(QFont& font) {
  // S is a template argument, so each instantiation calls just one setter.
  switch (S) {
    case Style::Bold:
      font.setBold(On);
      break;
    case Style::Italic:
      font.setItalic(On);
      break;
    case Style::Underline:
      font.setUnderline(On);
      break;
    case Style::Strike:
      font.setStrikeOut(On);
      break;
  }
}

template <Style S, bool On>
void Font_Style(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return;
  if (n != 0 && Objects().Exists(n) && Objects().Kind_Of(n) == kSynEdit) {
    // No value is passed, since the style and its on or off state are fixed by the template
    // arguments.
    Synedit_Font(
        n, Objects().Synedit_Target, [](QFont& font, const void*) { Apply_Style<S, On>(font); },
        nullptr, false);
    return;
  }
  QWidget* widget = Font_Widget(rt, n);
  if (widget == nullptr) return;
  QFont font = widget->font();
  Apply_Style<S, On>(font);
  widget->setFont(font);
}

// Replace true (FONT_NAMES_LOAD) empties the target first. Replace false (FONT_NAMES_ADD) appends
// the system's font families after what is already there.
template <bool Replace>
void Font_Names(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return;
  if (!Objects().Exists(n)) return void(Report_Runtime_Error(rt, Error::Object_Not_Created));
  const QStringList families = QFontDatabase::families();
  const int kind = n == 0 ? kForm0 : Objects().Kind_Of(n);
  QWidget* widget = Objects().Widget_Of(n);
  switch (kind) {
    case kMemo: {
      auto* memo = static_cast<QPlainTextEdit*>(widget);
      if (Replace) memo->clear();
      for (const QString& family : families) memo->appendPlainText(family);
      return;
    }
    case kCombo: {
      auto* combo = static_cast<QComboBox*>(widget);
      if (Replace) combo->clear();
      combo->addItems(families);
      return;
    }
    case kList: {
      auto* list = static_cast<QListWidget*>(widget);
      if (Replace) list->clear();
      list->addItems(families);
      return;
    }
    case kDList: {
      // A DList has no widget of its own, so the families go straight into the object's stored
      // lines.
      QStringList& lines = *Objects().Record(n).Lines;
      if (Replace) lines.clear();
      lines.append(families);
      return;
    }
    default:
      // Forms and every other kind get this error once existence has been checked.
      Report_Runtime_Error(rt, Error::Not_For_This_Object);
  }
}

// Maps statement names to handlers. Each style, with on or off, is a separate template
// instantiation.
constexpr Statement_Binding kBindings[] = {
    {"COLOR", Colour},
    {"FONT_COLOR", Font_Colour},
    {"BORDER_COLOR", Border_Colour},
    {"BORDER_WIDTH", Border_Width},
    {"FONT_NAME", Font_Name},
    {"FONT_SIZE", Font_Size},
    {"FONT_BOLD", Font_Style<Style::Bold, true>},
    {"FONT_BOLD_OFF", Font_Style<Style::Bold, false>},
    {"FONT_ITALIC", Font_Style<Style::Italic, true>},
    {"FONT_ITALIC_OFF", Font_Style<Style::Italic, false>},
    {"FONT_UNDERLINE", Font_Style<Style::Underline, true>},
    {"FONT_UNDERLINE_OFF", Font_Style<Style::Underline, false>},
    {"FONT_STRIKE", Font_Style<Style::Strike, true>},
    {"FONT_STRIKE_OFF", Font_Style<Style::Strike, false>},
    {"FONT_NAMES_ADD", Font_Names<false>},
    {"FONT_NAMES_LOAD", Font_Names<true>},
};

}  // namespace

Statement_Family Appearance_Statements() {
  return {"appearance", kBindings};
}

}  // namespace mvx

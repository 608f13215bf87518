// CAPTION and TEXT: the texts that objects show.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "components/Indicators.h"
#include "host/Runtime.h"
#include "objects/LineLists.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/StatementFrame.h"
#include "objects/Synedit.h"
#include "support/QtText.h"
#include "values/Cp1252.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// Line breaks of a text as the program wrote them (CR LF, LF or CR).
QString Lines_Of(const std::string& cp1252) {
  QString text = To_QString(cp1252);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// Object 0 is the main window. Unless the program runs stand-alone, its caption is also sent to
// the editor. The casts below rely on each kind being registered with that widget class.
void Caption(Runtime& rt) {
  int n = 0;
  std::string text;
  if (!Object_And_Text(rt, n, text)) return;
  const int kind = Objects().Kind_Of(n);
  QWidget* widget = Objects().Widget_Of(n);
  if (n == 0) {
    widget->setWindowTitle(To_QString(text));
    if (!rt.Host.Stand_Alone_Mode) rt.Platform.Send_To_Editor("-3/" + text);
    return;
  }
  switch (kind) {
    case kButton:
    case kCheck:
    case kOption:
    case kButtonPicture:
      static_cast<QAbstractButton*>(widget)->setText(To_QString(text));
      return;
    case kAlpha:
      static_cast<QLabel*>(widget)->setText(To_QString(text));
      return;
    case kForm:
      widget->setWindowTitle(To_QString(text));
      return;
    // A submenu's control is a QAction, not a widget.
    case kSubMenu:
      if (auto* item = qobject_cast<QAction*>(Objects().Record(n).Control.data()))
        item->setText(To_QString(text));
      return;
    case kContainer:
    case kContainerOption:
      static_cast<QGroupBox*>(widget)->setTitle(To_QString(text));
      return;
    // The label is found by name, so later captions reuse it. Its geometry follows the panel's
    // current size each time, and it lets mouse events through to the panel.
    case kPanel: {
      // A panel shows its caption in its middle.
      auto* label = widget->findChild<QLabel*>(QStringLiteral("caption"));
      if (label == nullptr) {
        label = new QLabel(widget);
        label->setObjectName(QStringLiteral("caption"));
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
      }
      label->setGeometry(widget->rect());
      label->setText(To_QString(text));
      label->show();
      return;
    }
    // A page's parent is the page area of the tab widget, so the tab widget is the grandparent.
    // The window title is kept too, because PARENT names the tab from it.
    case kTab: {
      widget->setWindowTitle(To_QString(text));
      if (auto* pages = qobject_cast<QTabWidget*>(
              widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr)) {
        pages->setTabText(pages->indexOf(widget), To_QString(text));
      }
      return;
    }
    case kDigit1:
      static_cast<Digit_Widget*>(widget)->Set_Segment(To_QString(text));
      return;
    // Example: "ON|OFF" sets on to ON and off to OFF, and "GO" sets only on. "A|B|C" splits at the
    // first bar, so off becomes "B|C".
    case kSwitch1: {
      // "on|off" names both positions; a text without "|" only the on one.
      auto* rocker = static_cast<Switch_Widget*>(widget);
      const QString both = To_QString(text);
      const qsizetype bar = both.indexOf(QLatin1Char('|'));
      rocker->Set_Text_On(bar < 0 ? both : both.left(bar));
      if (bar >= 0) rocker->Set_Text_Off(both.mid(bar + 1));
      return;
    }
    default:
      Report_Runtime_Error(rt, Error::Not_For_This_Object);
  }
}

void Text(Runtime& rt) {
  int n = 0;
  std::string text;
  if (!Object_And_Text(rt, n, text)) return;
  QWidget* widget = Objects().Widget_Of(n);
  // Object 0 is turned into -1, so it falls to the error.
  switch (n == 0 ? -1 : Objects().Kind_Of(n)) {
    case kEdit:
      static_cast<QLineEdit*>(widget)->setText(To_QString(text));
      return;
    case kMemo:
      static_cast<QPlainTextEdit*>(widget)->setPlainText(Lines_Of(text));
      return;
    case kMemoRich:
      static_cast<QTextEdit*>(widget)->setPlainText(Lines_Of(text));
      return;
    case kCombo:
      static_cast<QComboBox*>(widget)->setEditText(To_QString(text));
      return;
    // A text that is not a number converts to 0.
    case kSpin:
      static_cast<QSpinBox*>(widget)->setValue(To_QString(text).toInt());
      return;
    case kSynEdit:
      Synedit_Set_Text(n, To_QString(text));
      return;
    default:
      Report_Runtime_Error(rt, Error::Not_For_This_Object);
  }
}

// The line edit of an EDIT, COMBO or SPIN; null for the other kinds.
QLineEdit* Line_Edit_Of(QWidget* widget, int kind) {
  if (kind == kEdit) return static_cast<QLineEdit*>(widget);
  if (kind == kCombo) return static_cast<QComboBox*>(widget)->lineEdit();
  if (kind == kSpin) return widget->findChild<QLineEdit*>();
  return nullptr;
}

// Replaces count characters from the 0-based position start with text, in
// any of the text kinds; false for other kinds.
bool Replace_Range(QWidget* widget, int kind, int start, int count, const QString& text,
                   bool keep_selected) {
  if (QLineEdit* line = Line_Edit_Of(widget, kind)) {
    line->setSelection(start, count);
    if (!keep_selected) line->insert(text);
    return true;
  }
  // Multi-line texts: the positions count a line break as two characters.
  const int end = static_cast<int>(
      std::clamp(static_cast<long long>(start) + count, 0LL, static_cast<long long>(INT_MAX)));
  if (kind == kSynEdit) {
    // Synedit_Select takes character positions of the editor's own text, so both ends are
    // converted against that text.
    const int number = Objects().Object_Number_Of(widget);
    const QString all = Synedit_Text(number);
    const int from = Text_Position(all, start);
    Synedit_Select(number, from, Text_Position(all, end) - from);
    if (!keep_selected) Synedit_Replace_Selection(number, text);
    return true;
  }
  QTextCursor cursor;
  if (kind == kMemo)
    cursor = static_cast<QPlainTextEdit*>(widget)->textCursor();
  else if (kind == kMemoRich)
    cursor = static_cast<QTextEdit*>(widget)->textCursor();
  else
    return false;
  const QString all = cursor.document()->toPlainText();
  cursor.setPosition(Text_Position(all, start));
  cursor.setPosition(Text_Position(all, end), QTextCursor::KeepAnchor);
  if (!keep_selected) cursor.insertText(text);
  // textCursor returns a copy, so the moved cursor must be set back for the selection or caret to
  // show.
  if (kind == kMemo)
    static_cast<QPlainTextEdit*>(widget)->setTextCursor(cursor);
  else
    static_cast<QTextEdit*>(widget)->setTextCursor(cursor);
  return true;
}

// The object of a text statement after its parameters; -1 after an error.
int Text_Object(Runtime& rt, int n) {
  if (!Objects().Exists(n)) return Report_Runtime_Error(rt, Error::Object_Not_Created), -1;
  return n;
}

// A count of 0 makes this a pure insertion at p.
void Text_Insert(Runtime& rt) {
  int n = 0;
  double p = 0;
  std::string text;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Number_Parameter(rt, rt.Host.Parameter[2], p) ||
      !Text_Parameter(rt, rt.Host.Parameter[3], text) || Text_Object(rt, n) < 0) {
    return;
  }
  if (n == 0 || !Replace_Range(Objects().Widget_Of(n), Objects().Kind_Of(n), Integer_From_Real(p),
                               0, To_QString(text), false)) {
    Report_Runtime_Error(rt, Error::Not_For_This_Object);
  }
}

// Replacing the range with an empty text deletes count characters from p.
void Text_Delete(Runtime& rt) {
  int n = 0;
  double p = 0, k = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Number_Parameter(rt, rt.Host.Parameter[2], p) ||
      !Number_Parameter(rt, rt.Host.Parameter[3], k) || Text_Object(rt, n) < 0) {
    return;
  }
  if (n == 0 || !Replace_Range(Objects().Widget_Of(n), Objects().Kind_Of(n), Integer_From_Real(p),
                               Integer_From_Real(k), QString(), false)) {
    Report_Runtime_Error(rt, Error::Not_For_This_Object);
  }
}

// The start is 1-based and becomes 0-based. Example: SELECT_TEXT n, 3, 2 selects the characters at
// 0-based positions 2 and 3. Both values must be above 0.
void Select_Text(Runtime& rt) {
  int n = 0;
  double s = 0, k = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Number_Parameter(rt, rt.Host.Parameter[2], s))
    return;
  if (!(s > 0)) return void(Report_Runtime_Error(rt, Error::Zero_Or_Negative));
  if (!Number_Parameter(rt, rt.Host.Parameter[3], k)) return;
  if (!(k > 0)) return void(Report_Runtime_Error(rt, Error::Zero_Or_Negative));
  if (Text_Object(rt, n) < 0) return;
  if (n == 0 || !Replace_Range(Objects().Widget_Of(n), Objects().Kind_Of(n),
                               Integer_From_Real(s) - 1, Integer_From_Real(k), QString(), true)) {
    Report_Runtime_Error(rt, Error::Not_For_This_Object);
  }
}

// Object 0 maps to kForm0, which matches no text kind and so reaches the error. On a line edit,
// del removes the selection, or the character after the caret when nothing is selected.
void Select_Delete(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) || Text_Object(rt, n) < 0) return;
  QWidget* widget = Objects().Widget_Of(n);
  const int kind = n == 0 ? kForm0 : Objects().Kind_Of(n);
  if (QLineEdit* line = Line_Edit_Of(widget, kind)) return line->del();
  if (kind == kMemo) return static_cast<QPlainTextEdit*>(widget)->textCursor().removeSelectedText();
  if (kind == kMemoRich) return static_cast<QTextEdit*>(widget)->textCursor().removeSelectedText();
  if (kind == kSynEdit) return Synedit_Replace_Selection(n, QString());
  Report_Runtime_Error(rt, Error::Not_For_This_Object);
}

// The position is 0-based. Count 0 with keep_selected only moves the caret.
void Caret_Position(Runtime& rt) {
  int n = 0;
  double p = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Number_Parameter(rt, rt.Host.Parameter[2], p))
    return;
  if (p < 0) return void(Report_Runtime_Error(rt, Error::Negative_Value));
  if (Text_Object(rt, n) < 0) return;
  if (n == 0 || !Replace_Range(Objects().Widget_Of(n), Objects().Kind_Of(n), Integer_From_Real(p),
                               0, QString(), true)) {
    Report_Runtime_Error(rt, Error::Not_For_This_Object);
  }
}

void Clear(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) || Text_Object(rt, n) < 0) return;
  QWidget* widget = Objects().Widget_Of(n);
  switch (n == 0 ? kForm0 : Objects().Kind_Of(n)) {
    case kMemo:
      return static_cast<QPlainTextEdit*>(widget)->clear();
    case kMemoRich:
      return static_cast<QTextEdit*>(widget)->clear();
    // Clears both the item list and the typed text.
    case kCombo: {
      auto* combo = static_cast<QComboBox*>(widget);
      combo->clear();
      return combo->clearEditText();
    }
    case kList:
      return static_cast<QListWidget*>(widget)->clear();
    // A DList has no widget text; its stored lines are cleared.
    case kDList:
      return Objects().Record(n).Lines->clear();
    case kSynEdit:
      return Synedit_Set_Text(n, QString());
    default:
      Report_Runtime_Error(rt, Error::Not_For_This_Object);
  }
}

// Only an EDIT can hide its text; Password echo shows placeholder characters in place of the typed
// ones.
template <bool Secret>
void Secret_Mode(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) || Text_Object(rt, n) < 0) return;
  if (n == 0 || Objects().Kind_Of(n) != kEdit)
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  static_cast<QLineEdit*>(Objects().Widget_Of(n))
      ->setEchoMode(Secret ? QLineEdit::Password : QLineEdit::Normal);
}

constexpr Statement_Binding kBindings[] = {
    {"CAPTION", Caption},
    {"TEXT", Text},
    {"TEXT_INSERT", Text_Insert},
    {"TEXT_DELETE", Text_Delete},
    {"SELECT_TEXT", Select_Text},
    {"SELECT_DELETE", Select_Delete},
    {"CARET_POSITION", Caret_Position},
    {"CLEAR", Clear},
    {"SECRET_ON", Secret_Mode<true>},
    {"SECRET_OFF", Secret_Mode<false>},
};

}  // namespace

Statement_Family Text_Statements() {
  return {"texts", kBindings};
}

}  // namespace mvx

// CAPTION and TEXT: the texts that objects show.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

#include "host/Runtime.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/StatementFrame.h"
#include "values/Cp1252.h"

namespace mvx {

namespace {

// Program texts are Windows-1252 and fromStdString reads UTF-8, so every text is converted before
// it reaches Qt.
QString To_QString(const std::string& cp1252) { return QString::fromStdString(Cp1252_To_Utf8(cp1252)); }

// Line breaks of a text as the program wrote them (CR LF, LF or CR).
QString Lines_Of(const std::string& cp1252) {
  QString text = To_QString(cp1252);
  // CR LF is replaced first so that it becomes one LF and not two. For example "a\r\nb" and "a\rb"
  // both end up as "a\nb".
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// CAPTION n, text: sets whatever title or label object n shows, according to its kind. It reports
// error 51 when no object n exists and error 50 for kinds that show no caption.
void Caption(Runtime& rt) {
  int n = 0;
  std::string text;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) || !Text_Parameter(rt, rt.Host.Parameter[2], text)) {
    return;
  }
  if (!Objects().Exists(n)) return void(Report_Runtime_Error(rt, 51));
  const int kind = Objects().Kind_Of(n);
  QWidget* widget = Objects().Widget_Of(n);
  if (n == 0) {
    widget->setWindowTitle(To_QString(text));
    // Object 0 is the main window. Outside stand-alone mode the editor also receives "-3/"
    // followed by the text, still in Windows-1252 as the Ui interface expects.
    if (!rt.Host.Stand_Alone_Mode) rt.Platform.Send_To_Editor("-3/" + text);
    return;
  }
  switch (kind) {
    case kButton: case kCheck: case kOption: case kButtonPicture:
      static_cast<QAbstractButton*>(widget)->setText(To_QString(text));
      return;
    case kAlpha:
      static_cast<QLabel*>(widget)->setText(To_QString(text));
      return;
    case kForm:
      widget->setWindowTitle(To_QString(text));
      return;
    case kContainer: case kContainerOption:
      static_cast<QGroupBox*>(widget)->setTitle(To_QString(text));
      return;
    case kPanel: {
      // A panel shows its caption in its middle.
      auto* label = widget->findChild<QLabel*>(QStringLiteral("caption"));
      // The label is created on the first CAPTION and found again by its object name on later
      // ones, so a panel keeps a single caption label. It ignores the mouse so that clicks still
      // reach the panel.
      if (label == nullptr) {
        label = new QLabel(widget);
        label->setObjectName(QStringLiteral("caption"));
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
      }
      // The geometry is set on every call so that the label covers the panel at its current size.
      label->setGeometry(widget->rect());
      label->setText(To_QString(text));
      label->show();
      return;
    }
    case kTab: {
      widget->setWindowTitle(To_QString(text));
      // The tab page's parent is taken to be the tab widget's internal stack, so the QTabWidget is
      // its grandparent. If it is not, only the page's window title changes.
      if (auto* pages = qobject_cast<QTabWidget*>(widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr)) {
        pages->setTabText(pages->indexOf(widget), To_QString(text));
      }
      return;
    }
    default:
      Report_Runtime_Error(rt, 50);
  }
}

// TEXT n, text: sets the edited text of the kinds that hold one. It reports error 51 when no
// object n exists and error 50 for any other kind, including object 0.
void Text(Runtime& rt) {
  int n = 0;
  std::string text;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) || !Text_Parameter(rt, rt.Host.Parameter[2], text)) {
    return;
  }
  if (!Objects().Exists(n)) return void(Report_Runtime_Error(rt, 51));
  QWidget* widget = Objects().Widget_Of(n);
  // The value -1 matches no case, so object 0 falls through to error 50.
  switch (n == 0 ? -1 : Objects().Kind_Of(n)) {
    case kEdit:
      static_cast<QLineEdit*>(widget)->setText(To_QString(text));
      return;
    case kMemo:
      // Memos receive their line breaks normalized to LF by Lines_Of, while an edit or combo text
      // is passed on unchanged.
      static_cast<QPlainTextEdit*>(widget)->setPlainText(Lines_Of(text));
      return;
    case kMemoRich:
      static_cast<QTextEdit*>(widget)->setPlainText(Lines_Of(text));
      return;
    case kCombo:
      static_cast<QComboBox*>(widget)->setEditText(To_QString(text));
      return;
    case kSpin:
      // toInt gives 0 for text that is not a whole number, so "abc" sets the spin box to 0, and
      // QSpinBox then clamps that to its range.
      static_cast<QSpinBox*>(widget)->setValue(To_QString(text).toInt());
      return;
    default:
      Report_Runtime_Error(rt, 50);
  }
}

constexpr Statement_Binding kBindings[] = {
    {"CAPTION", Caption},
    {"TEXT", Text},
};

}  // namespace

Statement_Family Text_Statements() { return {"texts", kBindings}; }

}  // namespace mvx

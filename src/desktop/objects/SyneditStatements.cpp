// SYNEDIT: the code-editor object, on QScintilla with our highlighter.
#include <Qsci/qsciscintilla.h>

#include "components/MorvantexLexer.h"
#include "editor/SyntaxScanner.h"
#include "host/Runtime.h"
#include "objects/EventSinks.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/Synedit.h"

namespace mvx {

namespace {

// These numbers match the parts set by the SYNEDIT_TARGET_IS statements.
constexpr int kTargetKeyword = 1, kTargetString = 2, kTargetComment = 3, kTargetGutter = 5,
              kTargetEditor = 6;

// Only the three token parts map to one lexer style, and that style is the Token_Kind value. The
// gutter and the editor answer -1.
int Style_Of_Target(int target) {
  switch (target) {
    case kTargetKeyword:
      return static_cast<int>(Token_Kind::Keyword);
    case kTargetString:
      return static_cast<int>(Token_Kind::String);
    case kTargetComment:
      return static_cast<int>(Token_Kind::Comment);
    default:
      return -1;
  }
}

QFont Editor_Font() {
  QFont font(QStringLiteral("Courier New"), 10);
  font.setStyleHint(QFont::Monospace);
  return font;
}

// The lexer is a child of the editor, so the editor owns it. Margin 0 shows line numbers sized for
// five digits, and margin 1 is hidden by width 0.
void Create(Runtime& rt) {
  int n = 0;
  if (!Check_New_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  auto* editor = new QsciScintilla(Container_For_New_Object(rt));
  editor->setUtf8(true);
  editor->setEolMode(QsciScintilla::EolUnix);
  auto* lexer = new Morvantex_Lexer(editor);
  lexer->setDefaultFont(Editor_Font());
  lexer->setFont(Editor_Font());
  editor->setLexer(lexer);
  editor->setMarginType(0, QsciScintilla::NumberMargin);
  editor->setMarginLineNumbers(0, true);
  editor->setMarginWidth(0, QStringLiteral("00000"));
  editor->setMarginsFont(Editor_Font());
  editor->setMarginsBackgroundColor(editor->palette().color(QPalette::Window));
  editor->setMarginsForegroundColor(QColor(128, 128, 0));  // olive
  editor->setMarginWidth(1, 0);
  if (!Objects().Create_Visible) {
    editor->hide();
  } else {
    editor->show();
  }
  editor->setGeometry(0, 0, 418, 211);
  Sinks().Attach(editor, kSinkClick | kSinkDoubleClick | kSinkMouseMove, editor->viewport());
  // The number is looked up at each change, because the editor may not be registered yet or may
  // already be gone. Number_Change is set only when the object has a change label, and -1 marks
  // none.
  QObject::connect(editor, &QsciScintilla::textChanged, editor, [editor] {
    const int number = Objects().Object_Number_Of(editor);
    if (number < 0 || Objects().Rt == nullptr) return;
    if (Objects().Record(number).Labels[kChangeLabel] != -1)
      Objects().Rt->Events.Number_Change = number;
    Sinks().Change(editor);
  });
  Register_Object(rt, n, kSynEdit, editor, rt.Select.Command_Target);
}

// Scintilla positions are byte offsets in UTF-8. This moves the given number of characters from 0
// to find the byte offset.
int Byte_Position(QsciScintilla* editor, int characters) {
  return static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_POSITIONRELATIVE, 0UL,
                                                static_cast<long>(characters)));
}

constexpr Statement_Binding kBindings[] = {{"SYNEDIT", Create}};

}  // namespace

// qobject_cast gives null for any other control, and the callers below dereference the result
// unchecked, so n must be a SYNEDIT.
QsciScintilla* Synedit_Of(int n) {
  return qobject_cast<QsciScintilla*>(Objects().Record(n).Control.data());
}

QString Synedit_Text(int n) {
  return Synedit_Of(n)->text();
}

// Line breaks become LF, to match the EolUnix mode set at creation. CR LF is replaced first so
// that it becomes one LF.
void Synedit_Set_Text(int n, const QString& text) {
  QString lines = text;
  lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  Synedit_Of(n)->setText(lines);
}

// Negative start and count values are raised to 0 before conversion.
void Synedit_Select(int n, int start, int count) {
  QsciScintilla* editor = Synedit_Of(n);
  const int from = Byte_Position(editor, std::max(start, 0));
  const int to = Byte_Position(editor, std::max(start, 0) + std::max(count, 0));
  editor->SendScintilla(QsciScintilla::SCI_SETSEL, static_cast<unsigned long>(from),
                        static_cast<long>(to));
}

void Synedit_Replace_Selection(int n, const QString& text) {
  Synedit_Of(n)->replaceSelectedText(text);
}

QString Synedit_Selected_Text(int n) {
  return Synedit_Of(n)->selectedText();
}

// Scintilla reports the start in bytes; counting the characters before it gives the character
// position.
int Synedit_Selection_Start(int n) {
  QsciScintilla* editor = Synedit_Of(n);
  const long bytes = editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART);
  return static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_COUNTCHARACTERS, 0UL, bytes));
}

// Only the gutter and editor parts have a background here; the token parts are ignored.
void Synedit_Colour(int n, int target, const QColor& colour) {
  QsciScintilla* editor = Synedit_Of(n);
  if (target == kTargetGutter) editor->setMarginsBackgroundColor(colour);
  if (target == kTargetEditor) {
    editor->lexer()->setDefaultPaper(colour);
    editor->lexer()->setPaper(colour);
  }
}

void Synedit_Font_Colour(int n, int target, const QColor& colour) {
  QsciScintilla* editor = Synedit_Of(n);
  if (target == kTargetGutter) return editor->setMarginsForegroundColor(colour);
  QsciLexer* lexer = editor->lexer();
  // The editor part colours the default, identifier, space and other styles, so keywords, strings
  // and comments keep their own colours.
  if (target == kTargetEditor) {
    lexer->setDefaultColor(colour);
    for (const Token_Kind kind : {Token_Kind::Identifier, Token_Kind::Space, Token_Kind::Other}) {
      lexer->setColor(colour, static_cast<int>(kind));
    }
    return;
  }
  const int style = Style_Of_Target(target);
  if (style >= 0) lexer->setColor(colour, style);
}

// The editor part applies edit to every style from 0 through Token_Kind::Other. A token part
// changes its own style only for styles, not for names or sizes.
void Synedit_Font(int n, int target, void (*edit)(QFont& font, const void* value),
                  const void* value, bool names_and_sizes) {
  QsciScintilla* editor = Synedit_Of(n);
  QsciLexer* lexer = editor->lexer();
  if (target == kTargetGutter) {
    QFont font = editor->font();
    edit(font, value);
    return editor->setMarginsFont(font);
  }
  if (target == kTargetEditor) {
    for (int style = 0; style <= static_cast<int>(Token_Kind::Other); ++style) {
      QFont font = lexer->font(style);
      edit(font, value);
      lexer->setFont(font, style);
    }
    return;
  }
  const int style = Style_Of_Target(target);
  if (style < 0 || names_and_sizes)
    return;  // names and sizes act on the gutter and the editor only
  QFont font = lexer->font(style);
  edit(font, value);
  lexer->setFont(font, style);
}

// A hidden gutter is given the width of an empty string, which is 0.
void Synedit_Visible(int n, int target, bool visible) {
  QsciScintilla* editor = Synedit_Of(n);
  if (target == kTargetGutter)
    editor->setMarginLineNumbers(0, visible),
        editor->setMarginWidth(0, visible ? QStringLiteral("00000") : QString());
  if (target == kTargetEditor) editor->setVisible(visible);
}

Statement_Family Synedit_Statements() {
  return {"code editor", kBindings};
}

}  // namespace mvx

/*
 * Highlights MORVANTEX source in a QScintilla editor. The constructor colours three of the
 * scanner's token kinds, and description names each style number. styleText rescans every line
 * that the requested range touches with Scan_Line. Each token gets the style whose number equals
 * its Token_Kind, except Other, which is drawn as Identifier.
 */
#include "components/MorvantexLexer.h"

#include <Qsci/qsciscintilla.h>

#include "interpreter/SyntaxScanner.h"

namespace mvx {

Morvantex_Lexer::Morvantex_Lexer(QObject* parent) : QsciLexerCustom(parent) {
  setColor(QColor(255, 0, 255), static_cast<int>(Token_Kind::Comment));
  setColor(QColor(0, 0, 255), static_cast<int>(Token_Kind::Keyword));
  setColor(QColor(130, 130, 130), static_cast<int>(Token_Kind::String));
}

QString Morvantex_Lexer::description(int style) const {
  switch (static_cast<Token_Kind>(style)) {
    case Token_Kind::Comment:
      return QStringLiteral("Comment");
    case Token_Kind::Identifier:
      return QStringLiteral("Identifier");
    case Token_Kind::Keyword:
      return QStringLiteral("Reserved Word");
    case Token_Kind::Space:
      return QStringLiteral("Space");
    case Token_Kind::String:
      return QStringLiteral("String");
    case Token_Kind::Other:
      return QStringLiteral("Symbol");
    case Token_Kind::End_Of_Line:
      return QStringLiteral("End of line");
  }
  return QString();
}

// Whole lines are styled: every line starts afresh, whatever came before.
void Morvantex_Lexer::styleText(int start, int end) {
  QsciScintilla* text = editor();
  if (text == nullptr) return;
  int first_line = 0, last_line = 0, index = 0;
  // Only the line numbers are used from these two conversions; the column written into index is
  // thrown away.
  text->lineIndexFromPosition(start, &first_line, &index);
  text->lineIndexFromPosition(end, &last_line, &index);
  // The bound on lines() keeps the loop inside the document when end lies at its very end.
  for (int line = first_line; line <= last_line && line < text->lines(); ++line) {
    const int line_start = static_cast<int>(text->positionFromLineIndex(line, 0));
    const QByteArray bytes = text->text(line).toUtf8();
    // Styling restarts at the line's first position, so the token lengths that follow are laid out
    // from there in order. They count the UTF-8 bytes the scanner saw.
    startStyling(line_start);
    for (const Syntax_Token& token :
         Scan_Line(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
      // A zero-length token would style nothing, so it is passed over.
      if (token.Length == 0) continue;
      // Symbols are given the Identifier style, so they look the same as names on screen.
      const int style = token.Kind == Token_Kind::Other ? static_cast<int>(Token_Kind::Identifier)
                                                        : static_cast<int>(token.Kind);
      setStyling(static_cast<int>(token.Length), style);
    }
  }
}

}  // namespace mvx

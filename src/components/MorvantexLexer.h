// The language's highlighter for the code editor: the scanner's seven token
// kinds drawn with the five attributes (Comment, Identifier, Reserved Word,
// Space, String).
#pragma once

#include <Qsci/qscilexercustom.h>

namespace mvx {

class Morvantex_Lexer : public QsciLexerCustom {
  Q_OBJECT

 public:
  explicit Morvantex_Lexer(QObject* parent);
  const char* language() const override { return "Morvantex"; }
  QString description(int style) const override;
  void styleText(int start, int end) override;
};

}  // namespace mvx

// The language's highlighter. A SYNEDIT object draws the scanner's token
// kinds with the five attributes (Comment, Identifier, Reserved Word, Space,
// String); the source editor draws more: functions, system variables,
// numbers, labels and operators too, each word classed by the run-time's own
// tables of keywords, functions and system variables.
#pragma once

#include <Qsci/qscilexercustom.h>

#include <QByteArray>
#include <vector>

namespace mvx {

class Morvantex_Lexer : public QsciLexerCustom {
  Q_OBJECT

 public:
  // The styles of the scanner's kinds keep their numbers (a SYNEDIT's colour
  // statements name them); the editor's own come after them.
  enum Style : int {
    Comment = 0,
    Identifier = 1,
    Keyword = 2,
    Space = 4,
    String = 5,
    Function = 7,
    System_Variable = 8,
    Number = 9,
    Label = 10,
    Operator = 11,
  };

  explicit Morvantex_Lexer(QObject* parent, bool full = false);
  const char* language() const override { return "Morvantex"; }
  QString description(int style) const override;
  // In the editor, $ and % belong to names (A$, K% are words of their own).
  const char* wordCharacters() const override;
  void styleText(int start, int end) override;
  // The editor's colours for a light or a dark paper.
  void Use_Dark_Colours(bool dark);

  // The style of each byte of one UTF-8 line in the editor's full styles.
  static std::vector<int> Full_Styles(const QByteArray& line);

 private:
  bool full_;
};

}  // namespace mvx

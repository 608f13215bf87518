/*
 * Styles source text for a QScintilla editor in one of two modes chosen at construction. In full
 * mode each line is scanned byte by byte, and words are looked up in a name table built once from
 * the keyword table, its aliases, the built-in functions, the system variables and a few extra
 * words; otherwise styles come straight from Scan_Line's token kinds. styleText always restyles
 * whole lines, and Use_Dark_Colours switches the full mode's colours between a light and a dark
 * paper.
 */
#include "components/MorvantexLexer.h"

#include <Qsci/qsciscintilla.h>

#include <string>
#include <unordered_map>

#include "editor/SyntaxScanner.h"
#include "interpreter/KeywordTable.h"
#include "values/FunctionNames.h"
#include "values/SystemVariables.h"

namespace mvx {

namespace {

// Every name the run-time knows, with its style: keywords first (a few names
// are a statement and a function at once), then functions, then system
// variables.
const std::unordered_map<std::string, int>& Known_Names() {
  // Built on the first call only. emplace never replaces an entry, so a name that is both a
  // statement and a function keeps Keyword.
  static const std::unordered_map<std::string, int> names = [] {
    std::unordered_map<std::string, int> map;
    for (const Keyword_Info& keyword : Keywords()) {
      map.emplace(std::string(keyword.Keyword), Morvantex_Lexer::Keyword);
    }
    for (const Keyword_Alias& alias : Keyword_Aliases()) {
      map.emplace(alias.Keyword, Morvantex_Lexer::Keyword);
    }
    for (std::string_view name : Builtin_Function_Names()) {
      map.emplace(std::string(name), Morvantex_Lexer::Function);
    }
    for (const System_Variable_Definition& variable : System_Variable_Definitions()) {
      map.emplace(std::string(variable.Name), Morvantex_Lexer::System_Variable);
    }
    // Words of statements that the keyword table cuts out of longer ones.
    for (const char* word : {"THEN", "TO", "STEP", "AND", "OR", "NOT", "XOR", "MOD", "REM"}) {
      map.emplace(word, Morvantex_Lexer::Keyword);
    }
    return map;
  }();
  return names;
}

// The same characters full mode reports from wordCharacters, so a $ or % stays inside a word.
bool Is_Word_Byte(char c) {
  return c == '_' || c == '$' || c == '%' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

// Digits, an optional fraction, and an exponent taken only after some digit: "12", ".5" and
// "1.5E3" pass, "E5" and "1.2.3" do not, and a bare "1E" passes.
bool Is_Number(const std::string& word) {
  std::size_t k = 0;
  bool digits = false;
  while (k < word.size() && word[k] >= '0' && word[k] <= '9') ++k, digits = true;
  if (k < word.size() && word[k] == '.') {
    ++k;
    while (k < word.size() && word[k] >= '0' && word[k] <= '9') ++k, digits = true;
  }
  if (digits && k < word.size() && (word[k] == 'E' || word[k] == 'e')) {
    ++k;
    if (k < word.size() && (word[k] == '+' || word[k] == '-')) ++k;
    while (k < word.size() && word[k] >= '0' && word[k] <= '9') ++k;
  }
  return digits && k == word.size();
}

std::string Upper(std::string word) {
  for (char& c : word) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return word;
}

// Statements whose parameters are labels.
bool Takes_Labels(const std::string& keyword) {
  return keyword == "GOTO" || keyword == "GOSUB" || keyword == "LABEL" ||
         keyword == "ON_ERROR_GOTO" || keyword == "RESTORE";
}

}  // namespace

Morvantex_Lexer::Morvantex_Lexer(QObject* parent, bool full)
    : QsciLexerCustom(parent), full_(full) {
  // These three colours serve the plain mode; in full mode the palette set next overrides them.
  setColor(QColor(255, 0, 255), Comment);
  setColor(QColor(0, 0, 255), Keyword);
  setColor(QColor(130, 130, 130), String);
  if (full_) Use_Dark_Colours(false);
}

void Morvantex_Lexer::Use_Dark_Colours(bool dark) {
  // (style, on a light paper, on a dark one): each readable on its paper.
  static constexpr struct {
    int Style;
    QRgb Light, Dark;
  } kColours[] = {
      {Identifier, 0x000000, 0xdcdcdc}, {Space, 0x000000, 0xdcdcdc},
      {Comment, 0x007575, 0x6cc4c4},    {Keyword, 0x0000c8, 0x82aaff},
      {Function, 0x8000a0, 0xd09cff},   {System_Variable, 0x9a4c00, 0xe8a862},
      {Number, 0xc00000, 0xff8a8a},     {String, 0x007a00, 0x8fd48a},
      {Label, 0x8a5000, 0xe6c06a},      {Operator, 0x5a5a5a, 0xb4b4b4},
  };
  const QColor paper = dark ? QColor(0x1e, 0x1e, 0x1e) : QColor(Qt::white);
  setDefaultPaper(paper);
  // Style -1 gives the paper to every style.
  setPaper(paper, -1);
  setDefaultColor(dark ? QColor(0xdcdcdc) : QColor(Qt::black));
  for (const auto& colour : kColours)
    setColor(QColor(dark ? colour.Dark : colour.Light), colour.Style);
}

const char* Morvantex_Lexer::wordCharacters() const {
  if (!full_) return QsciLexerCustom::wordCharacters();
  return "0123456789_$%abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

QString Morvantex_Lexer::description(int style) const {
  switch (style) {
    case Comment:
      return QStringLiteral("Comment");
    case Identifier:
      return QStringLiteral("Identifier");
    case Keyword:
      return QStringLiteral("Reserved Word");
    case Space:
      return QStringLiteral("Space");
    case String:
      return QStringLiteral("String");
    // Token_Kind values double as style numbers in plain mode, so these names serve both modes.
    case static_cast<int>(Token_Kind::Other):
      return QStringLiteral("Symbol");
    case static_cast<int>(Token_Kind::End_Of_Line):
      return QStringLiteral("End of line");
    default:
      break;
  }
  if (!full_) return QString();
  switch (style) {
    case Function:
      return QStringLiteral("Function");
    case System_Variable:
      return QStringLiteral("System variable");
    case Number:
      return QStringLiteral("Number");
    case Label:
      return QStringLiteral("Label");
    case Operator:
      return QStringLiteral("Operator");
    default:
      return QString();
  }
}

std::vector<int> Morvantex_Lexer::Full_Styles(const QByteArray& line) {
  const auto& names = Known_Names();
  // One style per byte; blanks keep Space.
  std::vector<int> styles(static_cast<std::size_t>(line.size()), Space);
  const auto fill = [&](qsizetype from, qsizetype to, int style) {
    for (qsizetype k = from; k < to; ++k) styles[static_cast<std::size_t>(k)] = style;
  };
  const qsizetype size = line.size();
  bool statement_start = true;  // the next word starts a statement
  bool labels_follow = false;   // after GOTO, GOSUB, LABEL ...
  qsizetype at = 0;
  while (at < size) {
    const char c = line[at];
    const qsizetype start = at;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++at;
      continue;
    }
    if (c == '"') {
      // A string runs to its closing quote, or to the end of the line when it is unclosed.
      for (++at; at < size && line[at] != '"';) ++at;
      if (at < size) ++at;
      fill(start, at, String);
      statement_start = false;
      continue;
    }
    if (c == '\'') {
      // An apostrophe starts a comment anywhere on the line and ends the scan.
      fill(start, size, Comment);
      break;
    }
    // A word may start with a dot followed by a digit, as in ".5", and dots inside it are kept, so
    // "A.B" is one word.
    if (Is_Word_Byte(c) ||
        (c == '.' && at + 1 < size && line[at + 1] >= '0' && line[at + 1] <= '9')) {
      while (at < size && (Is_Word_Byte(line[at]) || line[at] == '.')) ++at;
      std::string word(line.constData() + start, static_cast<std::size_t>(at - start));
      // An exponent's sign belongs to the number: 1E-5.
      if (at + 1 < size && (line[at] == '-' || line[at] == '+') &&
          (word.back() == 'E' || word.back() == 'e') && Is_Number(word + "0")) {
        for (++at; at < size && line[at] >= '0' && line[at] <= '9';) ++at;
        word.assign(line.constData() + start, static_cast<std::size_t>(at - start));
      }
      const std::string upper = Upper(word);
      // REM opens a comment only as a statement's first word; elsewhere it is styled as a keyword.
      if (upper == "REM" && statement_start) {
        fill(start, size, Comment);
        break;
      }
      int style = Identifier;
      const auto found = names.find(upper);
      // Known names are tried first, so such a name never becomes a number or a label.
      if (found != names.end()) {
        style = found->second;
      } else if (Is_Number(word)) {
        style = Number;
      } else if (labels_follow || (statement_start && at < size && line[at] == ':' &&
                                   line.mid(at + 1).trimmed().isEmpty())) {
        style = Label;  // a label's line: NAME:
      }
      fill(start, at, style);
      // Only a statement's first word sets labels_follow, so in "IF X THEN GOTO L" the L is not
      // styled as a label.
      if (statement_start) labels_follow = Takes_Labels(upper);
      statement_start = false;
      continue;
    }
    ++at;
    fill(start, at, Operator);
    // Any other byte is a one-byte operator; ':' also begins a new statement and ends the list of
    // labels.
    if (c == ':') statement_start = true, labels_follow = false;
  }
  return styles;
}

// Whole lines are styled: every line starts afresh, whatever came before.
void Morvantex_Lexer::styleText(int start, int end) {
  QsciScintilla* text = editor();
  // With no editor attached there is nothing to style.
  if (text == nullptr) return;
  int first_line = 0, last_line = 0, index = 0;
  text->lineIndexFromPosition(start, &first_line, &index);
  // The end's line is taken too, so the range widens to whole lines.
  text->lineIndexFromPosition(end, &last_line, &index);
  for (int line = first_line; line <= last_line && line < text->lines(); ++line) {
    const int line_start = static_cast<int>(text->positionFromLineIndex(line, 0));
    // Lengths passed to setStyling count the bytes of the UTF-8 line.
    const QByteArray bytes = text->text(line).toUtf8();
    startStyling(line_start);
    if (full_) {
      const std::vector<int> styles = Full_Styles(bytes);
      std::size_t k = 0;
      // Neighbouring bytes of one style are handed over as a single run.
      while (k < styles.size()) {
        std::size_t run = k;
        while (run < styles.size() && styles[run] == styles[k]) ++run;
        setStyling(static_cast<int>(run - k), styles[k]);
        k = run;
      }
      continue;
    }
    for (const Syntax_Token& token :
         Scan_Line(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
      if (token.Length == 0) continue;
      // Empty tokens are skipped, and Other tokens take the Identifier style.
      const int style = token.Kind == Token_Kind::Other ? static_cast<int>(Token_Kind::Identifier)
                                                        : static_cast<int>(token.Kind);
      setStyling(static_cast<int>(token.Length), style);
    }
  }
}

}  // namespace mvx

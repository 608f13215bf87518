/*
 * Cuts one source line into tokens for the editor's colouring and decides which identifiers count
 * as keywords. Scan_Line walks the line byte by byte, and hands each identifier it finds to
 * Is_Highlighted_Keyword. That function compares the word's letter signature with a set built from
 * the language's words minus kNotHighlighted. Both sets are function-local statics, built on first
 * use and shared by all later calls.
 */
#include "editor/SyntaxScanner.h"

#include <iterator>
#include <set>
#include <string>
#include <unordered_set>

#include "host/SourceFormat.h"

namespace mvx {

namespace {

// Statements and functions that the editor's word list never learned: they
// stay drawn as identifiers.
constexpr std::string_view kNotHighlighted[] = {
    "3D_ANIMATION_LOOP",
    "3D_ANIMATION_PLAY",
    "3D_ANIMATION_STOP",
    "BUTTON_PICTURE",
    "COMMAND",
    "CURVE_ANGLE",
    "CURVE_VALUE",
    "DLL_PROCEDURE",
    "EXCEL_FILE_SAVE",
    "FILE_READ$",
    "FILE_VARIABLES",
    "FTESTI$",
    "FTESTII$",
    "FTESTIII$",
    "FTESTR$",
    "FTESTRR$",
    "FTESTRRR$",
    "FUNCTION",
    "JJD",
    "LIBRARY",
    "LIBRARY$",
    "MAIN_MENU_POP",
    "MEMO_RICH",
    "MESSAGE_SEND",
    "O3D_ANIMATION_COUNT",
    "O3D_ANIMATION_FRAME_COUNT",
    "O3D_ANIMATION_FRAME_END",
    "O3D_ANIMATION_FRAME_START",
    "O3D_FRAME_COUNT",
    "ON_RECEIVE",
    "PRINT_CLEAR",
    "TESTIII",
    "TESTRRR",
    "TESTSSS",
};

// The words the highlighter draws as keywords: the language's words but for
// those above.
const std::set<std::string_view>& Highlighted_Words() {
  // Built once, on the first call. Erasing a listed word that Language_Words does not hold changes
  // nothing.
  static const std::set<std::string_view> words = [] {
    std::set<std::string_view> set = Language_Words();
    for (std::string_view word : kNotHighlighted) set.erase(word);
    return set;
  }();
  return words;
}

// Letters count 1 to 26 in either case, "_" 31, every other character 0.
int Letter_Value(char c) {
  // Digits, "$", "%" and any other byte give 0.
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  if (c == '_') return 31;
  return 0;
}

// Two words compare equal when their letter values agree place by place, so
// case does not matter and digits, "$" and "%" stand for one another.
std::string Signature(std::string_view word) {
  std::string signature;
  signature.reserve(word.size());
  for (char c : word) signature += static_cast<char>(Letter_Value(c));
  return signature;
}

// Two highlighted words with the same signature leave a single entry here, because the set holds
// each signature once.
const std::unordered_set<std::string>& Keyword_Signatures() {
  static const std::unordered_set<std::string> signatures = [] {
    std::unordered_set<std::string> set;
    for (std::string_view word : Highlighted_Words()) set.insert(Signature(word));
    return set;
  }();
  return signatures;
}

// Unlike a token's first character, "$" and "%" are allowed here, so "A$" and "N%" are scanned as
// one token.
bool Is_Identifier_Char(char c) {
  return c == '$' || c == '%' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z') || c == '_';
}

}  // namespace

int Highlighted_Word_Count() {
  return static_cast<int>(Highlighted_Words().size());
}

std::vector<std::string_view> Highlighted_Word_List() {
  // A copy of the set's order, which is sorted by byte comparison.
  return {Highlighted_Words().begin(), Highlighted_Words().end()};
}

bool Is_Highlighted_Keyword(std::string_view token) {
  int hash = 0;
  // The plain sum of letter values, computed before any signature is built. For example, "Ab_"
  // sums 1 + 2 + 31 = 34.
  for (char c : token) hash += Letter_Value(c);
  // Any token whose sum reaches 390 is reported as no keyword, whatever its signature. Thirteen
  // underscores already sum to 403.
  if (hash >= 390) return false;
  return Keyword_Signatures().count(Signature(token)) != 0;
}

std::vector<Syntax_Token> Scan_Line(std::string_view line) {
  std::vector<Syntax_Token> tokens;
  std::size_t at = 0;
  const std::size_t size = line.size();
  while (at < size) {
    const std::size_t start = at;
    const auto c = static_cast<unsigned char>(line[at]);
    Token_Kind kind = Token_Kind::Other;
    // A zero byte ends scanning at once. It gets a zero-length End_Of_Line token at its position,
    // and the bytes after it are never tokenised.
    if (c == 0) {
      tokens.push_back({start, 0, Token_Kind::End_Of_Line});
      return tokens;
    }
    // "\r\n" forms a single Space token of length 2, and a lone "\r" or "\n" forms one of length
    // 1.
    if (c == '\r') {
      ++at;
      if (at < size && line[at] == '\n') ++at;
      kind = Token_Kind::Space;
    } else if (c == '\n') {
      ++at;
      kind = Token_Kind::Space;
    } else if (c <= 32) {
      while (at < size && static_cast<unsigned char>(line[at]) >= 1 &&
             static_cast<unsigned char>(line[at]) <= 32 && line[at] != '\r' && line[at] != '\n') {
        ++at;
      }
      kind = Token_Kind::Space;
    } else if (c == '"') {
      ++at;
      while (at < size && line[at] != '"') ++at;
      // An unclosed string runs to the end of the line. A closing quote, when present, is part of
      // the token.
      if (at < size) ++at;
      kind = Token_Kind::String;
    } else if (c == '\'') {
      ++at;
      while (at < size && line[at] != '}') ++at;
      // A comment opened by "'" runs through the next "}", or to the end of the line if none
      // follows.
      if (at < size) ++at;
      kind = Token_Kind::Comment;
    } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
               c == '_') {
      while (at < size && Is_Identifier_Char(line[at])) ++at;
      // For "A$ = 5", this branch yields (0,2) and (5,1). The space and "=" become Space and Other
      // tokens.
      kind = Is_Highlighted_Keyword(line.substr(start, at - start)) ? Token_Kind::Keyword
                                                                    : Token_Kind::Identifier;
    } else {
      ++at;
    }
    tokens.push_back({start, at - start, kind});
  }
  // A line with no zero byte always ends with a zero-length End_Of_Line token at its size.
  tokens.push_back({size, 0, Token_Kind::End_Of_Line});
  return tokens;
}

}  // namespace mvx

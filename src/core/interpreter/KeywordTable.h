// The keyword table of the language: every statement keyword with the group
// that says how its parameters are cut. Data only; command codes and lookup
// indexes are derived from it once.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mvx {

enum class Parameter_Group {
  None_Exact,      // no parameters: the whole statement equals the keyword
  None_With_Text,  // IF, WHILE, UNTIL: the handler reads the statement itself
  Upper,           // parameter 1: the rest, trimmed, upper case
  One,             // parameter 1: the rest, trimmed, own case
  Two,
  Three,
  Four,
  Five,
  Six,  // library keywords only
  For,
};

struct Keyword_Definition {
  const char* Keyword;
  Parameter_Group Group;
};

struct Keyword_Info {
  std::string_view Keyword;  // the table's own literal
  Parameter_Group Group;
  int Command_Code;
  bool Takes_Parameters;
};

inline constexpr int kCommentCode = 3001;
inline constexpr int kBlockIfCode = 2001;
inline constexpr int kOneLineIfCode = 2002;
inline constexpr int kLibraryKeywordCode = 99999;

// All keywords; the index in this list is the keyword's id.
std::span<const Keyword_Info> Keywords();
// The id of a keyword that takes parameters, or of one that takes none; -1 if none.
int Find_Keyword_With_Parameters(std::string_view keyword);
int Find_Keyword_Exact(std::string_view keyword);
// The keyword a statement (upper case, trimmed) begins with, as recognition
// finds it: the whole statement when it has no blank, else the word before
// its first blank when something follows; -1 if none.
int Find_Statement_Keyword(std::string_view statement);
// Keywords that share the handler and code of another (RMDIR, EXIT_SUB).
struct Keyword_Alias {
  const char* Keyword;
  const char* Target;
};
std::span<const Keyword_Alias> Keyword_Aliases();
int Parameter_Count_Of(Parameter_Group group);

}  // namespace mvx

/*
 * Checks the block structure of the prepared statement list and fills the block tables that tie
 * openers to closers. Each pass reads an upper-cased, trimmed copy of the statements, compares the
 * numbers of openers and closers of its kind, reports the first mismatch through
 * Report_Structure_Error and returns; otherwise Match_Blocks pairs openers with closers by a
 * stack, and entries are written numbered from 1. The SELECT pass also parses each CASE value and
 * rejects repeats, and the SUB pass declares each SUB's name and scalar parameters. After an
 * error, Structure_Error_Statement and Structure_Error_Line rerun the same tests without touching
 * the tables to find the statement and source line it concerns, and Statement_Block_Place
 * classifies a single statement with them.
 */
#include "host/StructurePasses.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/ProgramText.h"
#include "host/Runtime.h"
#include "host/SourcePreparation.h"
#include "ui/Ui.h"
#include "values/Text.h"

namespace mvx {

namespace {

using Test = std::function<bool(const std::string&)>;

// Upper-cased statements, as every pass reads them.
std::vector<std::string> Upper_Statements(const Runtime& rt) {
  // A fresh copy per call: Statement_List keeps its text as written, and every keyword test
  // compares against upper case only.
  std::vector<std::string> result;
  result.reserve(rt.Host.Statement_List.size());
  for (const std::string& s : rt.Host.Statement_List) result.push_back(Upper_Case(Trim(s)));
  return result;
}

int Count(const std::vector<std::string>& statements, const Test& test) {
  int n = 0;
  for (const std::string& s : statements) n += test(s) ? 1 : 0;
  return n;
}

// Matches openers with closers in one pass. A closer met while openers are
// open closes the innermost one, which is what a forward search from each
// opener counting depth finds, without its quadratic cost.
struct Match {
  int Opener = 0;
  int Closer = 0;
  std::vector<int> Inner_Depth0;  // statements of interest met at depth 0 inside
};

// Trace for IF A, IF B, ELSE, END_IF, ELSE, END_IF at 0 to 5: the open stack is [0,1] at the first
// ELSE, so it joins statement 1's match; END_IF at 3 closes 1, the ELSE at 4 joins statement 0,
// and END_IF at 5 closes 0. Matches come out in opener order.
std::vector<Match> Match_Blocks(const std::vector<std::string>& statements, std::size_t min_length,
                                const Test& opener, const Test& closer, const Test& inner) {
  std::vector<Match> matches;
  std::vector<std::size_t> open;
  for (std::size_t k = 0; k < statements.size(); ++k) {
    const std::string& s = statements[k];
    // Statements shorter than min_length are skipped before any test; kBlockKinds repeats these
    // lengths so the error search sees the same statements.
    if (s.size() < min_length) continue;
    if (opener(s)) {
      matches.push_back({static_cast<int>(k), 0, {}});
      open.push_back(matches.size() - 1);
    } else if (closer(s)) {
      // A closer with nothing open is ignored, and an opener never closed keeps Closer 0.
      if (!open.empty()) {
        matches[open.back()].Closer = static_cast<int>(k);
        open.pop_back();
      }
    } else if (inner && !open.empty() && inner(s)) {
      matches[open.back()].Inner_Depth0.push_back(static_cast<int>(k));
    }
  }
  return matches;
}

// Callers pass ++count, so entries start at 1 and the table grows by the shared rule once the
// number passes its capacity.
template <typename Entry>
Entry& Table_Entry(std::vector<Entry>& table, int& capacity, int index) {
  Ensure_Table_Entry(table, capacity, index);
  return table[static_cast<std::size_t>(index)];
}

bool Is_Block_If(const std::string& s) {
  return s.size() > 3 && Starts_With(s, "IF ") && Pos("THEN", s) == 0;
}
bool Is_End_If(const std::string& s) {
  return s == "END_IF";
}
bool Is_Else(const std::string& s) {
  return s == "ELSE";
}
bool Is_For(const std::string& s) {
  return s.size() > 5 && Starts_With(s, "FOR ");
}
bool Is_Next(const std::string& s) {
  return s.size() > 5 && Starts_With(s, "NEXT ");
}
bool Is_While(const std::string& s) {
  return s.size() > 3 && Starts_With(s, "WHILE ");
}
bool Is_End_While(const std::string& s) {
  return s == "END_WHILE";
}
bool Is_Repeat(const std::string& s) {
  return s == "REPEAT";
}
bool Is_Until(const std::string& s) {
  return s.size() > 3 && Starts_With(s, "UNTIL ");
}
bool Is_Select(const std::string& s) {
  return s.size() > 3 && Starts_With(s, "SELECT ");
}
bool Is_End_Select(const std::string& s) {
  return s == "END_SELECT";
}
bool Is_Case(const std::string& s) {
  return Starts_With(s, "CASE ");
}
bool Is_Sub(const std::string& s) {
  return s.size() >= 5 && Starts_With(s, "SUB ");
}
bool Is_End_Sub(const std::string& s) {
  return s == "END_SUB";
}

// The platform's decimal integer syntax: optional blanks and sign, then decimal
// digits or a hexadecimal number written with "$" or "0X".
bool Parse_Case_Integer(const std::string& text, int& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  // '$FF' and '0xff' both give 255; '-$1' gives magnitude 1, signed -1.
  if (i < text.size() && text[i] == '$') {
    base = 16, ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'X' || text[i + 1] == 'x')) {
    base = 16, i += 2;
  }
  if (i >= text.size()) return false;
  long long magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    // Any other character after the digits, a trailing blank included, makes the whole value bad.
    if (digit < 0) return false;
    magnitude = magnitude * base + digit;
    // Stops as soon as the magnitude passes 2^32, so the long long never overflows however many
    // digits follow.
    if (magnitude > 0x100000000LL) return false;
  }
  const long long signed_value = negative ? -magnitude : magnitude;
  // Decimal values must fit int: '-2147483648' passes, '2147483648' does not.
  if (base == 10 && (signed_value > INT_MAX || signed_value < INT_MIN)) return false;
  if (base == 16 && magnitude > 0xFFFFFFFFLL) return false;
  // Hexadecimal keeps its bit pattern through the uint32 cast: '$FFFFFFFF' becomes -1.
  value = static_cast<int>(static_cast<std::uint32_t>(signed_value));
  return true;
}

}  // namespace

void Check_IF_Structure(Runtime& rt) {
  const auto statements = Upper_Statements(rt);
  const auto is_end = Is_End_If;
  const auto is_else = Is_Else;
  // The checks run in this order, so with 3 IF, 2 END_IF and 4 ELSE only More_If_Than_End_If is
  // reported.
  const int ifs = Count(statements, Is_Block_If);
  const int ends = Count(statements, is_end);
  const int elses = Count(statements, is_else);
  if (ifs < ends) return void(Report_Structure_Error(rt, Structure_Error::More_End_If_Than_If));
  if (ends < ifs) return void(Report_Structure_Error(rt, Structure_Error::More_If_Than_End_If));
  if (ifs < elses) return void(Report_Structure_Error(rt, Structure_Error::More_Else_Than_If));
  if (ends < elses) return void(Report_Structure_Error(rt, Structure_Error::More_Else_Than_End_If));
  const auto matches = Match_Blocks(statements, 4, Is_Block_If, is_end, is_else);
  Block_Tables& b = rt.Blocks;
  // The count restarts at 0, so a rerun overwrites entries from 1; entries past the new count keep
  // their old contents.
  b.If_Count = 0;
  for (const Match& m : matches) {
    If_Entry& e = Table_Entry(b.If_Table, rt.Capacities.If_Table, ++b.If_Count);
    // The middle field is the last ELSE found directly inside the block, 0 when it has none.
    e = {m.Opener, m.Inner_Depth0.empty() ? 0 : m.Inner_Depth0.back(), m.Closer};
  }
}

void Check_FOR_Structure(Runtime& rt) {
  const auto statements = Upper_Statements(rt);
  const auto is_for = Is_For;
  const auto is_next = Is_Next;
  const int fors = Count(statements, is_for);
  const int nexts = Count(statements, is_next);
  if (fors < nexts) return void(Report_Structure_Error(rt, Structure_Error::More_Next_Than_For));
  if (nexts < fors) return void(Report_Structure_Error(rt, Structure_Error::More_For_Than_Next));
  Block_Tables& b = rt.Blocks;
  b.For_Count = 0;
  // The NEXT test itself needs more than 5 characters, so a bare 'NEXT' is neither counted nor
  // matched.
  for (const Match& m : Match_Blocks(statements, 6, is_for, is_next, nullptr)) {
    For_Entry& e = Table_Entry(b.For_Table, rt.Capacities.For_Table, ++b.For_Count);
    // Reset first so fields other than the two indices start from their defaults.
    e = For_Entry{};
    e.For_Index = m.Opener;
    e.Next_Index = m.Closer;
  }
}

void Check_WHILE_Structure(Runtime& rt) {
  const auto statements = Upper_Statements(rt);
  const auto is_while = Is_While;
  const auto is_end = Is_End_While;
  const int whiles = Count(statements, is_while);
  const int ends = Count(statements, is_end);
  if (whiles < ends)
    return void(Report_Structure_Error(rt, Structure_Error::More_End_While_Than_While));
  if (ends < whiles)
    return void(Report_Structure_Error(rt, Structure_Error::More_While_Than_End_While));
  Block_Tables& b = rt.Blocks;
  b.While_Count = 0;
  for (const Match& m : Match_Blocks(statements, 4, is_while, is_end, nullptr)) {
    Table_Entry(b.While_Table, rt.Capacities.While_Table, ++b.While_Count) = {m.Opener, m.Closer};
  }
}

void Check_REPEAT_Structure(Runtime& rt) {
  const auto statements = Upper_Statements(rt);
  const auto is_repeat = Is_Repeat;
  const auto is_until = Is_Until;
  // This pass records its entries first and compares the counts at the end.
  Block_Tables& b = rt.Blocks;
  b.Repeat_Count = 0;
  // An UNTIL with no REPEAT open is skipped here and surfaces only in the count check below, after
  // the table already holds the matched pairs.
  for (const Match& m : Match_Blocks(statements, 4, is_repeat, is_until, nullptr)) {
    Table_Entry(b.Repeat_Table, rt.Capacities.Repeat_Table, ++b.Repeat_Count) = {m.Opener,
                                                                                 m.Closer};
  }
  const int repeats = Count(statements, is_repeat);
  const int untils = Count(statements, is_until);
  if (repeats < untils)
    return void(Report_Structure_Error(rt, Structure_Error::More_Until_Than_Repeat));
  if (untils < repeats)
    return void(Report_Structure_Error(rt, Structure_Error::More_Repeat_Than_Until));
}

void Check_SELECT_Structure(Runtime& rt) {
  const auto statements = Upper_Statements(rt);
  const auto is_select = Is_Select;
  const auto is_end = Is_End_Select;
  const auto is_case = Is_Case;
  const int selects = Count(statements, is_select);
  const int ends = Count(statements, is_end);
  if (selects < ends)
    return void(Report_Structure_Error(rt, Structure_Error::More_End_Select_Than_Select));
  if (ends < selects)
    return void(Report_Structure_Error(rt, Structure_Error::More_Select_Than_End_Select));
  Block_Tables& b = rt.Blocks;
  b.Select_Count = 0;
  for (const Match& m : Match_Blocks(statements, 4, is_select, is_end, is_case)) {
    Select_Entry& e = Table_Entry(b.Select_Table, rt.Capacities.Select_Table, ++b.Select_Count);
    e = Select_Entry{};
    e.Select_Index = m.Opener;
    e.End_Select_Index = m.Closer;
    // Both case tables start at the shared capacity for every SELECT, all zeroed.
    Size_Table(e.Case_Index, rt.Capacities.Cases_Per_Select);
    Size_Table(e.Case_Value, rt.Capacities.Cases_Per_Select);
    // Only CASEs directly inside this SELECT are checked here; a nested SELECT's CASEs are checked
    // with its own match.
    for (int case_statement : m.Inner_Depth0) {
      const std::string value_text =
          Copy_Text(statements[static_cast<std::size_t>(case_statement)], 6, LLONG_MAX);
      int value = 0;
      if (!Parse_Case_Integer(value_text, value))
        return void(Report_Structure_Error(rt, Structure_Error::Bad_Case_Value));
      // Compared against the values stored so far, 1 to Case_Count: with CASE 1 then CASE $1 the
      // second reports Same_Case_Twice.
      for (int k = 1; k <= e.Case_Count; ++k) {
        if (e.Case_Value[static_cast<std::size_t>(k)] == value) {
          return void(Report_Structure_Error(rt, Structure_Error::Same_Case_Twice));
        }
      }
      ++e.Case_Count;
      // A local copy of the capacity: a SELECT with more CASEs grows its own two tables without
      // raising the size later SELECTs start from.
      int capacity = rt.Capacities.Cases_Per_Select;
      Ensure_Table_Entry(e.Case_Index, capacity, e.Case_Count);
      Ensure_Table_Entry(e.Case_Value, capacity, e.Case_Count);
      e.Case_Index[static_cast<std::size_t>(e.Case_Count)] = case_statement;
      e.Case_Value[static_cast<std::size_t>(e.Case_Count)] = value;
    }
  }
}

namespace {

// Error number of a SUB parameter written like an array ("P()"): the
// catalogue's parameter error says what is wrong.
constexpr Error kArraySubParameterError = Error::Bad_Sub_Parameter;

bool Declare_Sub_Header(Runtime& rt, const std::string& statement, int index, Sub_Entry& entry) {
  // Sets the program counter to the SUB statement before reporting; returning false makes
  // Check_SUB_Structure stop at once.
  const auto fail = [&](Error error) {
    rt.Host.Program_Counter = index;
    Report_Runtime_Error(rt, error);
    return false;
  };
  // Trace for 'SUB DRAW(X,Y)': text 'DRAW(X,Y)', open 4, name 'DRAW', inside 'X,Y', locals
  // 'DRAW!X' and 'DRAW!Y'.
  const std::string text = Trim(statement.substr(4));
  const std::size_t open = text.find('(');
  if (open == std::string::npos) return fail(Error::Bad_Sub_Parameter);
  const std::string name = Trim(text.substr(0, open));
  if (!Is_Valid_Name(name)) return fail(Error::Bad_Sub_Name);
  // Registered under the caller's already-incremented Sub_Count, and before the closing
  // parenthesis is checked, so a repeated name is reported even when the header is malformed.
  if (!rt.Blocks.Sub_By_Name.emplace(name, rt.Blocks.Sub_Count).second) {
    return fail(Error::Sub_Name_Used);
  }
  if (!Ends_With(text, ")")) return fail(Error::Bad_Expression);
  entry.Name = name;
  const std::string inside = text.substr(open + 1, text.size() - open - 2);
  std::vector<std::string> parameters;
  std::string_view list = inside;
  std::string item;
  while (Extrait_Gauche_DIM(list, item)) parameters.push_back(item);
  if (parameters.size() > static_cast<std::size_t>(kMaxSubParameters))
    return fail(Error::Bad_Sub_Parameter);
  // One slot more than the parameter count so parameters are numbered from 1, like the tables.
  entry.Parameter_Names.assign(parameters.size() + 1, {});
  entry.Parameter_Kinds.assign(parameters.size() + 1, 0);
  for (const std::string& p : parameters) {
    if (Ends_With(p, ")")) return fail(kArraySubParameterError);
    if (!Is_Valid_Name(p)) return fail(Error::Bad_Variable_Name);
    // The 'SUB!PARAM' name keeps a parameter apart from a same-named variable or another SUB's
    // parameter.
    const std::string local = name + "!" + p;
    if (rt.Variables.Index_By_Name.count(local) != 0) return fail(Error::Name_Already_Defined);
    // Parameters are scalars, which can never clash with a function name.
    const int kind = Scalar_Kind_Of_Name(p);
    ++entry.Parameter_Count;
    entry.Parameter_Names[static_cast<std::size_t>(entry.Parameter_Count)] = local;
    entry.Parameter_Kinds[static_cast<std::size_t>(entry.Parameter_Count)] = kind;
    Declare_Scalar(rt, local, kind);
  }
  return true;
}

}  // namespace

void Check_SUB_Structure(Runtime& rt) {
  const auto statements = Upper_Statements(rt);
  // The END_SUB that follows each statement, found from the end in one pass.
  std::vector<int> next_end_sub(statements.size() + 1, 0);
  // next_end_sub[k] is the first END_SUB at or after k, 0 when none; a SUB reads k + 1, an index
  // of at least 1, so 0 can only mean none.
  for (std::size_t k = statements.size(); k-- > 0;) {
    next_end_sub[k] = Is_End_Sub(statements[k]) ? static_cast<int>(k) : next_end_sub[k + 1];
  }
  Block_Tables& b = rt.Blocks;
  b.Sub_Count = 0;
  b.Sub_By_Name.clear();
  rt.Sub.Named = 0;  // the running SUB's name belongs to the old table
  int matched = 0;
  // SUBs are not stack-matched: each takes the first END_SUB after it, and matched counts the SUBs
  // that have one, so two SUBs before one END_SUB both point at it.
  for (std::size_t k = 0; k < statements.size(); ++k) {
    const std::string& s = statements[k];
    if (!Is_Sub(s)) continue;
    Sub_Entry& entry = Table_Entry(b.Sub_Table, rt.Capacities.Subs, ++b.Sub_Count);
    entry = Sub_Entry{};
    entry.Sub_Index = static_cast<int>(k);
    // A failed header returns here, leaving the count checks undone.
    if (!Declare_Sub_Header(rt, s, static_cast<int>(k), entry)) return;
    entry.End_Sub_Index = next_end_sub[k + 1];
    if (entry.End_Sub_Index != 0) ++matched;
  }
  if (b.Sub_Count < matched)
    return void(Report_Structure_Error(rt, Structure_Error::More_End_Sub_Than_Sub));
  if (matched < b.Sub_Count)
    return void(Report_Structure_Error(rt, Structure_Error::More_Sub_Than_End_Sub));
}

}  // namespace mvx

namespace mvx {

namespace {

// One row per block kind for the error search; a row's position in kBlockKinds is the block number
// Statement_Block_Place returns, 1 to 6.
struct Block_Kind {
  Structure_Error Too_Many_Closers;  // the errors of this kind's pass
  Structure_Error Too_Many_Openers;
  std::size_t Min_Length;  // shorter statements are neither, as in Match_Blocks
  bool (*Opener)(const std::string&);
  bool (*Closer)(const std::string&);
};

// SUB's minimum length is 0 because Is_Sub itself demands 5 characters.
constexpr Block_Kind kBlockKinds[] = {
    {Structure_Error::More_End_If_Than_If, Structure_Error::More_If_Than_End_If, 4, Is_Block_If,
     Is_End_If},
    {Structure_Error::More_Next_Than_For, Structure_Error::More_For_Than_Next, 6, Is_For, Is_Next},
    {Structure_Error::More_End_While_Than_While, Structure_Error::More_While_Than_End_While, 4,
     Is_While, Is_End_While},
    {Structure_Error::More_Until_Than_Repeat, Structure_Error::More_Repeat_Than_Until, 4, Is_Repeat,
     Is_Until},
    {Structure_Error::More_End_Select_Than_Select, Structure_Error::More_Select_Than_End_Select, 4,
     Is_Select, Is_End_Select},
    {Structure_Error::More_End_Sub_Than_Sub, Structure_Error::More_Sub_Than_End_Sub, 0, Is_Sub,
     Is_End_Sub},
};

// The closer met with no opener open, or else the opener left open (the
// outermost one: the inner ones found their closers).
int Unbalanced_Statement(const std::vector<std::string>& statements, const Block_Kind& kind,
                         bool closer_wanted) {
  // Looking for an opener, FOR, FOR, NEXT gives open [0,1], the NEXT pops 1, and statement 0 is
  // returned; looking for a closer, NEXT, FOR, NEXT returns 0.
  std::vector<int> open;
  for (std::size_t k = 0; k < statements.size(); ++k) {
    const std::string& s = statements[k];
    if (s.size() < kind.Min_Length) continue;
    if (kind.Opener(s)) {
      open.push_back(static_cast<int>(k));
    } else if (kind.Closer(s)) {
      if (open.empty()) {
        if (closer_wanted) return static_cast<int>(k);
      } else {
        open.pop_back();
      }
    }
  }
  if (closer_wanted || open.empty()) return -1;
  return open.front();
}

// An ELSE outside every block IF, or the second ELSE of one.
int Extra_Else(const std::vector<std::string>& statements) {
  // One flag per open block IF: whether it has had its ELSE yet.
  std::vector<bool> has_else;
  int last = -1;
  for (std::size_t k = 0; k < statements.size(); ++k) {
    const std::string& s = statements[k];
    if (s.size() < 4) continue;
    if (Is_Block_If(s)) {
      has_else.push_back(false);
    } else if (Is_End_If(s)) {
      // An END_IF with nothing open is ignored here; Unbalanced_Statement finds those.
      if (!has_else.empty()) has_else.pop_back();
    } else if (Is_Else(s)) {
      if (has_else.empty() || has_else.back()) return static_cast<int>(k);
      has_else.back() = true;
      last = static_cast<int>(k);
    }
  }
  // With no stray ELSE, the last ELSE met is returned, -1 when there is none.
  return last;
}

// The CASE of a SELECT whose value is no whole number or repeats one.
int Bad_Case(const std::vector<std::string>& statements, Structure_Error error) {
  // Only the error sought returns: looking for repeats, a bad value ends that SELECT's scan as the
  // pass stopped there; looking for bad values, repeats are passed over.
  for (const Match& m : Match_Blocks(statements, 4, Is_Select, Is_End_Select, Is_Case)) {
    std::vector<int> values;
    for (int case_statement : m.Inner_Depth0) {
      int value = 0;
      if (!Parse_Case_Integer(
              Copy_Text(statements[static_cast<std::size_t>(case_statement)], 6, LLONG_MAX),
              value)) {
        if (error == Structure_Error::Bad_Case_Value) return case_statement;
        break;
      }
      for (int seen : values) {
        if (seen == value && error == Structure_Error::Same_Case_Twice) return case_statement;
      }
      values.push_back(value);
    }
  }
  return -1;
}

}  // namespace

int Structure_Error_Statement(const Runtime& rt, int number) {
  const auto statements = Upper_Statements(rt);
  using enum Structure_Error;
  // The number is cast straight to Structure_Error; one that matches no test below gives -1.
  const auto error = static_cast<Structure_Error>(number);
  if (error == More_Else_Than_If || error == More_Else_Than_End_If) return Extra_Else(statements);
  if (error == Bad_Case_Value || error == Same_Case_Twice) return Bad_Case(statements, error);
  for (const Block_Kind& kind : kBlockKinds) {
    if (error == kind.Too_Many_Closers) return Unbalanced_Statement(statements, kind, true);
    if (error == kind.Too_Many_Openers) return Unbalanced_Statement(statements, kind, false);
  }
  return -1;
}

Block_Place Statement_Block_Place(const std::string& s) {
  using Role = Block_Place::Role;
  int block = 0;
  for (const Block_Kind& kind : kBlockKinds) {
    ++block;
    // The length test skips only the kind at hand, so a short statement can still match a later
    // kind.
    if (s.size() < kind.Min_Length) continue;
    if (kind.Opener(s)) return {block, Role::Opens};
    if (kind.Closer(s)) return {block, Role::Closes};
  }
  // ELSE and CASE are tried only after every opener and closer; 1 and 5 are the rows of IF and
  // SELECT in kBlockKinds.
  if (Is_Else(s)) return {1, Role::Middle};
  if (Is_Case(s)) return {5, Role::Middle};
  return {};
}

int Structure_Error_Line(const std::string& program, int number) {
  // A throw-away Runtime with a Silent_Ui, so the search shows nothing and leaves any running
  // program's state alone.
  Silent_Ui quiet;
  Runtime rt(quiet);
  rt.Host.Source_Lines = Split_Program_Lines(Program_Text_To_Cp1252(program));
  // Prepared as a run prepares it.
  Prepare_Statements(rt);
  const int statement = Structure_Error_Statement(rt, number);
  // A negative statement or one beyond Line_Map gives 0, the 'no line' answer.
  if (statement < 0 || statement >= static_cast<int>(rt.Host.Line_Map.size())) return 0;
  return rt.Host.Line_Map[static_cast<std::size_t>(statement)];
}

}  // namespace mvx

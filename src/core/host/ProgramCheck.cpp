/*
 * Checks a program without running it and reports errors, warnings and where each name is defined
 * and used. Checker prepares the source in a Runtime with a silent UI. Run then follows a fixed
 * order: structure passes, declarations (DIM, LABEL, SUB, COMMAND, FUNCTION), recognition of each
 * statement recording variable uses and jumps, label checks and, if asked for, warnings.
 * Declarations must come first because recognition consults the declared variables, labels, SUBs,
 * commands and functions. Problems are sorted by line and column at the end.
 */
#include "host/ProgramCheck.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "host/ErrorHint.h"
#include "host/Labels.h"
#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "host/SourcePreparation.h"
#include "host/StructurePasses.h"
#include "interpreter/KeywordTable.h"
#include "interpreter/ParameterSplit.h"
#include "values/Cp1252.h"
#include "values/FunctionNames.h"
#include "values/SystemVariables.h"
#include "values/Text.h"
#include "values/VariableTable.h"

namespace mvx {

namespace {

// These codes are compared exactly against Check_Options::Allowed and, once lower-cased, against
// "' allow:" comments; Warning_Codes lists them with their meanings.
constexpr const char* kUndeclaredVariable = "undeclared-variable";
constexpr const char* kUnusedLabel = "unused-label";
constexpr const char* kUnusedSub = "unused-sub";
constexpr const char* kUnreachable = "unreachable";
constexpr const char* kGosubNoReturn = "gosub-no-return";
constexpr const char* kUndeclaredLabelLine = "label-line-not-declared";

bool Is_Name_Start(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool Is_Name_Char(char c) {
  return Is_Name_Start(c) || (c >= '0' && c <= '9');
}

// The words of an expression outside quotes that may name variables: a word
// starting with a letter or "_", with its "$" or "%"; numbers are skipped.
struct Word {
  std::string Upper;
  std::size_t At;
  bool Called;  // followed by "("
};
std::vector<Word> Expression_Words(std::string_view text) {
  std::vector<Word> words;
  std::size_t k = 0;
  while (k < text.size()) {
    const char c = text[k];
    if (c == '"') {
      const std::size_t close = text.find('"', k + 1);
      // An unclosed quote ends the scan, so no word after it is reported.
      if (close == std::string_view::npos) break;
      k = close + 1;
    } else if (c >= '0' && c <= '9') {
      while (k < text.size() && (Is_Name_Char(text[k]) || text[k] == '.')) ++k;
    } else if (Is_Name_Start(c)) {
      const std::size_t start = k;
      while (k < text.size() && Is_Name_Char(text[k])) ++k;
      if (k < text.size() && (text[k] == '$' || text[k] == '%')) ++k;
      std::size_t next = k;
      while (next < text.size() && text[next] == ' ') ++next;
      words.push_back({Upper_Case(text.substr(start, k - start)), start,
                       next < text.size() && text[next] == '('});
    } else {
      ++k;
    }
  }
  return words;
}

// Cuts a list at commas outside quotes and parentheses.
std::vector<std::string> Split_List(std::string_view text) {
  std::vector<std::string> items;
  std::string_view rest = text;
  while (true) {
    // The position returned is one past the comma, or 0 when there is none. For "A, B" it is 2,
    // giving the item "A" and the rest " B". The result always holds at least one item, even for
    // empty text.
    const std::size_t comma = Position_Virgule_Entre_Parametres(rest);
    if (comma == 0) {
      items.push_back(Trim(rest));
      return items;
    }
    items.push_back(Trim(rest.substr(0, comma - 1)));
    rest = rest.substr(comma);
  }
}

std::string Name_Before_Parenthesis(const std::string& text) {
  // Without "(", find yields npos and the whole trimmed text is taken.
  return Upper_Case(Trim(std::string_view(text).substr(0, text.find('('))));
}

std::string Unquoted_Upper(const std::string& text) {
  std::string t = Trim(text);
  // Only one pair of enclosing quotes is stripped, so "\"Beep\"" becomes BEEP.
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
  return Upper_Case(Trim(t));
}

bool Is_Reserved_Word(const std::string& upper) {
  static const std::set<std::string> words = {"AND", "OR", "NOT", "THEN", "TO", "STEP", "ELSE"};
  return words.count(upper) != 0;
}

class Checker {
 public:
  Checker(const std::vector<std::string>& lines, const Check_Options& options)
      : original_(lines), options_(options), rt_(ui_) {
    rt_.Errors.Language = options.Language;
    rt_.Host.Stand_Alone_Mode = true;
    rt_.Host.Source_Lines = lines;
    // Structure checks are skipped here because Structure runs each pass on its own later.
    Prepare_Program(rt_, Structure_Check::Skip);
    statements_ = rt_.Host.Statement_List;
    // Structure errors come before any statement runs; the others speak the
    // language the program's first ERROR_ENGLISH or ERROR_FRENCH chose.
    runtime_language_ = options.Language;
    // The first such statement in the text wins, whether or not flow would ever reach it.
    for (const std::string& statement : statements_) {
      const std::string upper = Upper_Case(statement);
      if (upper != "ERROR_FRENCH" && upper != "ERROR_ENGLISH") continue;
      runtime_language_ =
          upper == "ERROR_FRENCH" ? Message_Language::French : Message_Language::English;
      break;
    }
    // Place_Statements needs the prepared statement list and line map, so it must follow
    // Prepare_Program.
    Place_Statements();
    Read_Allowances();
  }

  Program_Check Run() {
    Structure();
    Collect_Declarations();
    for (std::size_t i = 0; i < statements_.size(); ++i) Recognise(static_cast<int>(i));
    Label_Uses();
    if (options_.Warnings) Warnings();
    // names_ is keyed by (kind, name), so names come out grouped by kind and then in name order.
    for (auto& [key, name] : names_) result_.Names.push_back(std::move(name));
    // The sort is stable, so problems at the same place keep the order they were found in.
    std::stable_sort(result_.Problems.begin(), result_.Problems.end(),
                     [](const Check_Problem& a, const Check_Problem& b) {
                       return a.Line != b.Line ? a.Line < b.Line : a.Column < b.Column;
                     });
    return std::move(result_);
  }

 private:
  int Line_Of(int statement) const {
    return statement >= 0 && statement < static_cast<int>(rt_.Host.Line_Map.size())
               ? rt_.Host.Line_Map[static_cast<std::size_t>(statement)]
               : 0;
  }

  // The column of each statement in its source line, found from left to right.
  void Place_Statements() {
    columns_.assign(statements_.size(), 0);
    int line = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i < statements_.size(); ++i) {
      const int own_line = rt_.Host.Line_Map[i];
      // Line_Map holds 1-based source lines; the search offset restarts whenever a new line
      // begins.
      if (own_line != line) line = own_line, from = 0;
      const std::string& text = original_[static_cast<std::size_t>(line - 1)];
      // Searching from just after the previous match gives two identical statements on one line
      // different columns. A statement that is not found keeps column 0 and leaves the offset
      // where it was.
      const std::size_t at = text.find(statements_[i], from);
      if (at == std::string::npos) continue;
      columns_[i] = static_cast<int>(at) + 1;
      from = at + statements_[i].size();
    }
  }

  // "' allow: CODE, CODE" silences those warnings on its own line and the next.
  void Read_Allowances() {
    for (std::size_t k = 0; k < original_.size(); ++k) {
      const std::string upper = Upper_Case(original_[k]);
      bool in_quote = false;
      for (std::size_t c = 0; c < upper.size(); ++c) {
        if (upper[c] == '"') in_quote = !in_quote;
        // Quotes are toggled as characters pass, so an apostrophe inside a string does not start a
        // comment.
        if (in_quote || upper[c] != '\'') continue;
        const std::string rest = Trim(std::string_view(upper).substr(c + 1));
        // Only the first comment on a line is examined, and a comment that is not an allowance
        // ends the search for that line.
        if (!Starts_With(rest, "ALLOW:")) break;
        for (const std::string& code : Split_List(rest.substr(6))) {
          const std::string lower = Lower(code);
          allowed_[static_cast<int>(k) + 1].insert(lower);
          allowed_[static_cast<int>(k) + 2].insert(lower);
        }
        break;
      }
    }
  }

  static std::string Lower(const std::string& text) {
    std::string lower = text;
    // Only ASCII letters are lowered; other bytes pass through unchanged.
    for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
  }

  // The place of a name written in the statement, searched as a whole word,
  // case aside, from its start or after the place found for the same name
  // before; the statement's own place when not found.
  Name_Place Place_Of_Name(int statement, const std::string& upper_name) {
    const int line = Line_Of(statement);
    Name_Place place{line, columns_[static_cast<std::size_t>(statement)],
                     static_cast<int>(upper_name.size())};
    if (line <= 0 || place.Column <= 0) return place;
    const std::string text = Upper_Case(original_[static_cast<std::size_t>(line - 1)]);
    // The per-(statement, name) offset makes repeated mentions move rightwards. In "X = X + 1" the
    // first call finds the first X and the second call finds the later one.
    int& next = next_search_[{statement, upper_name}];
    std::size_t at = static_cast<std::size_t>(std::max(place.Column, next) - 1);
    bool in_quote = false;
    // Scanning starts at the statement's own column so that quote state is counted from there,
    // even for characters before the resume point.
    for (std::size_t k = static_cast<std::size_t>(place.Column - 1); k < text.size(); ++k) {
      if (text[k] == '"') in_quote = !in_quote;
      if (k < at) continue;
      if (in_quote || text.compare(k, upper_name.size(), upper_name) != 0) continue;
      const bool starts = k == 0 || !Is_Name_Char(text[k - 1]);
      const std::size_t end = k + upper_name.size();
      // A trailing "$" or "%" means a different name, so A does not match inside A$.
      const bool ends =
          end >= text.size() || !(Is_Name_Char(text[end]) || text[end] == '$' || text[end] == '%');
      if (starts && ends) {
        place.Column = static_cast<int>(k) + 1;
        next = place.Column + place.Length;
        return place;
      }
    }
    return place;
  }

  Program_Name& Name(Name_Kind kind, const std::string& upper) {
    // The first mention creates the entry; kind and name are set again each time so that a new
    // entry is filled in.
    Program_Name& name = names_[{static_cast<int>(kind), upper}];
    name.Kind = kind;
    name.Name = upper;
    return name;
  }

  void Add_Error(int statement, int number, Error_Family family, const std::string& statement_text,
                 const std::string& unreduced = {}) {
    Check_Problem problem;
    problem.Severity = Problem_Severity::Error;
    problem.Line = Line_Of(statement);
    problem.Column = statement >= 0 ? columns_[static_cast<std::size_t>(statement)] : 0;
    problem.Number = number;
    // Structure problems are coded "S" followed by the number and the others "E", for example S12
    // or E12. Run-time messages use the language the program chose, while structure messages use
    // the caller's language.
    problem.Code = (family == Error_Family::Structure ? "S" : "E") + std::to_string(number);
    const std::string message =
        "(" + std::to_string(number) + ") " +
        Catalogue_Message(family, number,
                          family == Error_Family::Runtime ? runtime_language_ : options_.Language,
                          rt_.Errors.Evaluation_Message);
    problem.Message = Cp1252_To_Utf8(message);
    problem.Statement = Cp1252_To_Utf8(statement_text);
    problem.Hint = Cp1252_To_Utf8(Error_Hint_Text(message, statement_text, unreduced, original_));
    result_.Problems.push_back(std::move(problem));
  }

  void Add_Warning(const Name_Place& place, int statement, const char* code,
                   const std::string& text) {
    const std::string lower = code;
    // The caller's list switches a code off everywhere, while per-line allowances match only the
    // warning's own line.
    if (std::find(options_.Allowed.begin(), options_.Allowed.end(), lower) !=
        options_.Allowed.end())
      return;
    const auto allowed = allowed_.find(place.Line);
    if (allowed != allowed_.end() && allowed->second.count(lower) != 0) return;
    Check_Problem problem;
    problem.Severity = Problem_Severity::Warning;
    problem.Line = place.Line;
    problem.Column = place.Column;
    problem.Code = code;
    problem.Message = Cp1252_To_Utf8(text);
    if (statement >= 0) {
      problem.Statement = Cp1252_To_Utf8(statements_[static_cast<std::size_t>(statement)]);
    }
    problem.Hint = "silence it with a comment ' allow: " + lower + " on the line or the one before";
    result_.Problems.push_back(std::move(problem));
  }

  // Each pass on its own, so that each reports its first problem.
  void Structure() {
    using Pass = void (*)(Runtime&);
    constexpr std::array<Pass, 6> passes = {Check_IF_Structure,     Check_FOR_Structure,
                                            Check_WHILE_Structure,  Check_REPEAT_Structure,
                                            Check_SELECT_Structure, Check_SUB_Structure};
    for (Pass pass : passes) {
      // Clearing the flag and the box before each pass keeps one pass's failure from hiding or
      // posing as the next one's.
      rt_.Host.Stopped_Flag = false;
      ui_.Last_Error_Box.clear();
      pass(rt_);
      if (!rt_.Host.Stopped_Flag) continue;
      const std::string& box = ui_.Last_Error_Box;
      const int number = Error_Number_In(box);
      // Number 0 means no error number could be read from the box, and nothing is reported.
      if (number == 0) continue;
      // A box carrying ". Line : " is treated as a run-time error raised at the program counter;
      // otherwise the structure pass names the statement.
      const bool runtime = box.find(". Line : ") != std::string::npos;
      const int statement =
          runtime ? rt_.Host.Program_Counter : Structure_Error_Statement(rt_, number);
      const std::string text = statement >= 0 && statement < static_cast<int>(statements_.size())
                                   ? statements_[static_cast<std::size_t>(statement)]
                                   : std::string();
      Add_Error(statement, number, runtime ? Error_Family::Runtime : Error_Family::Structure, text);
    }
    rt_.Host.Stopped_Flag = false;
  }

  // What the program declares without running: variables (DIM, DIM_LOCAL,
  // SUB parameters), labels (LABEL), SUBs, commands and functions of libraries.
  void Collect_Declarations() {
    for (std::size_t i = 0; i < statements_.size(); ++i) {
      const std::string upper = Upper_Case(statements_[i]);
      const int index = static_cast<int>(i);
      const std::size_t blank = upper.find(' ');
      const std::string word = upper.substr(0, blank);
      const std::string rest = blank == std::string::npos ? "" : Trim(upper.substr(blank + 1));
      if (word == "DIM" || word == "DIM_LOCAL") {
        for (const std::string& item : Split_List(rest)) {
          const std::string name = Name_Before_Parenthesis(item);
          if (name.empty()) continue;
          declared_.insert(name);
          Name(Name_Kind::Variable, name).Definitions.push_back(Place_Of_Name(index, name));
        }
      } else if (word == "COMMAND") {
        // Split_List always returns at least one item, so front() exists even for a bare COMMAND.
        commands_.insert(Unquoted_Upper(Split_List(rest).front()));
      } else if (word == "FUNCTION") {
        functions_.insert(Unquoted_Upper(Split_List(rest).front()));
      } else if (word == "LABEL") {
        Declare_Labels(index, rest);
      }
    }
    // The SUB table is used from 1 through Sub_Count.
    for (int k = 1; k <= rt_.Blocks.Sub_Count; ++k) {
      const Sub_Entry& sub = rt_.Blocks.Sub_Table[static_cast<std::size_t>(k)];
      subs_[sub.Name] = k;
      Name(Name_Kind::Sub, sub.Name).Definitions.push_back(Place_Of_Name(sub.Sub_Index, sub.Name));
      for (int p = 1; p <= sub.Parameter_Count; ++p) {
        const std::string& local = sub.Parameter_Names[static_cast<std::size_t>(p)];
        // The name is the part after the first "!". With no "!", npos + 1 wraps to 0 and the whole
        // text is kept.
        const std::string name = local.substr(local.find('!') + 1);
        declared_.insert(name);
        Name(Name_Kind::Variable, name).Definitions.push_back(Place_Of_Name(sub.Sub_Index, name));
      }
    }
  }

  void Declare_Labels(int index, std::string list) {
    std::string name;
    // rest was upper-cased by the caller, which matches the upper-case keys
    // Cherche_Label_Dans_Source looks up.
    while (Extrait_Gauche_LABEL(list, name)) {
      Program_Name& label = Name(Name_Kind::Label, name);
      // The LABEL statement itself counts as a use of each name, and the label line becomes the
      // definition.
      label.Uses.push_back(Place_Of_Name(index, name));
      // labels_ holds only names that succeeded, so a name that failed is checked and reported
      // again rather than flagged as defined twice.
      if (labels_.count(name) != 0) {
        Add_Error(index, static_cast<int>(Error::Label_Defined_Twice), Error_Family::Runtime,
                  statements_[static_cast<std::size_t>(index)]);
        continue;
      }
      int line = -1;
      // A name with bad syntax is never looked up and ends as not defined.
      if (Syntaxe_Label(name)) line = Cherche_Label_Dans_Source(rt_, name);
      if (line == -2) {
        Add_Error(index, static_cast<int>(Error::Label_Found_Several_Times), Error_Family::Runtime,
                  statements_[static_cast<std::size_t>(index)]);
        continue;
      }
      if (line < 0) {
        Add_Error(index, static_cast<int>(Error::Label_Not_Defined), Error_Family::Runtime,
                  statements_[static_cast<std::size_t>(index)]);
        continue;
      }
      labels_[name] = line;
      label.Definitions.push_back(Place_Of_Name(line, name));
    }
  }

  // A statement taken apart as the recogniser does, without running it.
  void Recognise(int index) { Recognise_Text(index, statements_[static_cast<std::size_t>(index)]); }

  void Recognise_Text(int index, const std::string& own) {
    const std::string s = Upper_Case(own);
    if (s == "REM" || s == "'" || Starts_With(s, "REM ") || Starts_With(s, "' ")) return;
    // DATA is read, not run; a SUB header is never run (flow does not reach it).
    if (Starts_With(s, "DATA ") || Starts_With(s, "SUB ")) return;
    if (s.size() > 3 && Starts_With(s, "IF ")) {
      const std::size_t then = s.find(" THEN ");
      // Only the condition between "IF " and " THEN " is read here; with no THEN, the whole rest
      // is read.
      Read_Expression(index, s.substr(3, then == std::string::npos ? std::string::npos : then - 3));
      // A one-line IF: what follows THEN is a statement of its own.
      if (then != std::string::npos) Recognise_Text(index, Trim(own.substr(then + 6)));
      return;
    }
    const std::size_t blank = s.find(' ');
    const int id = Find_Statement_Keyword(s);
    // Keywords are tried first, then assignments, label lines, SUB calls and library commands;
    // anything left over is an unknown statement.
    if (id >= 0) return Keyword_Statement(index, id, own, s, blank);
    if (s.find('=') != std::string::npos) return Assignment(index, own);
    // The size test keeps a lone ":" from counting as a label line.
    if (s.size() >= 2 && Ends_With(s, ":")) {
      const std::string label = s.substr(0, s.size() - 1);
      if (labels_.count(label) == 0 && options_.Warnings) {
        Add_Warning({Line_Of(index), columns_[static_cast<std::size_t>(index)],
                     static_cast<int>(label.size())},
                    index, kUndeclaredLabelLine,
                    "the label line " + label +
                        ": is declared by no LABEL statement: reaching it is error 32");
      }
      return;
    }
    const std::size_t open = own.find('(');
    if (Ends_With(own, ")") && open != std::string::npos &&
        subs_.count(Name_Before_Parenthesis(own)) != 0) {
      const std::string name = Name_Before_Parenthesis(own);
      Name(Name_Kind::Sub, name).Uses.push_back(Place_Of_Name(index, name));
      // For "P(A,B)", open is 1 and size is 6, so the read covers 3 characters from position 2:
      // "A,B".
      Read_Expression(index, s.substr(open + 1, s.size() - open - 2));
      return;
    }
    // A library command is matched by its first word alone, and its arguments are not read.
    if (commands_.count(s.substr(0, blank)) != 0) return;
    Add_Error(index, static_cast<int>(Error::Unknown_Statement), Error_Family::Runtime, own);
  }

  void Keyword_Statement(int index, int id, const std::string& own, const std::string& s,
                         std::size_t blank) {
    const Keyword_Info& info = Keywords()[static_cast<std::size_t>(id)];
    const std::string word(info.Keyword);
    const std::string rest = blank == std::string::npos ? "" : Trim(s.substr(blank + 1));
    switch (info.Group) {
      case Parameter_Group::Two:
      case Parameter_Group::Three:
      case Parameter_Group::Four:
      case Parameter_Group::Five:
      case Parameter_Group::Six: {
        std::array<std::string, 7> parameters;
        // For these groups only the parameter count is checked. With no blank, blank + 1 wraps to
        // 0 and the whole statement is split.
        if (!Separe_Expression(std::string_view(own).substr(blank + 1),
                               Parameter_Count_Of(info.Group), parameters)) {
          return Add_Error(index, static_cast<int>(Error::Bad_Parameter_Count),
                           Error_Family::Runtime, own);
        }
        break;
      }
      case Parameter_Group::For: {
        const std::size_t equal = s.find('=');
        if (equal == std::string::npos) {
          return Add_Error(index, static_cast<int>(Error::Equals_Missing), Error_Family::Runtime,
                           own);
        }
        if (s.find(" TO ") == std::string::npos) {
          return Add_Error(index, static_cast<int>(Error::To_Missing), Error_Family::Runtime, own);
        }
        // The variable lies between "FOR " and "=". TO and STEP are reserved words, so the read
        // that follows skips them.
        const std::string variable = Trim(s.substr(4, equal - 4));
        Use_Variable(index, variable);
        Read_Expression(index, s.substr(equal + 1));
        return;
      }
      default:
        break;
    }
    if (word == "GOTO" || word == "GOSUB" || word == "ON_ERROR_GOTO" || word == "RESTORE_LABEL" ||
        word == "ON_USER_EVENT") {
      return Jump(index, rest, word == "GOSUB");
    }
    if (Starts_With(word, "ON_") && info.Group == Parameter_Group::Two) {
      const std::size_t comma = Position_Virgule_Entre_Parametres(rest);
      // The position is one past the comma, so the label is the text after it.
      if (comma != 0) return Jump(index, Trim(rest.substr(comma)), false);
    }
    // Only these statements have their arguments scanned for variables; other keyword statements
    // are checked no further.
    if (word == "WHILE" || word == "UNTIL" || word == "PRINT" || word == "CASE" ||
        word == "SELECT") {
      Read_Expression(index, rest);
    }
  }

  void Jump(int index, const std::string& label, bool gosub) {
    jumps_.push_back({index, label});
    if (gosub) gosub_targets_.insert(label);
  }

  // Labels named by jumps: each must be declared by a LABEL statement.
  void Label_Uses() {
    for (const auto& [index, label] : jumps_) {
      Name(Name_Kind::Label, label).Uses.push_back(Place_Of_Name(index, label));
      // A jump to a label no LABEL declared is an error, but the use is still recorded for the
      // name.
      if (labels_.count(label) != 0) continue;
      Add_Error(index, static_cast<int>(Error::Bad_Label), Error_Family::Runtime,
                statements_[static_cast<std::size_t>(index)]);
    }
  }

  void Assignment(int index, const std::string& own) {
    const std::size_t equal = own.find('=');
    const std::string target = Trim(own.substr(0, equal));
    const std::string name = Name_Before_Parenthesis(target);
    // A system variable is not the program's to declare (storing into one is
    // the run-time's error to give).
    if (Is_Valid_Name(name) && System_Variable_Number(name) == 0) Use_Variable(index, name);
    if (target.find('(') != std::string::npos) {
      // The index part, from the first "(", is read as an expression too.
      Read_Expression(index, Upper_Case(target.substr(target.find('('))));
    }
    Read_Expression(index, Upper_Case(own.substr(equal + 1)));
  }

  void Read_Expression(int index, const std::string& upper) {
    for (const Word& word : Expression_Words(upper)) {
      // Names are passed over in this order: reserved words, library functions, system variables,
      // called SUBs and built-in functions.
      if (Is_Reserved_Word(word.Upper) || functions_.count(word.Upper) != 0) continue;
      if (System_Variable_Number(word.Upper) > 0) continue;
      if (word.Called && subs_.count(word.Upper) != 0) continue;
      const auto builtin = Builtin_Functions();
      // A function's name without "(" reads a variable DIM gave that name.
      const bool variable = !word.Called && declared_.count(word.Upper) != 0;
      if (!variable && std::any_of(builtin.begin(), builtin.end(),
                                   [&](const Builtin_Function& f) { return word.Upper == f.Name; }))
        continue;
      Use_Variable(index, word.Upper);
    }
  }

  void Use_Variable(int index, const std::string& name) {
    const Name_Place place = Place_Of_Name(index, name);
    Name(Name_Kind::Variable, name).Uses.push_back(place);
    if (declared_.count(name) != 0 || !options_.Warnings) return;
    // Each undeclared name is warned about once, at its first use; later uses are only recorded.
    if (!undeclared_reported_.insert(name).second) return;
    Add_Warning(place, index, kUndeclaredVariable,
                "the variable " + name + " is used but no DIM declares it");
  }

  void Warnings() {
    for (const auto& [label, line] : labels_) {
      const Program_Name& name = Name(Name_Kind::Label, label);
      // A binding of its own: some compilers let no lambda take a structured one.
      const std::string& wanted = label;
      const bool jumped = std::any_of(jumps_.begin(), jumps_.end(),
                                      [&](const auto& jump) { return jump.second == wanted; });
      // A label named by no jump at all draws the warning; being declared by LABEL does not count
      // as a jump.
      if (jumped || name.Definitions.empty()) continue;
      Add_Warning(name.Definitions.front(), line, kUnusedLabel,
                  "the label " + label + " is never jumped to");
    }
    for (const auto& [sub, entry] : subs_) {
      const Program_Name& name = Name(Name_Kind::Sub, sub);
      if (!name.Uses.empty() || name.Definitions.empty()) continue;
      const int index = rt_.Blocks.Sub_Table[static_cast<std::size_t>(entry)].Sub_Index;
      Add_Warning(name.Definitions.front(), index, kUnusedSub,
                  "the SUB " + sub + " is never called");
    }
    Unreachable();
    for (const std::string& label : gosub_targets_) {
      const auto found = labels_.find(label);
      if (found == labels_.end() || Reaches_Return(found->second)) continue;
      // Each name in labels_ was given a definition when it was declared, so front() exists.
      Add_Warning(Name(Name_Kind::Label, label).Definitions.front(), found->second, kGosubNoReturn,
                  "the GOSUB target " + label + " never reaches a RETURN");
    }
  }

  static bool Ends_Flow(const std::string& upper) {
    return upper == "END" || upper == "TERMINATE" || upper == "RETURN" ||
           Starts_With(upper, "GOTO ");
  }

  // A statement that control may reach other than from the one before it.
  bool Is_Entry(const std::string& upper) const {
    // Label lines, DATA and comments are never reported as unreachable, nor are statements that
    // close or sit inside a block.
    if (upper.size() >= 2 && Ends_With(upper, ":")) return true;
    if (Starts_With(upper, "DATA ") || upper == "REM" || Starts_With(upper, "REM ") ||
        Starts_With(upper, "'"))
      return true;
    const Block_Place place = Statement_Block_Place(upper);
    if (place.Place == Block_Place::Role::Closes || place.Place == Block_Place::Role::Middle)
      return true;
    return place.Block == 6 && place.Place == Block_Place::Role::Opens;
  }

  void Unreachable() {
    // Only the statement right after one that ends flow is checked. "GOTO A" followed by "PRINT 1"
    // warns, but followed by "B:" it does not.
    for (std::size_t i = 0; i + 1 < statements_.size(); ++i) {
      if (!Ends_Flow(Upper_Case(statements_[i]))) continue;
      const std::string next = Upper_Case(statements_[i + 1]);
      if (Is_Entry(next)) continue;
      const int index = static_cast<int>(i) + 1;
      Add_Warning({Line_Of(index), columns_[i + 1], static_cast<int>(next.size())}, index,
                  kUnreachable,
                  "nothing reaches this statement: the one before it is " +
                      statements_[i].substr(0, statements_[i].find(' ')));
    }
  }

  // From a label line on: a RETURN before END, TERMINATE, a SUB or the end of
  // the program; a GOTO leaves the question open, and answers yes.
  bool Reaches_Return(int label_line) const {
    for (std::size_t i = static_cast<std::size_t>(label_line) + 1; i < statements_.size(); ++i) {
      const std::string upper = Upper_Case(statements_[i]);
      // The first deciding statement settles it: from "L:", "PRINT 1", "RETURN" the answer is
      // true, and from "L:", "END" it is false.
      if (upper == "RETURN" || Starts_With(upper, "GOTO ")) return true;
      if (upper == "END" || upper == "TERMINATE" || Starts_With(upper, "SUB ")) return false;
    }
    // Running off the end of the program without a RETURN counts as no.
    return false;
  }

  std::vector<std::string> original_;
  Check_Options options_;
  Message_Language runtime_language_ = Message_Language::English;
  Silent_Ui ui_;
  Runtime rt_;
  std::vector<std::string> statements_;
  std::vector<int> columns_;
  // Allowed codes, keyed by the 1-based source line they cover.
  std::map<int, std::set<std::string>> allowed_;
  // The column after the last match, for each (statement, name) pair, where Place_Of_Name resumes.
  std::map<std::pair<int, std::string>, int> next_search_;
  std::set<std::string> declared_;
  std::set<std::string> commands_;
  std::set<std::string> functions_;
  std::map<std::string, int> labels_;  // name -> label line statement
  std::map<std::string, int> subs_;    // name -> SUB table entry
  // Each jump as (statement, label), kept in the order found.
  std::vector<std::pair<int, std::string>> jumps_;
  std::set<std::string> gosub_targets_;
  std::set<std::string> undeclared_reported_;
  // Keyed by (kind, name), so a label and a variable of the same name stay apart.
  std::map<std::pair<int, std::string>, Program_Name> names_;
  Program_Check result_;
};

}  // namespace

int Program_Check::Error_Count() const {
  // Warnings are left out of the count.
  return static_cast<int>(std::count_if(Problems.begin(), Problems.end(), [](const auto& p) {
    return p.Severity == Problem_Severity::Error;
  }));
}

const std::vector<Warning_Code>& Warning_Codes() {
  // Built once on first call and then shared by every caller.
  static const std::vector<Warning_Code> codes = {
      {kUndeclaredVariable,
       "a variable is used but no DIM, DIM_LOCAL or SUB parameter declares it"},
      {kUnusedLabel, "a label that no GOTO, GOSUB or ON_ statement names"},
      {kUnusedSub, "a SUB that is never called"},
      {kUnreachable, "a statement right after GOTO, END, TERMINATE or RETURN that is no label"},
      {kGosubNoReturn, "a GOSUB target from which no RETURN is reached"},
      {kUndeclaredLabelLine, "a label line that no LABEL statement declares"},
  };
  return codes;
}

Program_Check Check_Program(const std::vector<std::string>& source_lines,
                            const Check_Options& options) {
  // Each call uses a fresh Checker, because Run moves its result out.
  return Checker(source_lines, options).Run();
}

std::string Name_At(const std::string& line, int column, int& start_column) {
  // The column is 1-based and may be one past the end, so a cursor just after a name still finds
  // it.
  if (column < 1 || static_cast<std::size_t>(column) > line.size() + 1) return {};
  std::size_t at = static_cast<std::size_t>(column - 1);
  const auto part_of_name = [&](std::size_t k) {
    return k < line.size() && (Is_Name_Char(line[k]) || line[k] == '$' || line[k] == '%');
  };
  // A cursor just after a name steps back onto its last character.
  if (!part_of_name(at) && at > 0 && part_of_name(at - 1)) --at;
  if (!part_of_name(at)) return {};
  std::size_t start = at;
  // The start never crosses a "$" or "%", so it stops at the end of a name just before.
  while (start > 0 && part_of_name(start - 1) && line[start - 1] != '$' && line[start - 1] != '%')
    --start;
  std::size_t end = at;
  while (end < line.size() && Is_Name_Char(line[end])) ++end;
  // For "X$ = 1" at column 3, at steps back to index 1 and the start goes to 0. The end stops at
  // "$" and then includes it, giving "X$" with start_column 1.
  if (end < line.size() && (line[end] == '$' || line[end] == '%')) ++end;
  start_column = static_cast<int>(start) + 1;
  return Upper_Case(std::string_view(line).substr(start, end - start));
}

}  // namespace mvx

// A program checked without running it: prepared as a run prepares it, every
// structure pass run on its own so that each reports its problem, every
// statement recognised, the labels declared and named looked up. Warnings a
// linter gives come beside the errors, each with a code of its own; a
// comment "' allow: CODE" silences one on its line or the next. What the
// check learned of the program's names (labels, SUBs, variables) is kept for
// the tools that navigate it.
#pragma once

#include <string>
#include <vector>

#include "values/ErrorCatalogue.h"

namespace mvx {

enum class Problem_Severity { Error, Warning };

struct Check_Problem {
  Problem_Severity Severity = Problem_Severity::Error;
  int Line = 0;           // source line from 1; 0 when the program has none to name
  int Column = 0;         // from 1 where known, 0 otherwise
  int Number = 0;         // the catalogue's number of an error; 0 for a warning
  std::string Code;       // "E56" for an error, the warning's name otherwise
  std::string Message;    // "(56) Not a legal label" or the warning's text, UTF-8
  std::string Statement;  // UTF-8
  std::string Hint;       // UTF-8, may be empty
};

// A name where the program writes it: line and column from 1, the length of
// the written name.
struct Name_Place {
  int Line = 0;
  int Column = 0;
  int Length = 0;
};

enum class Name_Kind { Label, Sub, Variable };

struct Program_Name {
  Name_Kind Kind = Name_Kind::Variable;
  std::string Name;                     // upper case
  std::vector<Name_Place> Definitions;  // the label's line, the SUB header, the DIM
  std::vector<Name_Place> Uses;         // jumps, calls, reads and stores
};

struct Program_Check {
  std::vector<Check_Problem> Problems;  // by line
  std::vector<Program_Name> Names;
  int Error_Count() const;
};

// Warning codes, what each means, in the order of the check.
struct Warning_Code {
  const char* Code;
  const char* Meaning;
};
const std::vector<Warning_Code>& Warning_Codes();

struct Check_Options {
  Message_Language Language = Message_Language::English;
  bool Warnings = true;
  std::vector<std::string> Allowed;  // warning codes silenced everywhere
};

// source_lines: the program as read from its file (Windows-1252).
Program_Check Check_Program(const std::vector<std::string>& source_lines,
                            const Check_Options& options = {});

// The name (upper case) at a column (from 1) of a source line, with its place;
// empty when the column is on none.
std::string Name_At(const std::string& line, int column, int& start_column);

}  // namespace mvx

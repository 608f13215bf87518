// The six structure passes: they check that block openers and closers balance
// and fill the block tables. Each reports its first problem and stops.
#pragma once

#include <string>

namespace mvx {

struct Runtime;

void Check_IF_Structure(Runtime& rt);
void Check_FOR_Structure(Runtime& rt);
void Check_WHILE_Structure(Runtime& rt);
void Check_REPEAT_Structure(Runtime& rt);
void Check_SELECT_Structure(Runtime& rt);
void Check_SUB_Structure(Runtime& rt);

// The statement (from 0) a structure error of that number is about, found
// with the passes' own tests of openers and closers: the closer without its
// opener, the opener left open, the ELSE too many, the bad or repeated CASE.
// -1 when the statements hold no such fault.
int Structure_Error_Statement(const Runtime& rt, int number);
// Where a statement (upper case, trimmed) stands in the blocks the passes
// match: which block (0: none; 1 IF, 2 FOR, 3 WHILE, 4 REPEAT, 5 SELECT,
// 6 SUB) and whether it opens it, closes it, or sits in its middle (ELSE, CASE).
struct Block_Place {
  enum class Role { None, Opens, Middle, Closes };
  int Block = 0;
  Role Place = Role::None;
};
Block_Place Statement_Block_Place(const std::string& upper_statement);
// The same for a program text prepared as a run prepares it: the source line
// (from 1), 0 when none.
int Structure_Error_Line(const std::string& program, int number);

}  // namespace mvx

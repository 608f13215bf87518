// The six structure passes: they check that block openers and closers balance
// and fill the block tables. Each reports its first problem and stops.
#pragma once

namespace mvx {

struct Runtime;

void Check_IF_Structure(Runtime& rt);
void Check_FOR_Structure(Runtime& rt);
void Check_WHILE_Structure(Runtime& rt);
void Check_REPEAT_Structure(Runtime& rt);
void Check_SELECT_Structure(Runtime& rt);
void Check_SUB_Structure(Runtime& rt);

}  // namespace mvx

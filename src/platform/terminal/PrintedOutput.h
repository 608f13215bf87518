// Standard output of morvantex-cli. A terminal sees each line as it is
// printed; a file or a pipe gets the text in large writes, flushed before
// anything waits on the user or on another program (input, a dialog, an
// error line, a program started), at the end of the run, and at least every
// quarter of a second while the program runs, so that a reader following
// the output never waits long.
#pragma once

#include <string_view>

namespace mvx {

// Called once, before anything is printed.
void Start_Printed_Output();
void Write_Printed(std::string_view text);
void Flush_Printed();

}  // namespace mvx

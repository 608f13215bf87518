// Writing one text to the print target: the shared output of PRINT, INPUT
// prompts and echoes.
#pragma once

#include <string>

namespace mvx {

struct Runtime;

void Imprime(Runtime& rt, const std::string& text, bool stay_on_line);

}  // namespace mvx

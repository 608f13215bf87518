// The hint shown beside a numbered error whose catalogue text says little:
// the word that was not recognised for 32, the label that was not found for
// 56, the part an evaluation could not reduce when the catalogue's text ends
// with nothing after its colon. One text for the editor, the terminal's
// machine-readable errors and the language server.
#pragma once

#include <string>
#include <vector>

namespace mvx {

// message: the catalogue text "(N) ..."; statement: the statement that
// failed; unreduced: what the evaluator could not reduce; program: the
// source lines that ran. All in the same encoding; the hint is in it too.
std::string Error_Hint_Text(const std::string& message, const std::string& statement,
                            const std::string& unreduced, const std::vector<std::string>& program);
// The error number of a catalogue text "(N) ...", 0 when it has none.
int Error_Number_In(const std::string& message);

}  // namespace mvx

// Problems as morvantex-cli writes them: a line for people
// ("FILE:LINE:COLUMN: error E56: ..."), or one JSON object a line for tools,
// whether they come from --check or stop a run.
#pragma once

#include <string>
#include <vector>

#include "host/ProgramCheck.h"

namespace mvx {

struct Runtime;

// One JSON object, no line break: file, line, column (null where unknown),
// number (null for a warning), severity, code, message, statement, hint.
std::string Problem_Json(const Check_Problem& problem, const std::string& file);
std::string Problem_Text(const Check_Problem& problem, const std::string& file);

// The error that stops a run, from the catalogue line the run-time shows
// ("(N) message. Line : L") and the run-time's state; source: the program's
// lines as read from its file. external: an "Erreur Externe" report.
Check_Problem Problem_Of_Run(const Runtime& rt, const std::string& shown_text,
                             const std::vector<std::string>& source, bool external);

}  // namespace mvx

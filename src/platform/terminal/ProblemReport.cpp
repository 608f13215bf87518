/*
 * Turns a checking problem, or the error that stops a run, into a report. Problem_Of_Run builds a
 * Check_Problem from the run-time's shown text and state. Problem_Json or Problem_Text then writes
 * it as one JSON object or one line for people. Texts stay in Windows-1252 while the hint is found
 * and become UTF-8 only at the end.
 */
#include "platform/terminal/ProblemReport.h"

#include <nlohmann/json.hpp>

#include "host/ErrorHint.h"
#include "host/Runtime.h"
#include "host/StructurePasses.h"
#include "values/Cp1252.h"
#include "values/Text.h"

namespace mvx {

namespace {

// Every severity other than Error is named a warning.
const char* Severity_Name(Problem_Severity severity) {
  return severity == Problem_Severity::Error ? "error" : "warning";
}

// The column (from 1) of a statement in its source line, 0 when not found.
int Column_Of(const std::vector<std::string>& source, int line, const std::string& statement) {
  // The 1-based line is checked against the source's size; an empty statement would match at
  // offset 0 and give a false column 1.
  if (line < 1 || line > static_cast<int>(source.size()) || statement.empty()) return 0;
  const std::size_t at = source[static_cast<std::size_t>(line - 1)].find(statement);
  // Example: the statement "PRINT A" in the line "  PRINT A" is found at offset 2, giving column
  // 3.
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace

std::string Problem_Json(const Check_Problem& problem, const std::string& file) {
  nlohmann::ordered_json json;
  json["file"] = file;
  // Zero or negative values mean unknown and become JSON null, not 0.
  json["line"] = problem.Line > 0 ? nlohmann::ordered_json(problem.Line) : nullptr;
  json["column"] = problem.Column > 0 ? nlohmann::ordered_json(problem.Column) : nullptr;
  json["number"] = problem.Number > 0 ? nlohmann::ordered_json(problem.Number) : nullptr;
  json["severity"] = Severity_Name(problem.Severity);
  json["code"] = problem.Code;
  json["message"] = problem.Message;
  json["statement"] = problem.Statement;
  json["hint"] = problem.Hint;
  // Texts that are not UTF-8 (a file name) are written with replacement characters.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Problem_Text(const Check_Problem& problem, const std::string& file) {
  std::string text = file;
  if (problem.Line > 0) text += ":" + std::to_string(problem.Line);
  // The column is written only after a line, so a problem without a line reads "FILE: severity
  // CODE: message".
  if (problem.Line > 0 && problem.Column > 0) text += ":" + std::to_string(problem.Column);
  text += std::string(": ") + Severity_Name(problem.Severity) + " " + problem.Code + ": " +
          problem.Message;
  if (!problem.Statement.empty()) text += "\n    " + problem.Statement;
  if (!problem.Hint.empty()) text += "\n    (" + problem.Hint + ")";
  return text;
}

Check_Problem Problem_Of_Run(const Runtime& rt, const std::string& shown_text,
                             const std::vector<std::string>& source, bool external) {
  Check_Problem problem;
  const HostState& host = rt.Host;
  std::string message = shown_text;
  int statement = host.Program_Counter;
  if (external) {
    problem.Code = "external";
    for (char& c : message) c = (c == '\r' || c == '\n') ? ' ' : c;
    message = Trim(message);
  } else {
    problem.Number = Error_Number_In(shown_text);
    // rfind takes the last ". Line : ". If Error_Number_In gives 56, "(56) X. Line : 12" becomes
    // the message "(56) X" with code "E56".
    const std::size_t line_at = shown_text.rfind(". Line : ");
    if (line_at != std::string::npos) {
      message = shown_text.substr(0, line_at);
      problem.Code = "E" + std::to_string(problem.Number);
    } else {
      // A structure error names no line: the statement it is about gives one.
      problem.Code = "S" + std::to_string(problem.Number);
      statement = Structure_Error_Statement(rt, problem.Number);
    }
  }
  std::string statement_text;
  // An index outside the statement list leaves the statement empty and the line as the problem was
  // made, so the column is then 0.
  if (statement >= 0 && statement < static_cast<int>(host.Statement_List.size())) {
    statement_text = host.Statement_List[static_cast<std::size_t>(statement)];
    problem.Line = host.Line_Map[static_cast<std::size_t>(statement)];
  }
  problem.Column = Column_Of(source, problem.Line, statement_text);
  std::string unreduced;
  // The evaluator's tokens, joined by blanks, go to the hint only when an evaluation failed
  // without a message of its own.
  if (rt.Errors.Evaluation_Error && rt.Errors.Evaluation_Message.empty()) {
    for (std::size_t k = 0; k < rt.Evaluator.Tokens.size(); ++k) {
      if (k > 0) unreduced += ' ';
      unreduced += rt.Evaluator.Tokens[k];
    }
  }
  if (!external) {
    problem.Hint = Cp1252_To_Utf8(Error_Hint_Text(message, statement_text, unreduced, source));
  }
  problem.Message = Cp1252_To_Utf8(message);
  problem.Statement = Cp1252_To_Utf8(statement_text);
  return problem;
}

}  // namespace mvx

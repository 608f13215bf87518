/*
 * Checks the argument expressions of the file statements: each helper evaluates through the
 * runtime, reports its own runtime error and returns false, so a handler can simply return.
 * File_Number underlies File_Entry and Open_Arguments. Only Open_Arguments grows a table, and it
 * refuses a number or a name already open.
 */
#include "files/FileArguments.h"

#include <cmath>

#include "host/Runtime.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"

namespace mvx {

bool File_Number(Runtime& rt, std::string_view text, int& number) {
  const double value = Evaluate_Numeric(rt, text);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_File_Number), false;
  // Out of every range when it does not fit 32 bits (keeping the low bits
  // would turn 4294967297 into file 1).
  number = std::fabs(value) < 2147483647.0 ? Integer_From_Real(value) : 0;
  return true;
}

bool File_Entry(Runtime& rt, std::vector<Tableau_Fichiers>& table, std::string_view text,
                int& number) {
  if (!File_Number(rt, text, number)) return false;
  if (number < 1 || number >= static_cast<int>(table.size())) {
    return Report_Runtime_Error(rt, Error::File_Out_Of_Range), false;
  }
  return true;
}

bool Text_Argument(Runtime& rt, std::string_view text, std::string& value) {
  value = Evaluate_String(rt, text);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_String), false;
  return true;
}

bool Integer_Argument(Runtime& rt, std::string_view text, int& value) {
  const double number = Evaluate_Numeric(rt, text);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_Arithmetic), false;
  value = Integer_From_Real(number);
  return true;
}

bool Open_Arguments(Runtime& rt, std::vector<Tableau_Fichiers>& table, std::string_view number_text,
                    std::string_view name_text, int& n, std::string& name) {
  if (!File_Number(rt, number_text, n)) return false;
  if (n < 1 || n > kMaxFileNumber) return Report_Runtime_Error(rt, Error::File_Out_Of_Range), false;
  // Slot 0 is never used, so the table needs n+1 entries: n = 5 on a table of 3 grows it to 6.
  if (static_cast<std::size_t>(n) >= table.size()) table.resize(static_cast<std::size_t>(n) + 1);
  if (!table[static_cast<std::size_t>(n)].Mode.empty())
    return Report_Runtime_Error(rt, Error::File_Already_Used), false;
  if (!Text_Argument(rt, name_text, name)) return false;
  // Every entry is scanned, the freshly grown empty ones skipped by their empty Mode, so one name
  // is never open under two numbers of the same table; names are compared as written, not as
  // native paths.
  for (const Tableau_Fichiers& entry : table) {
    if (!entry.Mode.empty() && entry.Name == name)
      return Report_Runtime_Error(rt, Error::File_Already_Used), false;
  }
  return true;
}

}  // namespace mvx

// LIBRARY, COMMAND and FUNCTION: statements and functions a program adds from
// shared libraries, with the recogniser's fallback and the evaluator's rule
// that call them.
#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <stdexcept>

#include "files/Paths.h"
#include "host/GuardedCall.h"
#include "host/Runtime.h"
#include "interpreter/ParameterSplit.h"
#include "interpreter/StatementFamilies.h"
#include "values/ErrorReporting.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"
#include "values/RulePattern.h"
#include "values/Text.h"

namespace mvx {

namespace {

// The highest library, command or function number that LIBRARY, COMMAND and FUNCTION accept; since
// 0 is allowed too, the slot list can reach 10001 entries.
constexpr int kMaxLibraryNumber = 10000;

// LIBRARY n, file records the file name in slot n without loading it, and Module_Of opens it at
// first use. A slot that already holds a file is refused, so a number can be given a file only
// once while its slot keeps it.
void Library(Runtime& rt) {
  const double value = Evaluate_Numeric(rt, rt.Host.Parameter[1]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_Arithmetic));
  const int n = Integer_From_Real(value);
  if (n < 0 || n > kMaxLibraryNumber)
    return void(Report_Runtime_Error(rt, Error::Library_Out_Of_Range));
  auto& slots = rt.Libraries.Slots;
  // The slot list is grown before the file text is evaluated, so slot n exists even when that
  // evaluation then fails.
  if (static_cast<std::size_t>(n) >= slots.size()) slots.resize(static_cast<std::size_t>(n) + 1);
  const std::string file = Evaluate_String(rt, rt.Host.Parameter[2]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_String));
  Library_Slot& slot = slots[static_cast<std::size_t>(n)];
  // An empty File marks a free slot, both here and in Declare's check.
  if (!slot.File.empty()) return void(Report_Runtime_Error(rt, Error::Library_Already_Defined));
  slot.File = file;
}

// COMMAND and FUNCTION: the same checks, in the same order.
template <bool Is_Function>
void Declare(Runtime& rt) {
  // The parameters are the name, the procedure, the library number, the type letters and the
  // calling convention. Each is evaluated and checked in that order, and the first failure reports
  // its error and returns before anything is recorded.
  const auto& p = rt.Host.Parameter;
  const std::string name = Evaluate_String(rt, p[1]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_String));
  const std::string procedure = Evaluate_String(rt, p[2]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_String));
  const double value = Evaluate_Numeric(rt, p[3]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_Expression));
  const int n = Integer_From_Real(value);
  if (n < 0 || n > kMaxLibraryNumber)
    return void(Report_Runtime_Error(
        rt, Is_Function ? Error::Function_Out_Of_Range : Error::Command_Out_Of_Range));
  auto& table = Is_Function ? rt.Libraries.Functions : rt.Libraries.Commands;
  const std::string types = Evaluate_String(rt, p[4]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_String));
  // There is one letter per parameter, so "ISR" declares three. Seven or more would exceed the six
  // argument places that Run_Command and Library_Function pass.
  if (types.size() >= 7) return void(Report_Runtime_Error(rt, Error::Too_Many_Parameters));
  const std::string convention = Upper_Case(Evaluate_String(rt, p[5]));
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_String));
  // Only these two names are accepted, compared after upper-casing.
  if (convention != "STDCALL" && convention != "CDECL")
    return void(Report_Runtime_Error(rt, Error::Bad_Calling_Convention));
  const auto& slots = rt.Libraries.Slots;
  // The library must already have a file from LIBRARY; a number beyond the slot list or with an
  // empty File gives Unknown_Library.
  if (static_cast<std::size_t>(n) >= slots.size() ||
      slots[static_cast<std::size_t>(n)].File.empty()) {
    return void(Report_Runtime_Error(rt, Error::Unknown_Library));
  }
  const std::string upper_name = Upper_Case(name);
  // Names are compared upper-cased, so "Beep" and "BEEP" clash. Commands and functions keep
  // separate tables, so the same name may be declared as both.
  for (const Library_Entry& entry : table) {
    if (entry.Name == upper_name)
      return void(Report_Runtime_Error(rt, Error::Command_Already_Declared));
  }
  table.push_back(
      {slots[static_cast<std::size_t>(n)].File, n, upper_name, procedure, types, convention});
  if (Is_Function) {
    // A plan may have read the name as something else.
    rt.Library_Function_Names.insert(upper_name);
    // Invalidate makes the fast path drop what it learned, so expressions that use the new name
    // are read again.
    rt.Fast.Invalidate();
  }
}

// The library of an entry, loaded on first use; null after error 136.
void* Module_Of(Runtime& rt, const Library_Entry& entry) {
  // The slot list is grown so that the entry's library number is in range, whatever the list's
  // current length.
  auto& slots = rt.Libraries.Slots;
  if (static_cast<std::size_t>(entry.Library) >= slots.size())
    slots.resize(static_cast<std::size_t>(entry.Library) + 1);
  Library_Slot& slot = slots[static_cast<std::size_t>(entry.Library)];
  // A failed dlopen leaves Loaded false, so each later use tries to load again and reports the
  // error again.
  if (!slot.Loaded) {
    // RTLD_NOW resolves all the library's symbols at load time, so unresolved dependencies fail
    // here rather than during a call. RTLD_LOCAL keeps its symbols out of the lookups of libraries
    // loaded later.
    void* module = dlopen(Native_Path(entry.File).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) return Report_Runtime_Error(rt, Error::Cannot_Load_Dll), nullptr;
    slot.Module = module;
    slot.Loaded = true;
  }
  return slot.Module;
}

// Integer-class arguments (integers, text pointers) and reals travel in
// separate register files in the C calling convention of 64-bit Linux, each
// in order of appearance; one call shape with six of each therefore reaches
// any procedure of up to six such parameters.
using Any_Procedure = std::int32_t (*)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                       std::intptr_t, std::intptr_t, double, double, double, double,
                                       double, double);

// Fills the argument arrays from the statement's parameters in the order of the type letters, then
// looks up the procedure and calls it. After an error it returns what Report_Runtime_Error
// returns; after a call or a reported load failure it returns true.
bool Run_Command(Runtime& rt, const Library_Entry& entry) {
  const std::size_t count = entry.Types.size();
  std::array<std::intptr_t, 6> integers{};
  std::array<double, 6> reals{};
  std::array<std::string, 6> texts;
  std::size_t next_integer = 0, next_real = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const std::string& parameter = rt.Host.Parameter[k + 1];
    // Type letters are read without regard to case; I, R and S are the only ones accepted.
    const char type = static_cast<char>(std::toupper(static_cast<unsigned char>(entry.Types[k])));
    if (type == 'I' || type == 'R') {
      const double value = Evaluate_Numeric(rt, parameter);
      if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_Arithmetic);
      if (type == 'I') {
        // Integers go through int32, so the callee receives a 32-bit value in a 64-bit register
        // place.
        integers[next_integer++] = static_cast<std::int32_t>(Integer_From_Real(value));
      } else {
        reals[next_real++] = value;
      }
    } else if (type == 'S') {
      // The text is kept in texts at the parameter's own position k, so the pointer passed stays
      // valid until the call returns. Example: types "SIS" put the first text pointer in
      // integers[0], the integer in integers[1] and the second text pointer in integers[2].
      texts[k] = Evaluate_String(rt, parameter);
      if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_String);
      integers[next_integer++] = reinterpret_cast<std::intptr_t>(texts[k].c_str());
    } else {
      return Report_Runtime_Error(rt, Error::Command_Out_Of_Range);
    }
  }
  void* module = Module_Of(rt, entry);
  // Module_Of has already reported the load error.
  if (module == nullptr) return true;
  void* symbol = dlsym(module, entry.Procedure.c_str());
  if (symbol == nullptr) return Report_Runtime_Error(rt, Error::Not_In_Library);
  const auto procedure = reinterpret_cast<Any_Procedure>(symbol);
  // Unused argument places stay zero. The procedure's return value is not read for commands.
  auto call = [&] {
    procedure(integers[0], integers[1], integers[2], integers[3], integers[4], integers[5],
              reals[0], reals[1], reals[2], reals[3], reals[4], reals[5]);
  };
  Call_Library_Procedure(entry.Procedure, call);
  return true;
}

}  // namespace

// The recogniser's last fallback: a statement that names a declared command.
bool Library_Keyword(Runtime& rt) {
  // The first word of the upper-case statement is the command name. The first command entry with
  // that name takes the statement and its result is returned, so false means only that no command
  // has this name.
  const std::string& upper = rt.Host.Current_Statement;
  const std::size_t blank = upper.find(' ');
  const std::string name = upper.substr(0, blank);
  for (const Library_Entry& entry : rt.Libraries.Commands) {
    if (entry.Name != name) continue;
    const int count = static_cast<int>(entry.Types.size());
    // The rest is cut from the own-case text at the same offset, so text parameters keep their
    // case.
    const std::string rest =
        blank == std::string::npos
            ? std::string()
            : Trim(std::string_view(rt.Host.Statement_Own_Case).substr(blank + 1));
    // With one type letter, the whole rest is the single parameter, commas included. With none,
    // nothing is cut and Run_Command reads no parameter.
    if (count == 1) rt.Host.Parameter[1] = rest;
    if (count >= 2 && !Separe_Expression(rest, count, rt.Host.Parameter))
      return Report_Runtime_Error(rt, Error::Bad_Parameter_Count);
    return Run_Command(rt, entry);
  }
  return false;
}

namespace {

using Integer_Procedure = std::int32_t (*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                           std::int32_t, std::int32_t);

}  // namespace

// Rule 29: the first F token followed by "(", when it is a declared function
// written with as many numbers as it has parameters.
void Library_Function(Runtime& rt) {
  // This works on the token pattern of the expression being evaluated; returning without a change
  // leaves the rule unapplied.
  const std::size_t at = Find_In_Pattern(rt, "F(");
  if (at == std::string::npos) return;
  const std::string name = Upper_Case(Token_At(rt, at));
  const Library_Entry* found = nullptr;
  for (const Library_Entry& entry : rt.Libraries.Functions) {
    // Declare refuses duplicate names, so at most one entry matches.
    if (entry.Name == name) found = &entry;
  }
  if (found == nullptr) return;
  const std::size_t k = found->Types.size();
  std::string expected = "F(";
  // Example: types "IR" need the tokens F ( N , N ), the pattern "F(N,N)"; a function with no type
  // letters needs "F()".
  for (std::size_t i = 0; i < k; ++i) expected += i == 0 ? "N" : ",N";
  expected += ")";
  if (!Pattern_Matches_At(rt, at, expected)) return;
  void* module = Module_Of(rt, *found);
  if (module == nullptr) {
    // The load error was already reported by Module_Of; the flag records that it was reported
    // during evaluation.
    rt.Errors.Reported_In_Evaluation = true;
    return Set_Evaluation_Failure(rt, "Impossible to load DLL", "Impossible de charger la DLL");
  }
  void* symbol = dlsym(module, found->Procedure.c_str());
  if (symbol == nullptr) {
    Report_Runtime_Error(rt, Error::Not_In_Library);
    rt.Errors.Reported_In_Evaluation = true;
    return Set_Evaluation_Failure(rt, "Command or function not found in library",
                                  "Commande ou fonction absente de la librairie");
  }
  std::array<std::int32_t, 6> arguments{};
  for (std::size_t i = 0; i < k; ++i) {
    // The numbers sit at every second token after "(", that is at+2, at+4 and so on, skipping the
    // commas. Every argument is passed as a whole number, whatever its type letter.
    const auto value =
        Text_To_Number(Token_At(rt, at + 2 + 2 * i), rt.Evaluator.Conversion_Separator);
    if (!value) return Set_Evaluation_Failure(rt, "Error in function", "Erreur dans une fonction");
    arguments[i] = Integer_From_Real(*value);
  }
  std::int32_t result = 0;
  auto call = [&] {
    result = reinterpret_cast<Integer_Procedure>(symbol)(arguments[0], arguments[1], arguments[2],
                                                         arguments[3], arguments[4], arguments[5]);
  };
  Call_Library_Procedure(found->Procedure, call);
  // The pattern has one character per token, so its length is the number of tokens replaced by the
  // single N token that holds the result; for "F(N,N)" that is six.
  const std::size_t length = expected.size();
  Rewrite_Tokens(rt, at, length, Number_To_Text(result, rt.Evaluator.Conversion_Separator), 'N');
}

namespace {

// COMMAND and FUNCTION share Declare, told apart by the template flag.
constexpr Statement_Binding kBindings[] = {
    {"LIBRARY", Library},
    {"COMMAND", Declare<false>},
    {"FUNCTION", Declare<true>},
};

}  // namespace

// The family is named "libraries" and is bound through Bind_Statement_Family.
Statement_Family Library_Statements() {
  return {"libraries", kBindings};
}

}  // namespace mvx

// SUB calls (a statement "NAME(arguments)"), END_SUB and EXIT_SUB.
#include <array>
#include <cstdint>

#include "host/Runtime.h"
#include "interpreter/ParameterSplit.h"
#include "interpreter/StatementActions.h"
#include "interpreter/StatementFamilies.h"
#include "values/Evaluator.h"
#include "values/Text.h"

namespace mvx {

namespace {

// Arguments cut at commas outside quotes and parentheses.
std::vector<std::string> Split_Arguments(const std::string& text) {
  std::vector<std::string> arguments;
  if (Trim(text).empty()) return arguments;
  std::string rest = text;
  while (true) {
    const std::size_t comma = Position_Virgule_Entre_Parametres(rest);
    if (comma == 0) {
      arguments.push_back(rest);
      return arguments;
    }
    arguments.push_back(rest.substr(0, comma - 1));
    rest = rest.substr(comma);
  }
}

void Name_Running_Sub(Runtime& rt, int sub_entry) {
  rt.Sub.Running = true;
  rt.Sub.Sub_Table_Index = sub_entry;
  if (rt.Sub.Named != sub_entry) {
    rt.Sub.Name = rt.Blocks.Sub_Table[static_cast<std::size_t>(sub_entry)].Name;
    rt.Sub.Named = sub_entry;
  }
}

}  // namespace

void Enter_Sub(Runtime& rt, int sub_entry) {
  const Sub_Entry& sub = rt.Blocks.Sub_Table[static_cast<std::size_t>(sub_entry)];
  Sub_Call_Stack& calls = rt.Sub_Calls;
  ++calls.Depth;
  if (calls.Return_Statements.size() <= static_cast<std::size_t>(calls.Depth)) {
    calls.Return_Statements.resize(static_cast<std::size_t>(calls.Depth) + 1);
  }
  calls.Return_Statements[static_cast<std::size_t>(calls.Depth)] = rt.Host.Program_Counter;
  calls.Subs.push_back(sub_entry);
  Name_Running_Sub(rt, sub_entry);
  rt.Host.Program_Counter = sub.Sub_Index;
}

bool Call_Sub(Runtime& rt, int sub_entry, const std::string& argument_text) {
  const Sub_Entry& sub = rt.Blocks.Sub_Table[static_cast<std::size_t>(sub_entry)];
  const std::vector<std::string> arguments = Split_Arguments(argument_text);
  const std::uint64_t epoch = rt.Fast.Epoch();
  if (static_cast<int>(arguments.size()) > sub.Parameter_Count) return false;
  if (static_cast<int>(arguments.size()) < sub.Parameter_Count) {
    return Report_Runtime_Error(rt, Error::Bad_Sub_Argument_Count);
  }
  // The nesting limit: deeper calls would only be runaway recursion.
  if (rt.Sub_Calls.Depth >= kMaxSubCallDepth)
    return Report_Structure_Error(rt, Structure_Error::Nesting_Too_Deep);
  for (int k = 1; k <= sub.Parameter_Count; ++k) {
    const std::string& argument = arguments[static_cast<std::size_t>(k - 1)];
    const int entry = Find_Variable(rt, sub.Parameter_Names[static_cast<std::size_t>(k)]);
    if (entry == 0) continue;  // freed by the program: nothing to store into
    Variable_Entry& parameter = Variable_At(rt, entry);
    if (sub.Parameter_Kinds[static_cast<std::size_t>(k)] == kStringScalar) {
      std::string value = Evaluate_String(rt, argument);
      if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_Arithmetic);
      Store_String(Variable_At(rt, entry), std::move(value));
    } else {
      const double value = Evaluate_Numeric(rt, argument);
      if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_Arithmetic);
      Store_Number(parameter, value);
    }
  }
  // A statement with "=" is tried as an assignment first, which may take it
  // another time: only plain calls are taught, while the names found before
  // are still what they were.
  if (rt.Host.Current_Statement.find('=') == std::string::npos && rt.Fast.Epoch() == epoch) {
    rt.Fast.Learn_Sub_Call(rt, sub_entry, arguments);
  }
  Enter_Sub(rt, sub_entry);
  return true;
}

// END_SUB and EXIT_SUB: the locals go, the parameters keep their last values.
void Leave_Sub(Runtime& rt) {
  Sub_Call_Stack& calls = rt.Sub_Calls;
  if (calls.Depth == 0) return void(Report_Runtime_Error(rt, Error::End_Sub_Without_Call));
  const Sub_Entry& sub = rt.Blocks.Sub_Table[static_cast<std::size_t>(rt.Sub.Sub_Table_Index)];
  const auto is_parameter = [&](const std::string& name) {
    for (int k = 1; k <= sub.Parameter_Count; ++k) {
      if (sub.Parameter_Names[static_cast<std::size_t>(k)] == name) return true;
    }
    return false;
  };
  const bool none_left = calls.No_Locals_Sub == rt.Sub.Sub_Table_Index &&
                         calls.No_Locals_Generation == rt.Variables.Generation;
  if (!none_left) {
    const std::string prefix = rt.Sub.Name + "!";
    // The SUB's names less its parameters (declared before the run) are
    // its locals, made while it ran, mostly last: looked for from the end,
    // no further than they go.
    int left = Sub_Entry_Count(rt, rt.Sub.Name);
    for (int k = 1; k <= sub.Parameter_Count; ++k) {
      if (rt.Variables.Index_By_Name.count(sub.Parameter_Names[static_cast<std::size_t>(k)]) != 0) {
        --left;
      }
    }
    for (int entry = rt.Variables.Next_Free - 1; entry >= 1 && left > 0; --entry) {
      const std::string& name = Variable_At(rt, entry).Name;
      // The "!" that only locals have is looked at first: most names are not.
      if (name.size() <= prefix.size() || name[prefix.size() - 1] != '!') continue;
      if (!Starts_With(name, prefix) || is_parameter(name)) continue;
      --left;
      Delete_Variable(rt, entry);
    }
    calls.No_Locals_Sub = rt.Sub.Sub_Table_Index;
    calls.No_Locals_Generation = rt.Variables.Generation;
  }
  rt.Host.Program_Counter = calls.Return_Statements[static_cast<std::size_t>(calls.Depth)];
  --calls.Depth;
  calls.Subs.pop_back();
  if (calls.Depth == 0) {
    rt.Sub.Running = false;
    rt.Sub.Sub_Table_Index = 0;
    return;
  }
  Name_Running_Sub(rt, calls.Subs.back());
}

namespace {

void End_Sub(Runtime& rt) {
  rt.Fast.Learn_End_Sub(rt);
  Leave_Sub(rt);
}

constexpr Statement_Binding kBindings[] = {
    {"END_SUB", End_Sub},
};

}  // namespace

Statement_Family Sub_Statements() {
  return {"subs", kBindings};
}

}  // namespace mvx

// SUB calls (a statement "NAME(arguments)"), END_SUB and EXIT_SUB.
#include <array>
#include <cstdint>

#include "host/Runtime.h"
#include "interpreter/ParameterSplit.h"
#include "interpreter/StatementFamilies.h"
#include "values/Evaluator.h"
#include "values/ExpressionPlans.h"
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

void Enter_Sub(Runtime& rt, int sub_entry) {
  const Sub_Entry& sub = rt.Blocks.Sub_Table[static_cast<std::size_t>(sub_entry)];
  Sub_Call_Stack& calls = rt.Sub_Calls;
  ++calls.Depth;
  if (calls.Return_Statements.size() <= static_cast<std::size_t>(calls.Depth)) {
    calls.Return_Statements.resize(static_cast<std::size_t>(calls.Depth) + 1);
  }
  calls.Return_Statements[static_cast<std::size_t>(calls.Depth)] = rt.Host.Program_Counter;
  calls.Names.push_back(sub.Name);
  rt.Sub.Running = true;
  rt.Sub.Name = sub.Name;
  rt.Sub.Sub_Table_Index = sub_entry;
  rt.Host.Program_Counter = sub.Sub_Index;
}

// What a SUB call found at a place of the statement list: the statement as
// written, the parameters' entries and the plans of the arguments, so that
// the call runs again without being read. Good while the variable table
// keeps its shape, the same SUB (or none) runs and the plans are kept.
struct Known_Call {
  std::string Own_Text;
  std::uint64_t List_Generation = 0;
  Variable_Stamp Variables;
  std::uint64_t Plan_Generation = 0;
  int Sub_Entry = 0;
  struct Parameter {
    int Entry = 0;  // 0: freed, its argument is not evaluated
    bool Text = false;
    const Compiled_Expression* Plan = nullptr;
  };
  std::vector<Parameter> Parameters;
};

constexpr std::size_t kMostKnownParameters = 8;

// At namespace scope: looked at for every statement, without a guard.
std::vector<Known_Call> g_known_calls;

std::vector<Known_Call>& Known_Calls() {
  return g_known_calls;
}

// Kept only when the arguments can be evaluated before any is stored: no
// argument reads a parameter (a recursive call passing one on would see
// the new value of an earlier one).
void Remember_Call(Runtime& rt, const Variable_Stamp& stamp, int sub_entry,
                   const std::vector<std::string>& arguments) {
  const Sub_Entry& sub = rt.Blocks.Sub_Table[static_cast<std::size_t>(sub_entry)];
  Known_Call call{{}, 0, stamp, rt.Evaluator.Plan_Generation, sub_entry, {}};
  if (arguments.size() > kMostKnownParameters) return;
  for (int k = 1; k <= sub.Parameter_Count; ++k) {
    Known_Call::Parameter p;
    p.Entry = Find_Variable(rt, sub.Parameter_Names[static_cast<std::size_t>(k)]);
    p.Text = sub.Parameter_Kinds[static_cast<std::size_t>(k)] == kStringScalar;
    if (p.Entry != 0) {
      const std::string& argument = arguments[static_cast<std::size_t>(k - 1)];
      p.Plan = Value_Plan(rt, argument, p.Text);
      if (p.Plan == nullptr) return;
    }
    call.Parameters.push_back(p);
  }
  for (const Known_Call::Parameter& p : call.Parameters) {
    if (p.Plan == nullptr) continue;
    for (const Known_Call::Parameter& q : call.Parameters) {
      if (q.Entry == 0) continue;
      for (const int entry : p.Plan->Entries) {
        if (entry == q.Entry) return;
      }
    }
  }
  rt.Host.Keep_Known(Known_Calls(), std::move(call), Known_Family::Sub_Call);
}

}  // namespace

bool Run_Known_Sub_Call(Runtime& rt, bool by_place) {
  const Known_Call* known = rt.Host.Known_Here(Known_Calls(), by_place);
  if (known == nullptr) return false;
  const Known_Call& k = *known;
  if (k.Sub_Entry == 0 || k.Plan_Generation != rt.Evaluator.Plan_Generation ||
      !k.Variables.Matches(rt.Variables, rt.Sub) || rt.Sub_Calls.Depth >= kMaxSubCallDepth) {
    return false;
  }
  // Kept from call to call: the texts' room is reused.
  static std::array<double, kMostKnownParameters> numbers;
  static std::array<std::string, kMostKnownParameters> texts;
  for (std::size_t i = 0; i < k.Parameters.size(); ++i) {
    const Known_Call::Parameter& p = k.Parameters[i];
    if (p.Entry == 0) continue;
    if (p.Text ? !Replay_Text(rt, *p.Plan, texts[i]) : !Replay_Numeric(rt, *p.Plan, numbers[i])) {
      return false;
    }
  }
  for (std::size_t i = 0; i < k.Parameters.size(); ++i) {
    const Known_Call::Parameter& p = k.Parameters[i];
    if (p.Entry == 0) continue;
    Variable_Entry& parameter = Variable_At(rt, p.Entry);
    if (p.Text) {
      Store_Replayed_Text(parameter.String_Value, texts[i]);
    } else {
      Store_Number(parameter, numbers[i]);
    }
  }
  // What reading the statement would have left.
  rt.Errors.Reported_In_Evaluation = false;
  Enter_Sub(rt, k.Sub_Entry);
  return true;
}

bool Call_Sub(Runtime& rt, int sub_entry, const std::string& argument_text) {
  const Sub_Entry& sub = rt.Blocks.Sub_Table[static_cast<std::size_t>(sub_entry)];
  const std::vector<std::string> arguments = Split_Arguments(argument_text);
  const Variable_Stamp stamp = Variable_Stamp::Of(rt.Variables, rt.Sub);
  if (static_cast<int>(arguments.size()) > sub.Parameter_Count) return false;
  if (static_cast<int>(arguments.size()) < sub.Parameter_Count) {
    return Report_Runtime_Error(rt, 156);
  }
  // The nesting limit: deeper calls would only be runaway recursion.
  if (rt.Sub_Calls.Depth >= kMaxSubCallDepth) return Report_Structure_Error(rt, 27);
  for (int k = 1; k <= sub.Parameter_Count; ++k) {
    const std::string& argument = arguments[static_cast<std::size_t>(k - 1)];
    const int entry = Find_Variable(rt, sub.Parameter_Names[static_cast<std::size_t>(k)]);
    if (entry == 0) continue;  // freed by the program: nothing to store into
    Variable_Entry& parameter = Variable_At(rt, entry);
    if (sub.Parameter_Kinds[static_cast<std::size_t>(k)] == kStringScalar) {
      std::string value = Evaluate_String(rt, argument);
      if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, 29);
      Store_String(Variable_At(rt, entry), std::move(value));
    } else {
      const double value = Evaluate_Numeric(rt, argument);
      if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, 29);
      Store_Number(parameter, value);
    }
  }
  // A statement with "=" is tried as an assignment first, which may take it
  // another time: only plain calls are remembered.
  if (rt.Evaluator.Fast_Path && rt.Host.Current_Statement.find('=') == std::string::npos &&
      stamp.Matches(rt.Variables, rt.Sub)) {
    Remember_Call(rt, stamp, sub_entry, arguments);
  }
  Enter_Sub(rt, sub_entry);
  return true;
}

namespace {

// The places of this statement list where END_SUB was read: the text there
// and the list's generation.
struct Known_End {
  std::string Own_Text;
  std::uint64_t List_Generation = 0;
};

std::vector<Known_End> g_known_ends;

std::vector<Known_End>& Known_Ends() {
  return g_known_ends;
}

// END_SUB and EXIT_SUB: the locals go, the parameters keep their last values.
void Leave_Sub(Runtime& rt) {
  Sub_Call_Stack& calls = rt.Sub_Calls;
  if (calls.Depth == 0) return void(Report_Runtime_Error(rt, 152));
  const Sub_Entry& sub = rt.Blocks.Sub_Table[static_cast<std::size_t>(rt.Sub.Sub_Table_Index)];
  const std::string prefix = rt.Sub.Name + "!";
  const auto is_parameter = [&](const std::string& name) {
    for (int k = 1; k <= sub.Parameter_Count; ++k) {
      if (sub.Parameter_Names[static_cast<std::size_t>(k)] == name) return true;
    }
    return false;
  };
  const bool none_left = calls.No_Locals_Sub == rt.Sub.Sub_Table_Index &&
                         calls.No_Locals_Generation == rt.Variables.Generation;
  if (!none_left) {
    for (int entry = rt.Variables.Next_Free - 1; entry >= 1; --entry) {
      const std::string& name = Variable_At(rt, entry).Name;
      // The "!" that only locals have is looked at first: most names are not.
      if (name.size() <= prefix.size() || name[prefix.size() - 1] != '!') continue;
      if (Starts_With(name, prefix) && !is_parameter(name)) Delete_Variable(rt, entry);
    }
    calls.No_Locals_Sub = rt.Sub.Sub_Table_Index;
    calls.No_Locals_Generation = rt.Variables.Generation;
  }
  rt.Host.Program_Counter = calls.Return_Statements[static_cast<std::size_t>(calls.Depth)];
  --calls.Depth;
  calls.Names.pop_back();
  if (calls.Depth == 0) {
    rt.Sub = Sub_Context{};
    return;
  }
  rt.Sub.Name = calls.Names.back();
  for (int k = 1; k <= rt.Blocks.Sub_Count; ++k) {
    if (rt.Blocks.Sub_Table[static_cast<std::size_t>(k)].Name == rt.Sub.Name) {
      rt.Sub.Sub_Table_Index = k;
      break;
    }
  }
}

void End_Sub(Runtime& rt) {
  if (rt.Evaluator.Fast_Path) rt.Host.Keep_Known(Known_Ends(), Known_End{}, Known_Family::End_Sub);
  Leave_Sub(rt);
}

constexpr Statement_Binding kBindings[] = {
    {"END_SUB", End_Sub},
};

}  // namespace

bool Run_Known_End_Sub(Runtime& rt, bool by_place) {
  if (rt.Host.Known_Here(Known_Ends(), by_place) == nullptr) return false;
  rt.Errors.Reported_In_Evaluation = false;  // what reading the statement would have left
  Leave_Sub(rt);
  return true;
}

Statement_Family Sub_Statements() {
  return {"subs", kBindings};
}

}  // namespace mvx

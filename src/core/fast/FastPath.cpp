#include "fast/FastPath.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "fast/Forms.h"
#include "fast/Plans.h"
#include "host/RunLoop.h"
#include "interpreter/StatementActions.h"
#include "interpreter/StatementDispatch.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"
#include "values/Text.h"
#include "values/TextLimits.h"

namespace mvx {

namespace {

// Text assignments put their answer here and take the variable's old
// storage in exchange, so that a loop reuses one room.
std::string g_replaced_text;

// A SUB call keeps at most this many parameters in its form.
constexpr std::size_t kMostFormParameters = 8;

std::size_t Place(const Runtime& rt) {
  return static_cast<std::size_t>(std::max(rt.Host.Program_Counter, 0));
}

// A form for the statement just read at the program counter, when that
// statement is its place's own text (not the statement after THEN, nor one
// a handler put in its place); null otherwise.
std::optional<Statement_Form> New_Form(Runtime& rt, Form_Kind kind) {
  const HostState& host = rt.Host;
  const std::size_t place = Place(rt);
  if (!rt.Fast.On() || place >= host.Statement_List.size() ||
      host.Statement_List[place] != host.Statement_Own_Case) {
    return std::nullopt;
  }
  Statement_Form form;
  form.Kind = kind;
  form.Epoch = rt.Fast.Epoch();
  form.Scope = Current_Scope(rt);
  form.Own_Text = host.Statement_Own_Case;
  return form;
}

void Keep(Runtime& rt, Statement_Form&& form) {
  ++rt.Fast.Tables().Kept;
  auto& forms = rt.Fast.Tables().Forms;
  const std::size_t place = Place(rt);
  if (place >= forms.size()) forms.resize(place + 1);
  forms[place] = std::move(form);
}

// The plan the rules have written for an expression, as a form's own copy.
bool Add_Plan(Runtime& rt, Statement_Form& form, Plan_Kind kind, std::string_view text) {
  const Compiled_Expression* plan =
      Kept_Plan(rt, kind, kind == Plan_Kind::Numeric ? Trim_View(text) : text);
  if (plan == nullptr) return false;
  form.Expressions.push_back({true, *plan, {}});
  return true;
}

// A condition: its plan, or its text until the rules write one.
void Add_Condition(Runtime& rt, Statement_Form& form, std::string_view text) {
  if (!Add_Plan(rt, form, Plan_Kind::Logical, text)) form.Expressions.emplace_back();
  form.Expressions.back().Text = std::string(text);
}

// A condition of a form: replayed, else evaluated by the rules (which give
// its failure), the plan then taken once they have written it.
[[gnu::noinline]] bool Condition_By_Rules(Runtime& rt, Form_Expression& e) {
  const bool value = Evaluate_Logical(rt, e.Text);
  if (!e.Planned) {
    if (const Compiled_Expression* plan = Kept_Plan(rt, Plan_Kind::Logical, e.Text)) {
      e.Plan = *plan;
      e.Planned = true;
    }
  }
  return value;
}
// Its common case inline: the rules' frame is not set up for every turn.
inline bool Condition(Runtime& rt, Form_Expression& e) {
  bool value = false;
  if (e.Planned && Replay_Logical(rt, e.Plan, value)) return value;
  return Condition_By_Rules(rt, e);
}

// An index as its plan gives it, an integer variable's read here.
[[gnu::always_inline]] inline bool Index_Value(Runtime& rt, const Compiled_Expression& plan,
                                               long long& index) {
  if (const Variable_Entry* v = Lone_Integer(plan)) {
    index = v->Integer_Value;
    // What a successful replay leaves.
    rt.Errors.Evaluation_Error = false;
    rt.Errors.Evaluation_Message.clear();
    return true;
  }
  double value = 0;
  if (!Replay_Numeric(rt, plan, value)) return false;
  index = Index_From_Real(value);
  return true;
}

// The commonest statement, a number into a scalar, on its own path.
[[gnu::always_inline]] inline bool Run_Number_Assignment(Runtime& rt, const Statement_Form& f) {
  if (!Replay_Into(rt, f.Expressions[0].Plan, Variable_At(rt, f.Entry))) return false;
  rt.Errors.Reported_In_Evaluation = false;
  return true;
}

// V$ = V$ + more as V$'s text grown in place: appending costs the length
// of what is appended, not of the whole text. False, V$ unchanged, where
// the answer is not simply the two texts joined (V$ reads without the
// quotes around it, the whole answer would lose its own) or too long: the
// whole expression is replayed then.
bool Run_Append(Runtime& rt, const Statement_Form& f, std::string& text) {
  static std::string more;
  const auto quoted = [](char first, char last) { return first == '"' && last == '"'; };
  if (text.size() >= 2 && quoted(text.front(), text.back())) return false;
  if (!Replay_Text_Part(rt, f.Expressions[1].Plan, more)) return false;
  const std::size_t size = text.size() + more.size();
  if (size > kMaxTextLength) return false;
  if (size > 2 && quoted(text.empty() ? more.front() : text.front(),
                         more.empty() ? text.back() : more.back())) {
    return false;
  }
  text += more;
  if (more.capacity() > kKeptTextRoom) std::string().swap(more);
  return true;
}

// A text into a scalar or an element, or a number into an element.
[[gnu::noinline]] bool Run_Assignment(Runtime& rt, Statement_Form& f) {
  Variable_Entry& v = Variable_At(rt, f.Entry);
  // The indexes first, as reading the statement evaluates them; one out of
  // range is left to the reading, which reports it.
  long long i = 0, j = 0;
  if (f.Kind == Form_Kind::Element_Assignment) {
    if (!Index_Value(rt, f.Expressions[1].Plan, i)) return false;
    if (f.Expressions.size() > 2) {
      if (!Index_Value(rt, f.Expressions[2].Plan, j)) return false;
      if (!Check_Index(v, i, j)) return false;
    } else if (!Check_Index(v, i)) {
      return false;
    }
  }
  const bool element = f.Kind == Form_Kind::Element_Assignment;
  if (f.Text && !element) {
    if (!(f.Appends && Run_Append(rt, f, v.String_Value)) &&
        !Replay_Text_Into(rt, f.Expressions[0].Plan, v.String_Value)) {
      return false;
    }
    rt.Errors.Reported_In_Evaluation = false;  // what reading the statement would have left
    return true;
  }
  if (f.Text) {
    std::string& text = g_replaced_text;
    if (!Replay_Text(rt, f.Expressions[0].Plan, text)) return false;
    // Too long: reading the statement reports it.
    if (text.size() > kMaxTextLength) return false;
    rt.Errors.Reported_In_Evaluation = false;
    Store_String_Element(v, static_cast<int>(i), static_cast<int>(j), std::move(text));
    return true;
  }
  // A number into an element (into a scalar: Run_Number_Assignment).
  if (!Replay_Into_Element(rt, f.Expressions[0].Plan, v, static_cast<int>(i),
                           static_cast<int>(j))) {
    return false;
  }
  rt.Errors.Reported_In_Evaluation = false;
  return true;
}

// FOR as its handler runs it: the start into the variable (the end and the
// step may read it), then the loop's end and step into its entry. When the
// end or the step leaves the path, the variable gets its value back, so
// that reading the statement starts from what it found.
[[gnu::noinline]] bool Run_For(Runtime& rt, const Statement_Form& f) {
  Variable_Entry& v = Variable_At(rt, f.Entry);
  const std::int32_t integer_before = v.Integer_Value;
  const double real_before = v.Real_Value;
  const std::uint64_t fixed_before = v.Fixed_Real;
  if (!Replay_Into(rt, f.Expressions[0].Plan, v)) return false;
  double end = 0, step = 0;
  if (!Replay_Numeric(rt, f.Expressions[1].Plan, end) ||
      !Replay_Numeric(rt, f.Expressions[2].Plan, step)) {
    v.Integer_Value = integer_before;
    v.Real_Value = real_before;
    v.Fixed_Real = fixed_before;
    return false;
  }
  rt.Blocks.For_Table[static_cast<std::size_t>(f.Target)].Begin(
      v.Kind, end, step, f.Entry, Variable_Stamp::Of(rt.Variables, rt.Sub));
  rt.Errors.Reported_In_Evaluation = false;
  return true;
}

// A form of this epoch and scope.
bool Is_Current(const Statement_Form& f, std::uint64_t epoch, int scope) {
  return f.Epoch == epoch && f.Scope == scope;
}
// One that runs straight through: an assignment, or a statement that does
// nothing. None can change the forms, the epoch or the scope, nor jump. A
// one-line IF may (the statement after THEN is read), which its turn checks
// after it.
bool Is_Straight(const Statement_Form& f, std::uint64_t epoch, int scope, bool one_line_if) {
  if (!Is_Current(f, epoch, scope)) return false;
  switch (f.Kind) {
    case Form_Kind::Number_Assignment:
    case Form_Kind::Assignment:
    case Form_Kind::Element_Assignment:
    case Form_Kind::Nothing:
      return true;
    case Form_Kind::If:
      return one_line_if;
    default:
      return false;
  }
}

// The places a loop's turn runs, first to last (not included), into body:
// straight forms and one-line IFs, a GOSUB to straight forms that end in
// RETURN as those forms (GOSUB and RETURN change nothing else when the
// return stack has room), and a SUB call with its SUB's straight forms and
// END_SUB. False when anything else is there.
[[gnu::noinline]] bool Straight_Body(Runtime& rt, std::size_t first, std::size_t last,
                                     std::vector<Statement_Form::Body_Step>& body) {
  body.clear();
  const std::vector<Statement_Form>& forms = rt.Fast.Tables().Forms;
  if (first > last || last > forms.size()) return false;
  const auto epoch = rt.Fast.Epoch();
  const int scope = Current_Scope(rt);
  for (std::size_t p = first; p < last; ++p) {
    const Statement_Form& f = forms[p];
    if (Is_Straight(f, epoch, scope, true)) {
      body.push_back({static_cast<int>(p), -1});
      continue;
    }
    if (f.Kind == Form_Kind::Sub_Call && Is_Current(f, epoch, scope) && f.Entry > 0 &&
        static_cast<std::size_t>(f.Entry) < rt.Blocks.Sub_Table.size()) {
      // A SUB call, the SUB's statements in its own scope, its END_SUB.
      body.push_back({static_cast<int>(p), -1});
      const int inner = f.Entry;
      std::size_t q =
          static_cast<std::size_t>(rt.Blocks.Sub_Table[static_cast<std::size_t>(inner)].Sub_Index) +
          1;
      for (; q < forms.size() && Is_Straight(forms[q], epoch, inner, false); ++q) {
        body.push_back({static_cast<int>(q), -1});
      }
      if (q >= forms.size() || forms[q].Kind != Form_Kind::End_Sub ||
          !Is_Current(forms[q], epoch, inner)) {
        return false;
      }
      body.push_back({static_cast<int>(q), -1});
      continue;
    }
    if (f.Kind != Form_Kind::Jump || f.Jump != Jump_Kind::Gosub || !Is_Current(f, epoch, scope) ||
        f.Target < 0) {
      return false;
    }
    // GOSUB goes on after its label.
    std::size_t q = static_cast<std::size_t>(f.Target) + 1;
    for (; q < forms.size() && Is_Straight(forms[q], epoch, scope, false); ++q) {
      body.push_back({static_cast<int>(q), static_cast<int>(p)});
    }
    if (q >= forms.size()) return false;
    const Statement_Form& back = forms[q];
    if (back.Kind != Form_Kind::Jump || back.Jump != Jump_Kind::Return ||
        !Is_Current(back, epoch, scope)) {
      return false;
    }
  }
  return true;
}

[[gnu::always_inline]] inline bool Run_Straight_Form(Runtime& rt, Statement_Form& f) {
  switch (f.Kind) {
    case Form_Kind::Number_Assignment:
      return Run_Number_Assignment(rt, f);
    case Form_Kind::Nothing:
      rt.Errors.Reported_In_Evaluation = false;
      return true;
    default:
      return Run_Assignment(rt, f);
  }
}

bool Run_If(Runtime& rt, Statement_Form& f);
bool Run_Sub_Call(Runtime& rt, const Statement_Form& f);
bool Run_Loop_Condition(Runtime& rt, std::size_t place);

// What a loop does after a turn's body: another turn, or an end (the loop
// statement done, the place where the loop leaves it; or the statement at
// the place to be read).
enum class Turn_End : std::uint8_t { Again, Done, Read };

// What the turns rely on, as they began: the run goes on, no form was kept,
// the epoch and the scope are the same, no trace runs (a TRACE_ON after THEN
// or in a handler must see the statements that follow).
class Turn_Ground {
 public:
  explicit Turn_Ground(Runtime& rt)
      : kept_(rt.Fast.Tables().Kept), epoch_(rt.Fast.Epoch()), scope_(Current_Scope(rt)) {}
  bool Changed(Runtime& rt) const {
    return rt.Host.Stopped_Flag || rt.Fast.Tables().Kept != kept_ || rt.Fast.Epoch() != epoch_ ||
           Current_Scope(rt) != scope_ || rt.Trace.Active;
  }

 private:
  std::uint64_t kept_;
  std::uint64_t epoch_;
  int scope_;
};

// After a turn, what go_on decides as Turn answers it: -1 for another turn,
// else Turn's answer (1 true, 0 false).
template <class Go_On>
[[gnu::always_inline]] inline int After_Turn(Go_On& go_on) {
  switch (go_on()) {
    case Turn_End::Done:
      return 1;
    case Turn_End::Read:
      return 0;
    default:
      return -1;
  }
}

// The turns themselves (see Run_Turns); a body with one-line IFs or SUB
// calls (Mixed) checks after each what it did. go_on decides after each
// turn.
template <bool Mixed, class Go_On>
bool Turn(Runtime& rt, const Statement_Form& f, Go_On go_on) {
  HostState& host = rt.Host;
  std::vector<Statement_Form>& forms = rt.Fast.Tables().Forms;
  const Turn_Ground ground(rt);
  if constexpr (!Mixed) {
    // A body of numbers into scalars turns as its chain, one replay a turn.
    if (!f.Chain.Plans.empty()) {
      for (;;) {
        std::size_t failed = 0;
        if (!Replay_Body(rt, f.Chain, failed)) {
          host.Program_Counter = f.Body[failed].Place;
          return false;
        }
        if (const int end = After_Turn(go_on); end >= 0) return end != 0;
      }
    }
  }
  for (;;) {
    for (const Statement_Form::Body_Step& step : f.Body) {
      Statement_Form& form = forms[static_cast<std::size_t>(step.Place)];
      if constexpr (Mixed) {
        switch (form.Kind) {
          case Form_Kind::If:
            // At its own place, as the statement after THEN may report, jump
            // or call; the turns end at anything but a plain run (the IF done).
            host.Program_Counter = step.Place;
            if (!Run_If(rt, form)) return false;
            if (host.Program_Counter != step.Place || ground.Changed(rt)) return true;
            continue;
          case Form_Kind::Sub_Call:
            // The call returns to its place.
            host.Program_Counter = step.Place;
            if (!Run_Sub_Call(rt, form)) return false;
            continue;
          case Form_Kind::End_Sub:
            rt.Errors.Reported_In_Evaluation = false;
            Leave_Sub(rt);
            if (ground.Changed(rt)) return true;
            continue;
          default:
            break;
        }
      }
      if (!Run_Straight_Form(rt, form)) {
        if (step.Gosub >= 0) {
          host.Program_Counter = step.Gosub;
          if (!Push_Return(rt)) return false;
        }
        host.Program_Counter = step.Place;
        return false;
      }
    }
    if (const int end = After_Turn(go_on); end >= 0) return end != 0;
  }
}

// Not yet known to stay out of turns: its body unchecked since a form was
// kept, or found straight.
bool May_Turn(Runtime& rt, const Statement_Form& f) {
  if (f.Body_Checked == rt.Fast.Tables().Kept + 1 && !f.Body_Straight) return false;
  // A statement hook (the debugger) and a trace see every statement: loops
  // turn only without them.
  return !Has_Statement_Hook() && !rt.Trace.Active;
}

// The chain of a straight body's statements (Statement_Form::Chain, empty
// before), when they are all numbers into scalars or statements that do
// nothing.
void Make_Chain(Runtime& rt, Statement_Form& f) {
  std::vector<std::pair<const Compiled_Expression*, Variable_Entry*>> statements;
  for (const Statement_Form::Body_Step& step : f.Body) {
    const Statement_Form& form = rt.Fast.Tables().Forms[static_cast<std::size_t>(step.Place)];
    if (step.Gosub >= 0) return;
    if (form.Kind == Form_Kind::Number_Assignment) {
      statements.emplace_back(&form.Expressions[0].Plan, &Variable_At(rt, form.Entry));
    } else if (form.Kind == Form_Kind::Nothing) {
      statements.emplace_back(nullptr, nullptr);
    } else {
      return;
    }
  }
  Make_Body_Program(f.Chain, statements);
}

// Whether a loop's body (first to last, not included) runs straight through,
// found again only when a form was kept since; whether it has IFs or calls.
bool Straight_Loop(Runtime& rt, Statement_Form& f, std::size_t first, std::size_t last) {
  const std::uint64_t kept = rt.Fast.Tables().Kept;
  if (f.Body_Checked != kept + 1) {
    f.Body_Straight = Straight_Body(rt, first, last, f.Body);
    f.Body_Mixed = std::any_of(f.Body.begin(), f.Body.end(), [&](const auto& step) {
      const Form_Kind kind = rt.Fast.Tables().Forms[static_cast<std::size_t>(step.Place)].Kind;
      return kind == Form_Kind::If || kind == Form_Kind::Sub_Call || kind == Form_Kind::End_Sub;
    });
    f.Chain.Plans.clear();
    if (f.Body_Straight && !f.Body_Mixed) Make_Chain(rt, f);
    f.Body_Checked = kept + 1;
  }
  // A GOSUB with no room left on the return stack reports it when read.
  return f.Body_Straight && rt.Stacks.Return_Count < kMaxNestedReturns;
}

// The turns of a loop whose body (first to place, the NEXT's) runs straight
// through, until the loop ends: no trip through the door per statement. A
// statement that leaves its form is then read at its place, the turns
// before it done (inside a GOSUB's statements, with the GOSUB's return on
// the stack; inside a SUB, the SUB entered). A body found not straight goes
// back to its FOR as NEXT does.
[[gnu::noinline]] bool Run_Turns(Runtime& rt, Statement_Form& f, const For_Entry& e,
                                 Variable_Entry& v, std::size_t first, std::size_t place) {
  HostState& host = rt.Host;
  if (!Straight_Loop(rt, f, first, place)) {
    host.Program_Counter = e.For_Index;
    return true;
  }
  const auto go_on = [&] {
    if (!host.Stopped_Flag && e.Step(v)) return Turn_End::Again;
    host.Program_Counter = static_cast<int>(place);
    return Turn_End::Done;
  };
  return f.Body_Mixed ? Turn<true>(rt, f, go_on) : Turn<false>(rt, f, go_on);
}

// WHILE (at place) whose condition held: when its body runs straight through
// up to its END_WHILE (which goes back to it), the loop turns here, its
// condition (and the window messages) taken after each turn as WHILE takes
// them; the turns end where anything else happens.
[[gnu::noinline]] bool Run_While_Turns(Runtime& rt, Statement_Form& f, std::size_t place) {
  HostState& host = rt.Host;
  const std::vector<Statement_Form>& forms = rt.Fast.Tables().Forms;
  const auto end = static_cast<std::size_t>(f.Target);
  if (end >= forms.size() || forms[end].Kind != Form_Kind::Jump ||
      forms[end].Jump != Jump_Kind::Goto || forms[end].Target != static_cast<int>(place) - 1 ||
      !Is_Current(forms[end], f.Epoch, f.Scope) || !Straight_Loop(rt, f, place + 1, end)) {
    return true;
  }
  const Turn_Ground ground(rt);
  const auto go_on = [&] {
    if (host.Stopped_Flag) return Turn_End::Done;
    host.Program_Counter = static_cast<int>(place);
    if (!Run_Loop_Condition(rt, place)) return Turn_End::Read;
    if (host.Program_Counter != static_cast<int>(place) || ground.Changed(rt)) {
      return Turn_End::Done;
    }
    return Turn_End::Again;
  };
  return f.Body_Mixed ? Turn<true>(rt, f, go_on) : Turn<false>(rt, f, go_on);
}

// The loop goes on with the variable its FOR found, when that FOR ran with
// the names of this epoch (its place fixes the variable's name).
[[gnu::noinline]] bool Run_Next(Runtime& rt, Statement_Form& f, std::size_t place) {
  const For_Entry& e = rt.Blocks.For_Table[static_cast<std::size_t>(f.Target)];
  if (e.Variable_Entry != f.Entry || !e.Variables.Matches(rt.Variables, rt.Sub)) return false;
  rt.Errors.Reported_In_Evaluation = false;
  Variable_Entry& v = Variable_At(rt, f.Entry);
  if (!e.Step(v)) return true;
  if (May_Turn(rt, f)) {
    return Run_Turns(rt, f, e, v, static_cast<std::size_t>(e.For_Index) + 1, place);
  }
  rt.Host.Program_Counter = e.For_Index;
  return true;
}

[[gnu::noinline]] bool Run_Loop_Condition(Runtime& rt, std::size_t place) {
  rt.Errors.Reported_In_Evaluation = false;
  const Loop_Messages messages(rt);
  if (rt.Host.Stopped_Flag) return true;
  // Handlers run by the messages may have kept forms: the table is read again.
  Statement_Form& f = rt.Fast.Tables().Forms[place];
  const int target = f.Target;
  const bool condition = Condition(rt, f.Expressions[0]);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_Logical);
  if (!condition) rt.Host.Program_Counter = target;
  return true;
}

// WHILE or UNTIL; a WHILE whose condition held may turn in Run_While_Turns.
[[gnu::noinline]] bool Run_Loop(Runtime& rt, std::size_t place) {
  if (!Run_Loop_Condition(rt, place)) return false;
  if (rt.Host.Program_Counter != static_cast<int>(place) || rt.Host.Stopped_Flag) return true;
  // Read again: the messages may have kept forms.
  Statement_Form& f = rt.Fast.Tables().Forms[place];
  if (f.Target <= static_cast<int>(place) || !May_Turn(rt, f)) {
    return true;  // UNTIL, or a body known not to run straight through
  }
  return Run_While_Turns(rt, f, place);
}

[[gnu::noinline]] bool Run_Jump(Runtime& rt, const Statement_Form& f) {
  rt.Errors.Reported_In_Evaluation = false;
  switch (f.Jump) {
    case Jump_Kind::Goto:
      rt.Host.Program_Counter = f.Target;
      break;
    case Jump_Kind::Gosub:
      if (rt.Stacks.Push_In_Room(rt.Host.Program_Counter, rt.Capacities.Return_Stack) ||
          Push_Return(rt)) {
        rt.Host.Program_Counter = f.Target;
      }
      break;
    case Jump_Kind::Return:
      if (!rt.Stacks.Pop(rt.Host.Program_Counter)) Return_From_Gosub(rt);
      break;
  }
  return true;
}

[[gnu::noinline]] bool Run_Sub_Call(Runtime& rt, const Statement_Form& f) {
  if (rt.Sub_Calls.Depth >= kMaxSubCallDepth) return false;
  // Kept from call to call: the texts' room is reused.
  static std::array<double, kMostFormParameters> numbers;
  static std::array<std::string, kMostFormParameters> texts;
  for (std::size_t i = 0; i < f.Parameters.size(); ++i) {
    const Statement_Form::Parameter& p = f.Parameters[i];
    if (p.Entry == 0) continue;
    const Compiled_Expression& plan = f.Expressions[i].Plan;
    if (p.Text ? !Replay_Text(rt, plan, texts[i]) : !Replay_Numeric(rt, plan, numbers[i])) {
      return false;
    }
  }
  for (std::size_t i = 0; i < f.Parameters.size(); ++i) {
    const Statement_Form::Parameter& p = f.Parameters[i];
    if (p.Entry == 0) continue;
    Variable_Entry& parameter = Variable_At(rt, p.Entry);
    if (p.Text) {
      Store_Replayed_Text(parameter.String_Value, texts[i]);
    } else {
      Store_Number(parameter, numbers[i]);
    }
  }
  rt.Errors.Reported_In_Evaluation = false;
  Enter_Sub(rt, f.Entry);
  return true;
}

[[gnu::noinline]] bool Run_If(Runtime& rt, Statement_Form& f) {
  rt.Errors.Reported_In_Evaluation = false;
  const bool condition = Condition(rt, f.Expressions[0]);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_Logical);
  if (!condition) return true;
  // The statement after THEN runs at once, once, as the run loop runs it
  // after a read IF (a statement that asks to run another is not obeyed).
  HostState& host = rt.Host;
  host.Current_Statement = f.Then;
  host.Reexecute_Flag = false;
  Execute_Statement(rt);
  host.Reexecute_Flag = false;
  return true;
}

[[gnu::noinline]] bool Run_Block_If(Runtime& rt, Statement_Form& f) {
  rt.Errors.Reported_In_Evaluation = false;
  const bool condition = Condition(rt, f.Expressions[0]);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_Logical);
  if (!condition) rt.Host.Program_Counter = f.Target;
  return true;
}

[[gnu::noinline]] bool Run_Select(Runtime& rt, const Statement_Form& f) {
  double value = 0;
  if (!Replay_Numeric(rt, f.Expressions[0].Plan, value)) return false;
  const std::pair<int, int> key{Integer_From_Real(value), 0};
  const auto found =
      std::lower_bound(f.Cases.begin(), f.Cases.end(), key,
                       [](const auto& a, const auto& b) { return a.first < b.first; });
  rt.Host.Program_Counter =
      found != f.Cases.end() && found->first == key.first ? found->second : f.Target;
  rt.Errors.Reported_In_Evaluation = false;
  return true;
}

[[gnu::always_inline]] inline bool Run_Form(Runtime& rt, Statement_Form& f, std::size_t place) {
  switch (f.Kind) {
    case Form_Kind::Number_Assignment:
      return Run_Number_Assignment(rt, f);
    case Form_Kind::Assignment:
    case Form_Kind::Element_Assignment:
      return Run_Assignment(rt, f);
    case Form_Kind::For:
      return Run_For(rt, f);
    case Form_Kind::Next:
      return Run_Next(rt, f, place);
    case Form_Kind::Loop_Condition:
      return Run_Loop(rt, place);
    case Form_Kind::Jump:
      return Run_Jump(rt, f);
    case Form_Kind::Sub_Call:
      return Run_Sub_Call(rt, f);
    case Form_Kind::End_Sub:
      rt.Errors.Reported_In_Evaluation = false;
      Leave_Sub(rt);
      return true;
    case Form_Kind::If:
      return Run_If(rt, f);
    case Form_Kind::Block_If:
      return Run_Block_If(rt, f);
    case Form_Kind::Select:
      return Run_Select(rt, f);
    case Form_Kind::Nothing:
      rt.Errors.Reported_In_Evaluation = false;
      return true;
    case Form_Kind::None:
      break;
  }
  return false;
}

}  // namespace

Fast_Path::Fast_Path() : tables_(std::make_unique<Fast_Tables>()) {}
Fast_Path::~Fast_Path() = default;

void Fast_Path::Start(bool on) {
  on_ = on;
  *tables_ = Fast_Tables{};
  Invalidate();
}

bool Fast_Path::Run_Forms(Runtime& rt) {
  HostState& host = rt.Host;
  for (;;) {
    // Read again for each statement: a form may change the table, the
    // epoch or the scope.
    std::vector<Statement_Form>& forms = tables_->Forms;
    const std::size_t place = Place(rt);
    // In bytes: the number of forms would cost a division.
    const auto bytes =
        static_cast<std::size_t>(reinterpret_cast<const char*>(std::to_address(forms.end())) -
                                 reinterpret_cast<const char*>(forms.data()));
    if (place * sizeof(Statement_Form) >= bytes) return false;
    Statement_Form& f = forms[place];
    if (f.Epoch != epoch_ || f.Scope != Current_Scope(rt) || !Run_Form(rt, f, place)) return false;
    if (host.Stopped_Flag || !host.Advance()) return true;
    // A trace started (after THEN, in a handler): each statement is read from now on.
    if (rt.Trace.Active) return false;
  }
}

bool Fast_Path::Run_Loaded(Runtime& rt) {
  const std::size_t place = Place(rt);
  auto& forms = tables_->Forms;
  if (!on_ || place >= forms.size() || forms[place].Own_Text != rt.Host.Current_Statement) {
    return false;
  }
  Statement_Form& f = forms[place];
  return f.Epoch == epoch_ && f.Scope == Current_Scope(rt) && Run_Form(rt, f, place);
}

namespace {

// V$ = V$ + more, where more alone is a text: the joins around it are then
// all joins of texts (a text joined with a number is an error), which group
// either way, so V$ + more is V$'s text with more's appended. more is part
// of an expression with a plan, which calls no function with effects: the
// rules evaluate it here to write its plan (they write one the second time).
void Learn_Append(Runtime& rt, Statement_Form& form, std::string_view expression) {
  const Compiled_Expression& whole = form.Expressions[0].Plan;
  if (!whole.Registers || whole.Result_Letter != 'T') return;
  const std::string& name = Variable_At(rt, form.Entry).Name;
  std::string_view e = Trim_View(expression);
  if (e.size() <= name.size() || Upper_Case(std::string(e.substr(0, name.size()))) != name) return;
  e = Trim_View(e.substr(name.size()));
  if (e.size() < 2 || e.front() != '+') return;
  const std::string_view more = e.substr(1);
  const bool failed_before = rt.Errors.Evaluation_Error;
  const std::string message_before = rt.Errors.Evaluation_Message;
  const Compiled_Expression* plan = Kept_Plan(rt, Plan_Kind::Text, more);
  for (int k = 0; k < 2 && plan == nullptr; ++k) {
    (void)Evaluate_String(rt, more);
    plan = Kept_Plan(rt, Plan_Kind::Text, more);
  }
  rt.Errors.Evaluation_Error = failed_before;
  rt.Errors.Evaluation_Message = message_before;
  if (plan == nullptr || !plan->Registers || plan->Result_Letter != 'T') return;
  form.Expressions.push_back({true, *plan, {}});
  form.Appends = true;
}

}  // namespace

void Fast_Path::Learn_Assignment(Runtime& rt, int entry, std::string_view expression, bool text) {
  auto form = New_Form(rt, text ? Form_Kind::Assignment : Form_Kind::Number_Assignment);
  if (!form || !Add_Plan(rt, *form, text ? Plan_Kind::Text : Plan_Kind::Numeric, expression)) {
    return;
  }
  form->Entry = entry;
  form->Text = text;
  if (text) Learn_Append(rt, *form, expression);
  Keep(rt, std::move(*form));
}

void Fast_Path::Learn_Element_Assignment(Runtime& rt, int entry,
                                         std::span<const std::string_view> indexes,
                                         std::string_view expression, bool text) {
  auto form = New_Form(rt, Form_Kind::Element_Assignment);
  if (!form || !Add_Plan(rt, *form, text ? Plan_Kind::Text : Plan_Kind::Numeric, expression)) {
    return;
  }
  for (const std::string_view index : indexes) {
    if (!Add_Plan(rt, *form, Plan_Kind::Numeric, index)) return;
  }
  form->Entry = entry;
  form->Text = text;
  Keep(rt, std::move(*form));
}

void Fast_Path::Learn_Next(Runtime& rt, int block, int variable) {
  auto form = New_Form(rt, Form_Kind::Next);
  if (!form) return;
  form->Entry = variable;
  form->Target = block;
  Keep(rt, std::move(*form));
}

void Fast_Path::Learn_For(Runtime& rt, int block, int variable, std::string_view start,
                          std::string_view end, std::string_view step) {
  auto form = New_Form(rt, Form_Kind::For);
  if (!form || !Add_Plan(rt, *form, Plan_Kind::Numeric, start) ||
      !Add_Plan(rt, *form, Plan_Kind::Numeric, end) ||
      !Add_Plan(rt, *form, Plan_Kind::Numeric, step)) {
    return;
  }
  form->Entry = variable;
  form->Target = block;
  Keep(rt, std::move(*form));
}

void Fast_Path::Learn_Loop_Condition(Runtime& rt, int false_target, std::string_view condition) {
  auto form = New_Form(rt, Form_Kind::Loop_Condition);
  if (!form) return;
  form->Target = false_target;
  Add_Condition(rt, *form, condition);
  Keep(rt, std::move(*form));
}

void Fast_Path::Learn_Jump(Runtime& rt, Jump_Kind kind, int label) {
  auto form = New_Form(rt, Form_Kind::Jump);
  if (!form) return;
  form->Jump = kind;
  form->Target = label;
  Keep(rt, std::move(*form));
}

// Kept only when the arguments can be evaluated before any is stored: no
// argument reads a parameter (a recursive call passing one on would see the
// new value of an earlier one).
void Fast_Path::Learn_Sub_Call(Runtime& rt, int sub_entry,
                               const std::vector<std::string>& arguments) {
  auto form = New_Form(rt, Form_Kind::Sub_Call);
  if (!form || arguments.size() > kMostFormParameters) return;
  const Sub_Entry& sub = rt.Blocks.Sub_Table[static_cast<std::size_t>(sub_entry)];
  for (int k = 1; k <= sub.Parameter_Count; ++k) {
    Statement_Form::Parameter p;
    p.Entry = Find_Variable(rt, sub.Parameter_Names[static_cast<std::size_t>(k)]);
    p.Text = sub.Parameter_Kinds[static_cast<std::size_t>(k)] == kStringScalar;
    const std::string& argument = arguments[static_cast<std::size_t>(k - 1)];
    if (p.Entry == 0) {
      form->Expressions.emplace_back();
    } else if (!Add_Plan(rt, *form, p.Text ? Plan_Kind::Text : Plan_Kind::Numeric, argument)) {
      return;
    }
    form->Parameters.push_back(p);
  }
  for (const Form_Expression& e : form->Expressions) {
    if (!e.Planned) continue;
    for (const Statement_Form::Parameter& q : form->Parameters) {
      if (q.Entry == 0) continue;
      if (std::find(e.Plan.Entries.begin(), e.Plan.Entries.end(), q.Entry) != e.Plan.Entries.end())
        return;
    }
  }
  form->Entry = sub_entry;
  Keep(rt, std::move(*form));
}

void Fast_Path::Learn_End_Sub(Runtime& rt) {
  if (auto form = New_Form(rt, Form_Kind::End_Sub)) Keep(rt, std::move(*form));
}

void Fast_Path::Learn_If(Runtime& rt, std::string_view condition, std::string_view then) {
  auto form = New_Form(rt, Form_Kind::If);
  if (!form) return;
  Add_Condition(rt, *form, condition);
  form->Then = std::string(then);
  Keep(rt, std::move(*form));
}

void Fast_Path::Learn_Block_If(Runtime& rt, int false_target, std::string_view condition) {
  auto form = New_Form(rt, Form_Kind::Block_If);
  if (!form) return;
  form->Target = false_target;
  Add_Condition(rt, *form, condition);
  Keep(rt, std::move(*form));
}

void Fast_Path::Learn_Select(Runtime& rt, int block, std::string_view value) {
  auto form = New_Form(rt, Form_Kind::Select);
  if (!form || !Add_Plan(rt, *form, Plan_Kind::Numeric, value)) return;
  const Select_Entry& e = rt.Blocks.Select_Table[static_cast<std::size_t>(block)];
  for (int c = 1; c <= e.Case_Count; ++c) {
    form->Cases.emplace_back(e.Case_Value[static_cast<std::size_t>(c)],
                             e.Case_Index[static_cast<std::size_t>(c)]);
  }
  // The structure pass refused a value given twice: the order is strict.
  std::sort(form->Cases.begin(), form->Cases.end());
  form->Target = e.End_Select_Index;
  Keep(rt, std::move(*form));
}

void Fast_Path::Learn_Nothing(Runtime& rt) {
  if (auto form = New_Form(rt, Form_Kind::Nothing)) Keep(rt, std::move(*form));
}

}  // namespace mvx

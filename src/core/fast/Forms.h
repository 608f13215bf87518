// Inside the fast path: the compiled form of a statement place and the
// tables the door owns. Only fast/ includes this.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "fast/FastPath.h"
#include "fast/Plans.h"
#include "host/Runtime.h"

namespace mvx {

enum class Form_Kind : std::uint8_t {
  None,
  Assignment,          // Entry = expression (scalar, a text)
  Number_Assignment,   // Entry = expression (scalar, a number)
  Element_Assignment,  // Entry(index, index) = expression
  For,                 // the variable Entry from start, the FOR entry Target: end, step
  Next,                // the FOR entry Target, its variable Entry
  Loop_Condition,      // WHILE, UNTIL: messages, condition; false: to Target
  Jump,                // GOTO, GOSUB (to Target) or RETURN; ELSE, END_WHILE, EXIT_*
  Sub_Call,            // arguments into the parameters, then into SUB Entry
  End_Sub,
  If,        // condition; true: the statement Then
  Block_If,  // condition; false: to Target, its ELSE or END_IF
  Select,    // value; to its CASE (Cases), else to Target, the END_SELECT
  Nothing,
};

// One expression of a form: its plan copied in, so that the form owns all it
// runs. A condition keeps its text too: while the rules have not written its
// plan, or when the replay leaves the plan's path, they evaluate it.
struct Form_Expression {
  bool Planned = false;
  Compiled_Expression Plan;
  std::string Text;
};

struct Statement_Form {
  Form_Kind Kind = Form_Kind::None;
  std::uint64_t Epoch = 0;
  int Scope = 0;
  std::string Own_Text;  // the statement as written at its place
  int Entry = 0;         // a variable, an array or a SUB
  int Target = 0;        // a statement, a label or a FOR entry
  bool Text = false;     // the target holds texts
  // A text assignment V$ = V$ + more: Expressions[1] is more's plan, and
  // the text grows in place (see Learn_Append).
  bool Appends = false;
  Jump_Kind Jump = Jump_Kind::Goto;
  std::string Then;  // IF: the statement after THEN
  // The value or condition first, then indexes; for a SUB call one per
  // parameter, with its entry (0: freed, not evaluated) and kind.
  std::vector<Form_Expression> Expressions;
  struct Parameter {
    int Entry = 0;
    bool Text = false;
  };
  std::vector<Parameter> Parameters;
  // SELECT: each CASE's whole number and place, by number.
  std::vector<std::pair<int, int>> Cases;
  // NEXT, WHILE: whether the statements of its loop run straight through
  // (see Run_Turns), found when Fast_Tables::Kept was one less than
  // Body_Checked, and the places a turn then runs (a GOSUB's own
  // statements with the GOSUB's place).
  std::uint64_t Body_Checked = 0;
  bool Body_Straight = false;
  bool Body_Mixed = false;  // one-line IFs or SUB calls among them
  struct Body_Step {
    int Place = 0;
    int Gosub = -1;
  };
  std::vector<Body_Step> Body;
  // A straight body of numbers into scalars (and statements that do
  // nothing) as one chain of register programs, made with Body; empty when
  // the body has anything else.
  Body_Program Chain;
};

// The table grows by moving its forms, which keeps their chains' plans
// where the chains point.
static_assert(std::is_nothrow_move_constructible_v<Statement_Form>);

struct Fast_Tables {
  std::vector<Statement_Form> Forms;  // by place in the statement list
  std::uint64_t Kept = 0;             // forms kept so far
  Expression_Cache Numeric_Plans;
  Expression_Cache Logical_Plans;
  Expression_Cache Text_Plans;
  Expression_Cache& Plans(Plan_Kind kind) {
    return kind == Plan_Kind::Numeric   ? Numeric_Plans
           : kind == Plan_Kind::Logical ? Logical_Plans
                                        : Text_Plans;
  }
};

// The scope forms and plans belong to: 0, or the SUB running (its place in
// the SUB table, which names one SUB for the whole run).
inline int Current_Scope(const Runtime& rt) {
  return rt.Sub.Running ? rt.Sub.Sub_Table_Index : 0;
}

}  // namespace mvx

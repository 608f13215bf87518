// The fast path, the one door through which the run-time runs a statement
// without reading it again. The rules (recognition, the statement handlers,
// the rewriting evaluator) run a statement first; the handler then teaches
// the door what it found, and the door compiles that place of the statement
// list into one form, kept in one table. A form is good while the epoch it
// was made in holds and the same SUB (or none) runs: every event that can
// change what a form means moves the epoch (a new statement list, a
// declaration or FREE, a separator setting, a library declaration, a new
// run). Forms and plans live in fast/ alone; see docs/architecture.md.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mvx {

struct Runtime;
struct Fast_Tables;

enum class Jump_Kind : std::uint8_t { Goto, Gosub, Return };

class Fast_Path {
 public:
  Fast_Path();
  ~Fast_Path();
  Fast_Path(const Fast_Path&) = delete;
  Fast_Path& operator=(const Fast_Path&) = delete;

  // Off (MORVANTEX_PLAIN_ENGINE=1): every statement is read and every
  // expression evaluated by the rules alone, the reference the fast path is
  // tested against.
  bool On() const { return on_; }
  // A new run: every form and plan goes.
  void Start(bool on);
  // The rules alone for a while (comparisons in tests), forms and plans kept.
  void Set_On(bool on) { on_ = on; }
  // Something changed what forms and plans mean.
  void Invalidate() { ++epoch_; }
  std::uint64_t Epoch() const { return epoch_; }

  // Runs statements from their forms, from the program counter on, as long
  // as each has one: true when the run ended meanwhile (stopped, or past the
  // last statement); false at the first statement without a form, which is
  // then read (nothing was changed for it).
  bool Run_Forms(Runtime& rt);
  // The same for the text just loaded at the program counter, when it is
  // the statement the form was made from (an event's first statement, a
  // statement after a jump).
  bool Run_Loaded(Runtime& rt);

  // What the statement handlers teach the door after running the statement
  // at the program counter the slow way. Nothing is kept unless the
  // statement is its place's own text and its expressions have plans.
  void Learn_Assignment(Runtime& rt, int entry, std::string_view expression, bool text);
  void Learn_Element_Assignment(Runtime& rt, int entry, std::span<const std::string_view> indexes,
                                std::string_view expression, bool text);
  void Learn_Next(Runtime& rt, int block, int variable);
  // FOR variable = start TO end STEP step, its FOR entry block.
  void Learn_For(Runtime& rt, int block, int variable, std::string_view start, std::string_view end,
                 std::string_view step);
  // WHILE and UNTIL: pending messages run, then a false condition goes to
  // false_target (the END_WHILE, the REPEAT).
  void Learn_Loop_Condition(Runtime& rt, int false_target, std::string_view condition);
  void Learn_Jump(Runtime& rt, Jump_Kind kind, int label);
  void Learn_Sub_Call(Runtime& rt, int sub_entry, const std::vector<std::string>& arguments);
  void Learn_End_Sub(Runtime& rt);
  void Learn_If(Runtime& rt, std::string_view condition, std::string_view then);
  // A block IF: on a false condition, to the statement false_target.
  void Learn_Block_If(Runtime& rt, int false_target, std::string_view condition);
  // SELECT value, its SELECT entry block: to the CASE of the value's whole
  // number, else past its END_SELECT.
  void Learn_Select(Runtime& rt, int block, std::string_view value);
  // A statement that does nothing once read (END_IF, REPEAT).
  void Learn_Nothing(Runtime& rt);

  // The forms and the plans kept by text (fast/Forms.h, fast/Plans.h).
  Fast_Tables& Tables() { return *tables_; }

 private:
  bool on_ = true;
  std::uint64_t epoch_ = 1;
  std::unique_ptr<Fast_Tables> tables_;
};

}  // namespace mvx

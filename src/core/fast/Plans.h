// Plans of expressions: what the rules did to one expression, written down
// while they work (values/Evaluator.cpp) and replayed on numbers and texts,
// with the same number texts, instead of rewriting token texts.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mvx {

struct Runtime;
struct Function_Binding;
struct Variable_Entry;

// What a step of a plan does. Steps that no plan holds (functions with
// effects, system variables) leave the expression to the rules; every
// numeric step still passes its result through the number text, as the
// rules do.
enum class Op : char {
  Divide = '/',
  Multiply = '*',
  Add = '+',
  Subtract = '-',
  Parentheses = 'P',
  Compare = 'C',        // numbers
  Compare_Texts = 'c',  // = and <> of texts
  And = 'A',
  Or = 'O',
  Not = '!',
  Element = 'E',   // one index
  Element2 = 'e',  // two indexes
  Concatenate = 'S',
  Function = 'F',
};

struct Plan_Step {
  mvx::Op Op;
  std::uint8_t Compare;  // for comparisons: = < > <= >= <>
  std::uint16_t At;
  int Entry = 0;                               // for elements: the array
  const Function_Binding* Function = nullptr;  // with its pattern's length
  std::uint8_t Count = 0;
  char Letter = 0;  // for a function: the letter of its answer when the plan was written
};

struct Compiled_Expression {
  bool Written = false;  // false: evaluated once, not written down yet
  // Good in this epoch of the fast path (fast/FastPath.h) and this scope
  // (0, or the SUB running), which fix the variables and the settings.
  std::uint64_t Epoch = 0;
  int Scope = 0;
  bool Replayable = false;
  std::string Pattern;                     // after the variables were put in
  std::vector<int> Entries;                // per token: the numeric scalar variable, or 0
  std::vector<double> Literals;            // per token: the value of a number written in the text
  std::vector<char> Whole;                 // per token: that number is written as a whole number
  std::vector<std::string> Literal_Texts;  // per token: a number's or a text's own text
  std::vector<Plan_Step> Steps;
  // The same steps as a program on typed registers, one number and one text
  // register per token: nothing but the texts' bytes moves while it runs.
  // Loads come first, with their variables found when the plan is written
  // (an entry stays where it is while the epoch holds).
  enum class Code : std::uint8_t {
    Constant,  // A = a number of the text
    Integer,   // A = an integer variable
    Real,      // A = a real variable, through its text
    Add,       // A = A op B, through the number text
    Subtract,
    Multiply,
    Divide,
    Compare,  // A = A compared with B (= < > <= >= <>)
    And,
    Or,
    Not,       // A = not B
    Element,   // A = the element at B
    Element2,  // A = the element at B, C
    Function,  // A = F(B, C, D), a function of numbers answering a number
    // A = A op the instruction's Constant (a number of the text)
    Add_Constant,
    Subtract_Constant,
    Multiply_Constant,
    Divide_Constant,
    Compare_Constant,
    // A = the element at B (and C) of an array of reals or integers, the
    // array's entry in Variable
    Real_Element,
    Integer_Element,
    Real_Element2,
    Integer_Element2,
    // Texts, in the text registers
    Text,           // T[A] = a text of the text
    Text_Variable,  // T[A] = a text variable's text
    Concatenate,    // T[A] = T[A] + T[B]
    Compare_Texts,  // A = T[A] = T[B] (Compare 0) or <>
    Text_Element,   // T[A] = the element at B (and C) of an array of texts
    Text_Element2,
    Text_Function,  // A or T[A] = F(B, C, D), arguments texts where Texts says
    // V[A] = a text of the text, or a text variable's text, in place: for a
    // register only read (bits of Views in its reader), never changed
    Text_View,
    Text_Variable_View,
    // A = the element of an array of reals or integers (Variable) at the
    // integer variable Index (and Index2): the index loads folded in
    Real_Element_At,
    Integer_Element_At,
    Real_Element2_At,
    Integer_Element2_At,
    // LEFT$, MID$ and LEN of a text (B) and numbers (C, D) as their
    // handlers answer them; what a handler would decline (a count that is
    // not a whole number, a negative one) leaves to Text_Function.
    Left_Text,
    Mid_Text,
    Text_Length,
    // Arithmetic and comparisons taking an operand from the step just
    // before, which left its number at hand as well as in its register:
    // a chain of steps waits for no register's store and reload.
    Add_Last_A,  // A = last op B
    Subtract_Last_A,
    Multiply_Last_A,
    Divide_Last_A,
    Compare_Last_A,
    Add_Last_B,  // A = A op last
    Subtract_Last_B,
    Multiply_Last_B,
    Divide_Last_B,
    Compare_Last_B,
    Add_Constant_Last,  // A = last op the Constant
    Subtract_Constant_Last,
    Multiply_Constant_Last,
    Divide_Constant_Last,
    Compare_Constant_Last,
    // A = F(B) or F(last), a function of one number called as it stands
    // (Function_Binding::One_Number)
    Number_Function,
    Number_Function_Last,
    // The end of a statement's program in a loop's body (Body_Program):
    // the answer (B, or last) into the variable Target, the evaluation's
    // failure cleared as the assignment does, then the next statement's
    // program (Next), or the turn done.
    Store_Real,
    Store_Real_Last,
    Store_Integer,
    Store_Integer_Last,
    Next_Statement,  // a statement that does nothing, then Next
    End_Last,        // End, the answer the last step's
    // The last step of every program: the replay's steps go on without
    // counting, so that each keeps a jump of its own to the next.
    End,
  };
  struct Instruction {
    mvx::Compiled_Expression::Code Code = Code::Constant;
    std::uint8_t Compare = 0;
    std::uint8_t Count = 0;    // a function's arguments
    std::uint8_t Literal = 0;  // bits: the arguments still as written in the text
    std::uint8_t Texts = 0;    // bits: the arguments that are texts
    // bits: the text operands read in place (V), by argument, or B of a
    // join, A (bit 0) and B (bit 1) of a comparison of texts
    std::uint8_t Views = 0;
    char Answer = 'N';  // a function's answer: N or T
    std::uint16_t A = 0, B = 0, C = 0, D = 0;
    int Entry = 0;  // an element's array
    const Variable_Entry* Variable = nullptr;
    const Function_Binding* Function = nullptr;
    const Variable_Entry* Index = nullptr;  // the *_At elements' index variables
    const Variable_Entry* Index2 = nullptr;
    double Constant = 0;
    Variable_Entry* Target = nullptr;           // a store's variable
    const Compiled_Expression* Next = nullptr;  // after a store: the next statement's program
    bool Fixed = false;                         // a store: Compiled_Expression::Result_Fixed
    // Where the replay's code for Code lies, written when the program
    // first runs (null until then): each step jumps straight to the next.
    mutable const void* Label = nullptr;
    // The power of ten that last brought this step's result to 15 digits
    // (Read_Back_Exactly): the replays keep it.
    mutable double Power = 0;
  };
  bool Registers = false;
  bool Separators_Agree = false;     // both separator settings, when written
  std::vector<Instruction> Program;  // ends in End
  std::uint16_t Result_Register = 0;
  char Result_Letter = 0;
  // The number the program answers reads back through its number text as
  // itself (every step's result does; only a number of the text may not).
  bool Result_Fixed = false;
  // Every kept plan on slots (texts, functions, elements too): the tokens
  // each step reads, in step order, its result going to the first. A plan
  // without it is not replayed.
  bool Slot_Registers = false;
  std::vector<std::uint16_t> Slot_Loads;  // the tokens that are numbers, texts or variables
  std::vector<std::uint16_t> Slot_Operands;
  std::uint16_t Slot_Result = 0;
};

struct Text_Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

using Expression_Cache =
    std::unordered_map<std::string, Compiled_Expression, Text_Hash, std::equal_to<>>;

// The three kinds of evaluation, each with its plans kept by text.
enum class Plan_Kind : std::uint8_t { Numeric, Logical, Text };

struct Plan_Result {
  double Number = 0;
  std::string Text;  // a text result, or the number's token text
  char Letter = 0;   // N, T or L
};

// The plan kept for text in cache: replayed when it can be (true, with the
// result; want_text: with the result's text too), else `record` is the
// entry the rules should write their plan into (or null).
bool Use_Plan(Runtime& rt, Plan_Kind kind, std::string_view text, bool want_text,
              Plan_Result& result, Compiled_Expression*& record);

// The plan the rules wrote for an expression (Numeric: its trimmed text;
// Logical and Text: the text as Evaluate_Logical and Evaluate_String take
// it), when it replays in this epoch and scope; null otherwise.
const Compiled_Expression* Kept_Plan(Runtime& rt, Plan_Kind kind, std::string_view text);
// Replays a plan good in this epoch and scope as Evaluate_Numeric,
// Evaluate_String or Evaluate_Logical would; false when the rules must
// evaluate the expression instead.
bool Replay_Numeric(Runtime& rt, const Compiled_Expression& plan, double& value);
// The variable of a plan that is one integer variable's load (an argument,
// a bound, an index: most are), read without running the program; or null.
inline const Variable_Entry* Lone_Integer(const Compiled_Expression& plan) {
  if (plan.Registers && plan.Program.size() == 2 &&
      plan.Program[0].Code == Compiled_Expression::Code::Integer) {
    return plan.Program[0].Variable;
  }
  return nullptr;
}
bool Replay_Text(Runtime& rt, const Compiled_Expression& plan, std::string& text);
// Replay_Text of an expression that is the end of a longer join: its answer
// keeps the quotes around it, which only a whole expression's answer loses.
bool Replay_Text_Part(Runtime& rt, const Compiled_Expression& plan, std::string& text);
// Replay_Text into target, which gives its old storage to the replay; false
// (target unchanged) also for a text too long, which reading the statement
// reports.
bool Replay_Text_Into(Runtime& rt, const Compiled_Expression& plan, std::string& target);
bool Replay_Logical(Runtime& rt, const Compiled_Expression& plan, bool& value);
// Replay_Numeric, its value stored into the scalar v as Store_Number does,
// with whether it reads back as itself (Variable_Entry::Fixed_Real).
bool Replay_Into(Runtime& rt, const Compiled_Expression& plan, Variable_Entry& v);
// The same into the element (i, j) of the array of numbers v, the indexes
// checked (Check_Index).
bool Replay_Into_Element(Runtime& rt, const Compiled_Expression& plan, Variable_Entry& v, int i,
                         int j);

// The bits a variable or element keeps for a value known to read back as
// itself (Variable_Entry::Fixed_Real).
inline std::uint64_t Fixed_Bits(double x) {
  return std::bit_cast<std::uint64_t>(x);
}

// Storage of texts up to this size is kept for the next replay.
inline constexpr std::size_t kKeptTextRoom = 4096;
// Puts a replayed text into target and leaves in text the storage target
// gave up, for the next replay (let go when large).
inline void Store_Replayed_Text(std::string& target, std::string& text) {
  target.swap(text);
  if (text.capacity() > kKeptTextRoom) std::string().swap(text);
}
// The statements of a loop's body that are numbers into scalars (or do
// nothing) as one chain of register programs, each ending in its store and
// going on to the next: a turn runs the chain without returning between
// statements. Good while the forms it was made from are (see Run_Turns).
struct Body_Program {
  std::vector<Compiled_Expression> Plans;  // per statement, in order; empty: none
  Body_Program() = default;
  // The chain points into its own plans: a copy starts empty (its loop then
  // runs statement by statement); a move keeps them where they are.
  Body_Program(const Body_Program&) {}
  Body_Program& operator=(const Body_Program&) {
    Plans.clear();
    return *this;
  }
  Body_Program(Body_Program&&) noexcept = default;
  Body_Program& operator=(Body_Program&&) noexcept = default;
  ~Body_Program() = default;
};
// Makes the chain from the statements' plans and variables (in order; a
// null plan: a statement that does nothing); false, and an empty chain,
// when one of them has no register program of numbers.
bool Make_Body_Program(
    Body_Program& body,
    const std::vector<std::pair<const Compiled_Expression*, Variable_Entry*>>& statements);
// One turn of the chain: true when every statement ran; false with failed,
// the statement that left its plan's path (read at its place, the ones
// before it done).
bool Replay_Body(Runtime& rt, const Body_Program& body, std::size_t& failed);

// Writes the register forms of a plan (numbers, logic and numeric elements
// only; any plan), with the variables as they are now.
void Compile_Registers(const Runtime& rt, Compiled_Expression& plan);

// Functions whose answer depends on their arguments and the run's settings
// only: calling them again gives the same answer, so plans may call them.
bool Is_Pure_Function(const Function_Binding& binding);

// x has no fraction; only for |x| below 2^63, where the cast is exact.
inline bool Whole_Within_64_Bits(double x) {
  return x == static_cast<double>(static_cast<long long>(x));
}

// Read(Write(x)): the number text of a result, read back. A whole number
// below 1E15 has at most 15 digits and no separator: it is written as its
// digits and reads back as it is.
inline bool Written_As_Digits(double x) {
  return std::fabs(x) < 1e15 && Whole_Within_64_Bits(x);
}
// 0 aside: -0 is written 0 and reads back without its sign.
inline bool Whole_And_Short(double x) {
  return x != 0 && Written_As_Digits(x);
}

}  // namespace mvx

// Statement recognition and dispatch: the keyword of the current statement is
// recognised, its parameters cut by group, and the handler of the keyword runs.
// Statements with no keyword go to the assignment, label-line, SUB-call and
// library fallbacks, then to error 32.
#pragma once

#include <span>
#include <string>

namespace mvx {

struct Runtime;

using Statement_Handler = void (*)(Runtime& rt);

enum class Keyword_Form { Any, With_Parameters, Exact };

struct Statement_Binding {
  const char* Keyword;
  Statement_Handler Handler;
  Keyword_Form Form = Keyword_Form::Any;
};

struct Statement_Family {
  const char* Name;
  std::span<const Statement_Binding> Bindings;
};

// Binds a family's handlers; an unknown keyword is a programming error (std::logic_error).
void Bind_Statement_Family(const Statement_Family& family);
// Binds the core's families and installs the interpreter in the run loop. Idempotent.
void Install_Statement_Interpreter();
// The handler bound to a keyword id, null when its family is not built yet.
Statement_Handler Bound_Handler(int keyword_id);

// Runs the current statement (host fields in, host fields out).
void Execute_Statement(Runtime& rt);

// The fallbacks that libraries and SUB calls provide.
struct Statement_Fallbacks {
  // Returns true when it took the statement (a declared command).
  bool (*Library_Keyword)(Runtime& rt) = nullptr;
  // Calls the SUB of the table entry with the argument text; false when the
  // statement is not a call after all (more arguments than parameters).
  bool (*Sub_Call)(Runtime& rt, int sub_entry, const std::string& arguments) = nullptr;
  // Returns false when the statement is not an assignment after all.
  bool (*Assignment)(Runtime& rt) = nullptr;
  // Loads the modules kept out of start-up; true when one was loaded (its
  // families are bound now, so an unbound keyword may have a handler).
  bool (*Load_Deferred)(Runtime& rt) = nullptr;
};
Statement_Fallbacks& Fallbacks();

}  // namespace mvx

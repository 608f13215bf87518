// Assignment ("name = expression") and the reference resolution that every
// statement storing into a variable uses.
#pragma once

#include <string>
#include <string_view>

namespace mvx {

struct Runtime;

// False when the statement is not an assignment after all (the recogniser's
// remaining fallbacks follow).
bool Assignment_Statement(Runtime& rt);

struct Variable_Reference {
  bool Ok = false;
  int Entry = 0;
  int Kind = 0;
  int I = 0;
  int J = 0;
  std::string Message;  // why it failed, in the current language
};

// A variable or an element named in a statement's parameters (READ, INPUT,
// FREE, FILE_READ ...).
Variable_Reference Resolve_Variable_Reference(Runtime& rt, std::string_view text);

// Stores a value given as text into a resolved reference: numbers are
// evaluated (error 29), texts too (error 52). False after an error.
bool Store_Into_Reference(Runtime& rt, const Variable_Reference& ref, std::string_view expression);

}  // namespace mvx

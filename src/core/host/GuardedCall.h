// Procedures of the program's own libraries (DLL_CALL, COMMAND, FUNCTION)
// run under a guard: a fault inside one (a bad pointer, a division by zero)
// becomes an external error naming the procedure and the signal, and the
// process stays up.
#pragma once

#include <string>

namespace mvx {

// Runs thunk(context); answers 0, or the signal that stopped it. Only plain
// C frames may lie between here and the fault: the thunk only calls.
int Run_Library_Procedure(void (*thunk)(void*), void* context);

// Throws External_Error: the procedure stopped on the signal.
[[noreturn]] void Report_Library_Fault(const std::string& procedure, int signal_number);

// Runs call(); a fault throws External_Error naming the procedure.
template <typename Call>
void Call_Library_Procedure(const std::string& procedure, Call& call) {
  const int fault = Run_Library_Procedure([](void* c) { (*static_cast<Call*>(c))(); }, &call);
  if (fault != 0) [[unlikely]]
    Report_Library_Fault(procedure, fault);
}

}  // namespace mvx

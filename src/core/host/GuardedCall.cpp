#include "host/GuardedCall.h"

#include <setjmp.h>
#include <signal.h>

#include <cstring>

#include "host/Runtime.h"

namespace mvx {

namespace {

constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// Where a fault inside the procedure goes back to; null outside a call.
sigjmp_buf* g_return_point = nullptr;

void On_Fault(int signal_number) {
  if (g_return_point != nullptr) siglongjmp(*g_return_point, signal_number);
  // Not ours: die of it as the process would have.
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

const char* Signal_Name(int signal_number) {
  switch (signal_number) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGFPE:
      return "SIGFPE";
    case SIGILL:
      return "SIGILL";
    default:
      return "signal";
  }
}

}  // namespace

int Run_Library_Procedure(void (*thunk)(void*), void* context) {
  // A stack of its own for the handler, so that a procedure that overflows
  // the stack is caught too.
  static char alternate[64 * 1024];
  stack_t stack{}, old_stack{};
  stack.ss_sp = alternate;
  stack.ss_size = sizeof alternate;
  ::sigaltstack(&stack, &old_stack);
  struct sigaction action {};
  action.sa_handler = On_Fault;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK;
  struct sigaction old[std::size(kFaults)];
  for (std::size_t k = 0; k < std::size(kFaults); ++k) ::sigaction(kFaults[k], &action, &old[k]);
  sigjmp_buf return_point;
  sigjmp_buf* const outer = g_return_point;
  // Saves the signal mask: the jump back unblocks the signal being handled.
  const int fault = sigsetjmp(return_point, 1);
  if (fault == 0) {
    g_return_point = &return_point;
    thunk(context);
  }
  g_return_point = outer;
  for (std::size_t k = 0; k < std::size(kFaults); ++k) ::sigaction(kFaults[k], &old[k], nullptr);
  ::sigaltstack(&old_stack, nullptr);
  return fault;
}

void Report_Library_Fault(const std::string& procedure, int signal_number) {
  throw External_Error("The library procedure \"" + procedure + "\" stopped on " +
                       Signal_Name(signal_number) + " (" + ::strsignal(signal_number) + ")");
}

}  // namespace mvx

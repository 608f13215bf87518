#include "host/GuardedCall.h"

#include <pthread.h>
#include <setjmp.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "host/Runtime.h"

namespace mvx {

namespace {

// abort() raises SIGABRT, which a handler may leave by a jump as the others.
constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Where a fault inside the procedure goes back to, and the thread that runs
// it; null outside a call.
std::atomic<sigjmp_buf*> g_return_point{nullptr};
pthread_t g_calling_thread{};
// A fault in a thread the procedure started: that thread cannot go on, the
// calling one is told by this signal and leaves the call with the fault.
std::atomic<int> g_thread_fault{0};
const int kThreadFaultSignal = SIGRTMIN + 3;

bool In_Calling_Thread() {
  return g_return_point != nullptr && ::pthread_equal(::pthread_self(), g_calling_thread) != 0;
}

void On_Fault(int signal_number) {
  if (In_Calling_Thread()) siglongjmp(*g_return_point.load(), signal_number);
  if (g_return_point != nullptr) {
    int none = 0;
    g_thread_fault.compare_exchange_strong(none, signal_number);
    ::pthread_kill(g_calling_thread, kThreadFaultSignal);
    // This thread stays where it stopped, every signal blocked, until the
    // process ends.
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, nullptr);
    for (;;) ::pause();
  }
  // Not ours: die of it as the process would have.
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

// Outside a call (the call ended as the thread stopped) there is nothing to leave.
void On_Thread_Fault(int) {
  if (In_Calling_Thread()) siglongjmp(*g_return_point.load(), g_thread_fault.exchange(0));
}

void Install_Thread_Fault_Handler() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_handler = On_Thread_Fault;
    sigemptyset(&action.sa_mask);
    return ::sigaction(kThreadFaultSignal, &action, nullptr) == 0;
  }();
  (void)installed;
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
    case SIGABRT:
      return "SIGABRT";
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
  sigjmp_buf* const outer = g_return_point.load();
  // Saves the signal mask: the jump back unblocks the signal being handled.
  const int fault = sigsetjmp(return_point, 1);
  if (fault == 0) {
    Install_Thread_Fault_Handler();
    g_calling_thread = ::pthread_self();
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

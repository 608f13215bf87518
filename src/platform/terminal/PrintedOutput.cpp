#include "platform/terminal/PrintedOutput.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <stop_token>
#include <thread>

namespace mvx {

namespace {

bool g_line_by_line = true;
// Text written since the last flush: the flusher's only reason to lock.
std::atomic<bool> g_pending{false};

// Flushes what is pending every quarter of a second; stopped and joined
// when the process ends (before the C library's own last flush).
class Flusher {
 public:
  void Start() {
    thread_ = std::jthread([this](std::stop_token stop) {
      std::mutex mutex;
      std::unique_lock lock(mutex);
      while (!stop.stop_requested()) {
        wake_.wait_for(lock, stop, std::chrono::milliseconds(250), [] { return false; });
        if (g_pending.exchange(false)) std::fflush(stdout);
      }
    });
  }

 private:
  std::condition_variable_any wake_;
  std::jthread thread_;
};

Flusher g_flusher;

}  // namespace

void Start_Printed_Output() {
  if (::isatty(STDOUT_FILENO)) return;
  g_line_by_line = false;
  // A large buffer: a million short lines make a few hundred writes.
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  g_flusher.Start();
}

void Write_Printed(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (g_line_by_line) {
    std::fflush(stdout);
  } else {
    g_pending.store(true, std::memory_order_relaxed);
  }
}

void Flush_Printed() {
  g_pending.store(false, std::memory_order_relaxed);
  std::fflush(stdout);
}

}  // namespace mvx

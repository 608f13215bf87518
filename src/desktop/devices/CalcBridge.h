// The helper process that drives a headless spreadsheet application for the
// EXCEL_ statements: one request line out, one reply line back.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace mvx {

class Calc_Bridge {
 public:
  Calc_Bridge() = default;
  Calc_Bridge(const Calc_Bridge&) = delete;
  Calc_Bridge& operator=(const Calc_Bridge&) = delete;
  ~Calc_Bridge();

  // Starts the helper and, through it, the application. False with a reason.
  bool Start(std::string& reason);
  // Asks the application to quit and waits for the helper to end.
  void Stop();
  bool Running() const { return pid_ > 0; }

  // Sends one request (UTF-8 fields). True when the application did it;
  // `answer` is the reply's field, or the application's message on failure.
  bool Request(const std::vector<std::string>& fields, std::string& answer);

 private:
  bool Read_Line(std::string& line, int timeout_ms);
  void Kill();

  pid_t pid_ = -1;
  int to_helper_ = -1;
  int from_helper_ = -1;
  std::string pending_;
};

// Where the helper script lives: beside the executable, unless the
// environment names another.
std::string Calc_Bridge_Path();

}  // namespace mvx

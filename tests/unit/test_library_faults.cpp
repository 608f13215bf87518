// Procedures of the program's libraries that fault: an external error that
// names the procedure and the signal, and the process goes on.
#include <gtest/gtest.h>

#include <csignal>

#include "Test_Runtime.h"
#include "host/GuardedCall.h"

namespace mvx {
namespace {

TEST(LibraryFaults, AFaultingProcedureIsAnExternalErrorAndTheRunTimeGoesOn) {
  const char* const kFault =
      "The library procedure \"strlen\" stopped on SIGSEGV (Segmentation fault)";
  const std::vector<std::vector<std::string>> programs = {
      {"LIBRARY 1, \"libc.so.6\"", "COMMAND \"MEASURE\", \"strlen\", 1, \"I\", \"cdecl\"",
       "MEASURE 0", "PRINT \"not reached\""},
      {"LIBRARY 1, \"libc.so.6\"", "FUNCTION \"MEASURE\", \"strlen\", 1, \"I\", \"cdecl\"",
       "PRINT MEASURE(1)", "PRINT \"not reached\""},
  };
  for (const auto& program : programs) {
    test::Test_Runtime t;
    t.Run(program);
    EXPECT_NE(t.Ui.Last_External_Error.find(kFault), std::string::npos)
        << program[2] << ": " << t.Ui.Last_External_Error;
    EXPECT_TRUE(t.Ui.Printed.empty()) << program[2];
  }
  // The guard is gone after the call: the same library works as before.
  test::Test_Runtime t;
  t.Run({"LIBRARY 1, \"libc.so.6\"", "FUNCTION \"ABSOLUTE\", \"abs\", 1, \"I\", \"cdecl\"",
         "PRINT ABSOLUTE(0 - 7)"});
  EXPECT_EQ(t.Ui.Last_External_Error, "");
  ASSERT_EQ(t.Ui.Printed.size(), 1u);
  EXPECT_EQ(t.Ui.Printed[0].first, "7");
}

TEST(LibraryFaults, TheSignalsOfTheProcessAreGivenBack) {
  struct sigaction before {};
  ::sigaction(SIGSEGV, nullptr, &before);
  int value = 0;
  auto call = [&value] { value = 5; };
  Call_Library_Procedure("set", call);
  struct sigaction after {};
  ::sigaction(SIGSEGV, nullptr, &after);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(before.sa_handler, after.sa_handler);
  // A signal raised inside the call is caught as a fault, whatever its cause.
  auto fault = [] { ::raise(SIGFPE); };
  EXPECT_THROW(Call_Library_Procedure("divide", fault), External_Error);
}

}  // namespace
}  // namespace mvx

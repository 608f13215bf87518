// A run-time with a silent platform, for running small programs in unit tests.
#pragma once

#include <string>
#include <vector>

#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "host/SourcePreparation.h"
#include "interpreter/StatementDispatch.h"

namespace mvx::test {

struct Test_Runtime {
  Silent_Ui Ui;
  Runtime Rt{Ui};

  Test_Runtime() {
    Install_Statement_Interpreter();
    Rt.Host.Stand_Alone_Mode = true;
  }

  // Runs the program as Run_Program would, catching external errors like the
  // application's handler does.
  void Run(const std::vector<std::string>& lines) {
    Rt.Host.Source_Lines = lines;
    Run_Guarded(Rt, [this] { Run_Program(Rt); });
  }

  // Only prepares, as a run does but without the structure passes.
  void Prepare(const std::vector<std::string>& lines) {
    Rt.Host.Source_Lines = lines;
    Prepare_Program(Rt, Structure_Check::Skip);
  }

  // Runs one statement text as the current statement.
  void Execute(const std::string& statement) {
    Rt.Host.Current_Statement = statement;
    Run_Guarded(Rt, [this] { Execute_Statement(Rt); });
  }
};

}  // namespace mvx::test

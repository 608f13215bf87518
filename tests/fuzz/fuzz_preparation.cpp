// libFuzzer target: any bytes as a program text go through preparation, the
// structure passes and the recognition of every statement. Statements are
// executed one at a time (not stepped), so programs that loop forever still
// finish here.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/ProgramText.h"
#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "host/SourcePreparation.h"
#include "interpreter/StatementDispatch.h"

// Statements such as TRACE_ON create files: keep them in a folder of their own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/morvantex-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mvx;
  Install_Statement_Interpreter();
  Silent_Ui ui;
  Runtime rt(ui);
  rt.Host.Stand_Alone_Mode = true;
  rt.Host.Source_Lines = Split_Program_Lines(
      Program_Text_To_Cp1252(std::string(reinterpret_cast<const char*>(data), size)));
  // A program the passes refuse is still recognised, statement by statement.
  Prepare_Program(rt);
  rt.Host.Last_Statement_Index = static_cast<int>(rt.Host.Statement_List.size()) - 1;
  for (std::size_t i = 0; i < rt.Host.Statement_List.size(); ++i) {
    rt.Host.Program_Counter = static_cast<int>(i);
    rt.Host.Current_Statement = rt.Host.Statement_List[i];
    rt.Host.Stopped_Flag = false;
    Run_Guarded(rt, [&rt] { Execute_Statement(rt); });
  }
  return 0;
}

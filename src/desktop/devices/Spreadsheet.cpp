// Spreadsheet automation: the EXCEL_ statements and reading functions, over
// a headless LibreOffice Calc reached through the bridge process.
#include <filesystem>
#include <set>

#include "devices/CalcBridge.h"
#include "devices/Devices.h"
#include "files/FileArguments.h"
#include "files/Paths.h"
#include "host/Runtime.h"
#include "interpreter/StatementDispatch.h"
#include "values/Cp1252.h"
#include "values/ErrorCatalogue.h"
#include "values/ErrorReporting.h"
#include "values/FunctionRegistry.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// All automation state, shared by every statement, function and the reset hook. Running is set
// only after the bridge has started. Current_Workbook and Current_Sheet are sent with every
// select, write and read request.
struct Automation {
  Calc_Bridge Bridge;
  bool Running = false;
  bool Workbook_Open = false;
  int Current_Workbook = 1;
  int Current_Sheet = 1;
  // The workbook numbers in use: only which, the application numbers the
  // open workbooks itself.
  std::set<int> In_Use;
};

// A function-local static, so one bridge and one set of workbook numbers exist for the process.
Automation& State() {
  static Automation state;
  return state;
}

// A request the application refused ends the run with its message.
std::string Call(std::vector<std::string> fields) {
  std::string answer;
  // The bridge answers in UTF-8. Both a refusal message and a normal answer are converted to
  // CP1252 before they reach the program.
  if (!State().Bridge.Request(fields, answer)) throw External_Error(Utf8_To_Cp1252(answer));
  return Utf8_To_Cp1252(answer);
}

bool Require_Running(Runtime& rt) {
  if (!State().Running) return Report_Runtime_Error(rt, Error::Excel_Not_Running), false;
  return true;
}

bool Require_Workbook(Runtime& rt) {
  if (!Require_Running(rt)) return false;
  if (!State().Workbook_Open) return Report_Runtime_Error(rt, Error::No_File_Open), false;
  return true;
}

// A workbook number: 55 when it does not read, 78 below 1.
bool Workbook_Number(Runtime& rt, int& n) {
  if (!File_Number(rt, rt.Host.Parameter[1], n)) return false;
  if (n < 1) return Report_Runtime_Error(rt, Error::File_Out_Of_Range), false;
  return true;
}

bool In_Use(int n) {
  return State().In_Use.count(n) != 0;
}

// The application has its own working folder: names go to it whole.
std::string Whole_Path(const std::string& program_name) {
  std::error_code error;
  const auto path = std::filesystem::absolute(Native_Path(program_name), error);
  // If absolute() fails, the native path is sent unchanged. Otherwise "data/../book.ods" run from
  // /work becomes /work/book.ods.
  return error ? Native_Path(program_name) : path.lexically_normal().string();
}

void Start(Runtime& rt) {
  Automation& s = State();
  if (s.Running) return void(Report_Runtime_Error(rt, Error::Excel_Already_Running));
  std::string reason;
  if (!s.Bridge.Start(reason)) {
    // A failed start does not go through Report_Runtime_Error. It throws, ending the run with the
    // catalogue message followed by the bridge's reason.
    throw External_Error(Catalogue_Message(Error::Cannot_Run_Excel, rt.Errors.Language, "") + ": " +
                         Utf8_To_Cp1252(reason));
  }
  s.Running = true;
}

void Stop(Runtime& rt) {
  Automation& s = State();
  if (!Require_Running(rt)) return;
  s.Bridge.Stop();
  s.Running = false;
  // Clearing both flags makes every later statement report Excel_Not_Running until EXCEL_START
  // runs again.
  s.Workbook_Open = false;
  // The quit closed every workbook: their numbers are free again.
  s.In_Use.clear();
}

template <bool Open>
void New_Or_Open(Runtime& rt) {
  Automation& s = State();
  int n = 0;
  if (!Require_Running(rt) || !Workbook_Number(rt, n)) return;
  // A number already in use is refused before any request is sent.
  if (In_Use(n)) return void(Report_Runtime_Error(rt, Error::File_Already_Used));
  if (Open) {
    std::string name;
    if (!Text_Argument(rt, rt.Host.Parameter[2], name)) return;
    // Call throws when the bridge refuses, so the lines below change the state only after success.
    // The new number becomes current and the sheet returns to 1.
    Call({"open", Whole_Path(name)});
  } else {
    Call({"new"});
  }
  s.Workbook_Open = true;
  s.In_Use.insert(n);
  s.Current_Workbook = n;
  s.Current_Sheet = 1;
}

void Save(Runtime& rt) {
  int n = 0;
  if (!Require_Running(rt) || !Workbook_Number(rt, n)) return;
  if (!In_Use(n)) return void(Report_Runtime_Error(rt, Error::No_File_Open));
  std::string name;
  if (!Text_Argument(rt, rt.Host.Parameter[2], name)) return;
  // Save sends the number n given to the statement, not Current_Workbook.
  Call({"save", std::to_string(n), Whole_Path(name)});
}

void Close(Runtime& rt) {
  Automation& s = State();
  int n = 0;
  if (!Require_Running(rt) || !Workbook_Number(rt, n)) return;
  if (!In_Use(n)) return void(Report_Runtime_Error(rt, Error::File_Not_Created));
  // The close request carries no workbook number. Workbook_Open is cleared whatever numbers remain
  // in In_Use, so writes and reads report No_File_Open until another workbook is created or
  // opened.
  Call({"close"});
  s.Workbook_Open = false;
  s.In_Use.erase(n);
}

void Workbook_Target(Runtime& rt) {
  int n = 0;
  if (!Require_Running(rt) || !Workbook_Number(rt, n)) return;
  if (!In_Use(n)) return void(Report_Runtime_Error(rt, Error::File_Number_Not_Defined));
  // Only the current workbook changes; Current_Sheet keeps its value.
  State().Current_Workbook = n;
}

void Sheet_Target(Runtime& rt) {
  Automation& s = State();
  int k = 0;
  // The sheet number is read with File_Number and has no lower-bound check here. It is stored
  // before the select request, so it stays stored even if that request throws.
  if (!Require_Running(rt) || !File_Number(rt, rt.Host.Parameter[1], k)) return;
  s.Current_Sheet = k;
  Call({"select", std::to_string(s.Current_Workbook), std::to_string(k)});
}

void Write_Cell(Runtime& rt) {
  Automation& s = State();
  std::string cell;
  std::string value;
  if (!Require_Workbook(rt) || !Text_Argument(rt, rt.Host.Parameter[1], cell) ||
      !Text_Argument(rt, rt.Host.Parameter[2], value)) {
    return;
  }
  // The cell name and the value are converted from CP1252 to UTF-8 for the bridge.
  Call({"write", std::to_string(s.Current_Workbook), std::to_string(s.Current_Sheet),
        Cp1252_To_Utf8(cell), Cp1252_To_Utf8(value)});
}

void Write_At(Runtime& rt) {
  Automation& s = State();
  int row = 0;
  int column = 0;
  std::string value;
  if (!Require_Workbook(rt) || !Integer_Argument(rt, rt.Host.Parameter[1], row) ||
      !Integer_Argument(rt, rt.Host.Parameter[2], column) ||
      !Text_Argument(rt, rt.Host.Parameter[3], value)) {
    return;
  }
  Call({"write_at", std::to_string(s.Current_Workbook), std::to_string(s.Current_Sheet),
        std::to_string(row), std::to_string(column), Cp1252_To_Utf8(value)});
}

// The reading functions: a number comes back as the language writes it.
void Answer_Cell(Function_Call& c, std::vector<std::string> request) {
  Automation& s = State();
  if (!s.Running) return c.Fail("Excel not running", "Excel non démarré");
  if (!s.Workbook_Open) return c.Fail("No FILE opened", "Aucun FICHIER ouvert");
  // Inserts the workbook and sheet numbers after the verb, so {"read","B2","0"} becomes
  // {"read","1","1","B2","0"} with workbook 1, sheet 1.
  request.insert(request.begin() + 1,
                 {std::to_string(s.Current_Workbook), std::to_string(s.Current_Sheet)});
  const std::string answer = Call(std::move(request));
  // The first character of the answer is a tag. 'N' means a number: the rest is parsed with strtod
  // and rewritten with the program's separator. For any other tag, only that first character is
  // dropped.
  if (!answer.empty() && answer[0] == 'N') {
    return c.Answer_Text(Number_To_Text(std::strtod(answer.c_str() + 1, nullptr),
                                        c.Rt.Evaluator.Conversion_Separator));
  }
  c.Answer_Text(answer.empty() ? answer : answer.substr(1));
}

template <bool Formula>
void Read_Cell(Function_Call& c) {
  Answer_Cell(c, {"read", Cp1252_To_Utf8(c.Text(0)), Formula ? "1" : "0"});
}

template <bool Formula>
void Read_At(Function_Call& c) {
  Answer_Cell(c, {"read_at", std::to_string(c.Integer(0)), std::to_string(c.Integer(1)),
                  Formula ? "1" : "0"});
}

// EXCEL_WRITE_FORMULA and EXCEL_WRITE_MATRIX_FORMULA run the same handlers, and send the same
// requests, as their plain forms.
constexpr Statement_Binding kBindings[] = {
    {"EXCEL_START", Start},
    {"EXCEL_STOP", Stop},
    {"EXCEL_FILE_NEW", New_Or_Open<false>},
    {"EXCEL_FILE_OPEN", New_Or_Open<true>},
    {"EXCEL_FILE_SAVE", Save},
    {"EXCEL_FILE_CLOSE", Close},
    {"EXCEL_FILE_TARGET_IS", Workbook_Target},
    {"EXCEL_SHEET_TARGET_IS", Sheet_Target},
    {"EXCEL_WRITE", Write_Cell},
    {"EXCEL_WRITE_FORMULA", Write_Cell},
    {"EXCEL_WRITE_MATRIX", Write_At},
    {"EXCEL_WRITE_MATRIX_FORMULA", Write_At},
};

constexpr Function_Binding kByName[] = {
    {Function_Id::Excel_Read_Text, Read_Cell<false>},
    {Function_Id::Excel_Read_Formula_Text, Read_Cell<true>},
};
constexpr Function_Binding kByPosition[] = {
    {Function_Id::Excel_Read_Matrix_Text, Read_At<false>},
    {Function_Id::Excel_Read_Matrix_Formula_Text, Read_At<true>},
};

}  // namespace

Statement_Family Spreadsheet_Statements() {
  return {"spreadsheet", kBindings};
}

void Install_Spreadsheet(Runtime& rt) {
  Register_Function_Family({"spreadsheet cells", Function_Rule::W_T_Text, kByName});
  Register_Function_Family({"spreadsheet cells at", Function_Rule::W_NN, kByPosition});
  // Only the workbook numbers are cleared at a reset. Running, Workbook_Open and the bridge are
  // left as they are.
  rt.Desktop_Resets.push_back([](Runtime&) { State().In_Use.clear(); });
}

}  // namespace mvx

// Numbered binary files: bytes at a position counted from the start.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "files/FileArguments.h"
#include "files/Paths.h"
#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"
#include "values/Assignment.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// Indexes the binary table without a bound check, so callers reach it only after Open_Arguments
// has grown the table to n, or after a check that n lies in 1..size-1.
Tableau_Fichiers& Binary_Entry(Runtime& rt, int n) {
  return rt.Files.Binary[static_cast<std::size_t>(n)];
}

// Opens the named file for reading only. An open the system refuses is thrown as an External_Error
// with the system message, not reported as a runtime error, and the entry gets mode "R" only after
// the handle exists, so a failed open leaves the number free.
void Open_Read(Runtime& rt) {
  int n = 0;
  std::string name;
  if (!Open_Arguments(rt, rt.Files.Binary, rt.Host.Parameter[1], rt.Host.Parameter[2], n, name))
    return;
  File_Handle file(std::fopen(Native_Path(name).c_str(), "rb"));
  if (!file) {
    throw External_Error("Cannot open \"" + name + "\": " + std::strerror(errno));
  }
  // The entry takes the handle over; its non-empty Mode is what Open_Arguments, Entry_In_Mode,
  // Position and Close test to treat the number as in use.
  Binary_Entry(rt, n) = {"R", name, std::move(file)};
}

// An existing file keeps its content and is overwritten from byte 0.
void Open_Write(Runtime& rt) {
  int n = 0;
  std::string name;
  if (!Open_Arguments(rt, rt.Files.Binary, rt.Host.Parameter[1], rt.Host.Parameter[2], n, name))
    return;
  const std::string path = Native_Path(name);
  // "r+b" keeps an existing file but fails when it is absent; only then does "w+b" create it, so
  // bytes past the last one written stay as they were.
  File_Handle file(std::fopen(path.c_str(), "r+b"));
  if (!file) file.reset(std::fopen(path.c_str(), "w+b"));
  if (!file) throw External_Error("Cannot create \"" + name + "\": " + std::strerror(errno));
  Binary_Entry(rt, n) = {"W", name, std::move(file)};
}

// Entry n (errors 55, 78) in the given mode (103 or 109); null after an error.
Tableau_Fichiers* Entry_In_Mode(Runtime& rt, const std::string& number_text, const char* mode) {
  int n = 0;
  if (!File_Entry(rt, rt.Files.Binary, number_text, n)) return nullptr;
  Tableau_Fichiers& entry = Binary_Entry(rt, n);
  // Mode is a std::string, so this compares whole text; the error follows the mode asked for, e.g.
  // a write on an "R" entry reports File_Not_For_Writing.
  if (entry.Mode != mode) {
    Report_Runtime_Error(
        rt, mode[0] == 'R' ? Error::File_Not_For_Reading : Error::File_Not_For_Writing);
    return nullptr;
  }
  return &entry;
}

// A failed fputc is thrown rather than reported, so it ends the statement; bytes held in the
// buffer can still fail later, at Close.
void Put_Byte(Tableau_Fichiers& entry, int byte) {
  if (std::fputc(byte, entry.Handle.get()) == EOF) {
    throw External_Error("Cannot write to \"" + entry.Name + "\": " + std::strerror(errno));
  }
}

// A byte read at or past the end of the file reads as 0.
int Get_Byte(Tableau_Fichiers& entry) {
  const int c = std::fgetc(entry.Handle.get());
  return c == EOF ? 0 : c;
}

void Read(Runtime& rt) {
  Tableau_Fichiers* entry = Entry_In_Mode(rt, rt.Host.Parameter[1], "R");
  if (entry == nullptr) return;
  const Variable_Reference ref = Resolve_Variable_Reference(rt, rt.Host.Parameter[2]);
  if (!ref.Ok) return void(Report_Runtime_Error(rt, Error::Variable_Not_Declared));
  // The byte is read before the variable's kind is checked, so even a text variable, left
  // unchanged, moves the position on by one byte.
  const int byte = Get_Byte(*entry);
  Variable_Entry& v = Variable_At(rt, ref.Entry);
  if (Element_Type(v.Kind) == 2) return;  // a text variable is left as it is
  if (Is_Scalar(v.Kind)) return Store_Number(v, byte);
  // An array element is written at the indices the reference resolved, ref.I and ref.J.
  Store_Number_Element(v, ref.I, ref.J, byte);
}

void Write(Runtime& rt) {
  Tableau_Fichiers* entry = Entry_In_Mode(rt, rt.Host.Parameter[1], "W");
  int value = 0;
  // With a null entry the value expression is never evaluated, since the || stops at the first
  // test.
  if (entry == nullptr || !Integer_Argument(rt, rt.Host.Parameter[2], value)) return;
  // Out-of-range values are refused, not truncated: 256 writes nothing and reports the error.
  if (value < 0 || value > 255) return void(Report_Runtime_Error(rt, Error::Value_Not_0_To_255));
  Put_Byte(*entry, value);
}

// The checks of the block statements; the first element and the array.
Variable_Entry* Block_Arguments(Runtime& rt, const char* mode, Tableau_Fichiers*& entry, int& count,
                                int& start) {
  int n = 0;
  // Both the file number and the count are evaluated before any range check, so a bad count
  // expression is reported ahead of an out-of-range file number.
  if (!File_Number(rt, rt.Host.Parameter[1], n)) return nullptr;
  const double number = Evaluate_Numeric(rt, rt.Host.Parameter[2]);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_File_Number), nullptr;
  count = Integer_From_Real(number);
  if (n < 1 || n >= static_cast<int>(rt.Files.Binary.size()))
    return Report_Runtime_Error(rt, Error::File_Out_Of_Range), nullptr;
  entry = &Binary_Entry(rt, n);
  if (entry->Mode != mode)
    return Report_Runtime_Error(
               rt, mode[0] == 'R' ? Error::File_Not_For_Reading : Error::File_Not_For_Writing),
           nullptr;
  // Only a count of 1 or more goes on, so the loops of both block statements run at least once.
  if (count < 1) return Report_Runtime_Error(rt, Error::Zero_Or_Negative), nullptr;
  const Variable_Reference ref = Resolve_Variable_Reference(rt, rt.Host.Parameter[3]);
  if (!ref.Ok) return Report_Runtime_Error(rt, Error::Variable_Not_Declared), nullptr;
  if (ref.Kind != kIntegerArray1)
    return Report_Runtime_Error(rt, Error::Integer_Array_Only), nullptr;
  // Example: a reference to element 10 with count 5 fills elements 10 to 14, so Check_Index must
  // accept 15.
  Variable_Entry& v = Variable_At(rt, ref.Entry);
  // The array must reach one element past the last one filled.
  if (!Check_Index(v, static_cast<long long>(ref.I) + count))
    return Report_Runtime_Error(rt, Error::Index_Out_Of_Range), nullptr;
  start = ref.I;
  return &v;
}

// Bytes past the end read as 0, so all count elements are always written, whatever the file's
// length.
void Block_Read(Runtime& rt) {
  Tableau_Fichiers* entry = nullptr;
  int count = 0, start = 0;
  Variable_Entry* v = Block_Arguments(rt, "R", entry, count, start);
  if (v == nullptr) return;
  for (int i = 0; i < count; ++i)
    v->Integers[static_cast<std::size_t>(start + i)] = Get_Byte(*entry);
}

void Block_Write(Runtime& rt) {
  Tableau_Fichiers* entry = nullptr;
  int count = 0, start = 0;
  Variable_Entry* v = Block_Arguments(rt, "W", entry, count, start);
  if (v == nullptr) return;
  for (int i = 0; i < count; ++i) {
    const int value = v->Integers[static_cast<std::size_t>(start + i)];
    // Values are checked one at a time while writing: elements 1, 300, 2 write one byte, then
    // report, leaving that byte in the file.
    if (value < 0 || value > 255) return void(Report_Runtime_Error(rt, Error::Value_Not_0_To_255));
    Put_Byte(*entry, value);
  }
}

// The file and the count of the hexadecimal statements.
Tableau_Fichiers* Hexa_Arguments(Runtime& rt, const char* mode, int& count, std::string* text) {
  // Parameter 3 is evaluated as a string only when text is given, for the write form; the read
  // form resolves it as a variable itself.
  int n = 0;
  if (!File_Number(rt, rt.Host.Parameter[1], n)) return nullptr;
  const double number = Evaluate_Numeric(rt, rt.Host.Parameter[2]);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_File_Number), nullptr;
  count = Integer_From_Real(number);
  if (text != nullptr) {
    *text = Evaluate_String(rt, rt.Host.Parameter[3]);
    if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_String), nullptr;
  }
  if (n < 1 || n >= static_cast<int>(rt.Files.Binary.size()))
    return Report_Runtime_Error(rt, Error::File_Out_Of_Range), nullptr;
  Tableau_Fichiers& entry = Binary_Entry(rt, n);
  if (entry.Mode != mode)
    return Report_Runtime_Error(
               rt, mode[0] == 'R' ? Error::File_Not_For_Reading : Error::File_Not_For_Writing),
           nullptr;
  // At most 2000 bytes, so at most 4000 hexadecimal digits.
  if (count < 1 || count > 2000)
    return Report_Runtime_Error(rt, Error::Value_Not_1_To_2000), nullptr;
  return &entry;
}

// Each byte becomes two uppercase digits, high half first: 171 gives kDigits[10] and kDigits[11],
// "AB"; bytes past the end give "00".
void Hexa_Read(Runtime& rt) {
  int count = 0;
  Tableau_Fichiers* entry = Hexa_Arguments(rt, "R", count, nullptr);
  if (entry == nullptr) return;
  const Variable_Reference ref = Resolve_Variable_Reference(rt, rt.Host.Parameter[3]);
  if (!ref.Ok) return void(Report_Runtime_Error(rt, Error::Variable_Not_Declared));
  // Only a scalar text variable can hold the result; an array of texts is refused.
  if (ref.Kind != kStringScalar) return void(Report_Runtime_Error(rt, Error::Chain_Variable_Only));
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int i = 0; i < count; ++i) {
    const int byte = Get_Byte(*entry);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  Store_String(Variable_At(rt, ref.Entry), std::move(text));
}

// Accepts digits of either case and returns -1 for any other character, which Hexa_Write treats as
// a bad expression.
int Hex_Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void Hexa_Write(Runtime& rt) {
  int count = 0;
  std::string text;
  Tableau_Fichiers* entry = Hexa_Arguments(rt, "W", count, &text);
  if (entry == nullptr) return;
  // The text must hold at least two digits per byte; digits past 2*count are ignored.
  if (text.size() < 2 * static_cast<std::size_t>(count))
    return void(Report_Runtime_Error(rt, Error::Bad_Array_Size));
  for (int i = 0; i < count; ++i) {
    const int high = Hex_Digit(text[static_cast<std::size_t>(2 * i)]);
    const int low = Hex_Digit(text[static_cast<std::size_t>(2 * i + 1)]);
    // A bad digit stops the loop, but the bytes before it are already written.
    if (high < 0 || low < 0) return void(Report_Runtime_Error(rt, Error::Bad_Expression));
    // Example: "7f" gives 7*16+15 = 127.
    Put_Byte(*entry, high * 16 + low);
  }
}

// Moves the position in an entry opened in either mode, counted in bytes from the start.
void Position(Runtime& rt) {
  int n = 0;
  if (!File_Entry(rt, rt.Files.Binary, rt.Host.Parameter[1], n)) return;
  Tableau_Fichiers& entry = Binary_Entry(rt, n);
  if (entry.Mode.empty()) return void(Report_Runtime_Error(rt, Error::File_Number_Not_Defined));
  const double number = Evaluate_Numeric(rt, rt.Host.Parameter[2]);
  if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_Arithmetic));
  if (number < 0) return void(Report_Runtime_Error(rt, Error::Negative_Value));
  // nearbyint uses the current rounding mode; in the default mode 2.5 becomes 2 and 3.5 becomes 4.
  const double rounded = std::nearbyint(number);
  // The value is capped at 9.2e18, just under the largest 64-bit signed value, before the cast to
  // long.
  if (std::fseek(entry.Handle.get(), static_cast<long>(std::min(rounded, 9.2e18)), SEEK_SET) != 0) {
    throw External_Error("Cannot move in \"" + entry.Name + "\": " + std::strerror(errno));
  }
}

void Close(Runtime& rt) {
  int n = 0;
  if (!File_Entry(rt, rt.Files.Binary, rt.Host.Parameter[1], n)) return;
  Tableau_Fichiers& entry = Binary_Entry(rt, n);
  if (entry.Mode.empty()) return void(Report_Runtime_Error(rt, Error::File_Number_Not_Defined));
  // The name is copied because the entry is cleared before fclose and the error message still
  // needs it.
  const std::string name = entry.Name;
  // The entry is freed before the handle closes, so even a close that fails leaves the number open
  // to reuse.
  entry.Mode.clear();
  entry.Name.clear();
  // Bytes still buffered are written here: a full disk shows at the close.
  if (std::fclose(entry.Handle.release()) != 0) {
    throw External_Error("Cannot close \"" + name + "\": " + std::strerror(errno));
  }
}

// Maps each statement name to its handler; Binary_File_Statements hands this table over as one
// family.
constexpr Statement_Binding kBindings[] = {
    {"FILEBIN_OPEN_READ", Open_Read},
    {"FILEBIN_OPEN_WRITE", Open_Write},
    {"FILEBIN_READ", Read},
    {"FILEBIN_WRITE", Write},
    {"FILEBIN_BLOCK_READ", Block_Read},
    {"FILEBIN_BLOCK_WRITE", Block_Write},
    {"FILEBIN_HEXA_READ", Hexa_Read},
    {"FILEBIN_HEXA_WRITE", Hexa_Write},
    {"FILEBIN_POSITION", Position},
    {"FILEBIN_CLOSE", Close},
};

}  // namespace

Statement_Family Binary_File_Statements() {
  return {"binary files", kBindings};
}

}  // namespace mvx

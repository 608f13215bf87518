// Numbered text files: open, read, write, close. Lines end with CR LF when
// written; CR LF, LF or CR end them when read. Bytes pass unchanged.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/FileArguments.h"
#include "files/Paths.h"
#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"
#include "values/Assignment.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"
#include "values/Text.h"
#include "values/TextLimits.h"

namespace mvx {

namespace {

[[noreturn]] void Platform_Failure(const std::string& what, const std::string& name) {
  throw External_Error(what + " \"" + name + "\": " + std::strerror(errno));
}

Tableau_Fichiers& Text_Entry(Runtime& rt, int n) {
  return rt.Files.Text[static_cast<std::size_t>(n)];
}

void Open_Read(Runtime& rt) {
  int n = 0;
  std::string name;
  if (!Open_Arguments(rt, rt.Files.Text, rt.Host.Parameter[1], rt.Host.Parameter[2], n, name))
    return;
  File_Handle file(std::fopen(Native_Path(name).c_str(), "rb"));
  if (!file) return void(Report_Runtime_Error(rt, Error::File_Not_Created));
  Tableau_Fichiers& entry = Text_Entry(rt, n);
  entry = {"R", name, std::move(file)};
}

// Creating empties the file; appending needs an existing one ("r+b" never
// creates) and writes at its end.
void Open_For_Writing(Runtime& rt, bool append) {
  int n = 0;
  std::string name;
  if (!Open_Arguments(rt, rt.Files.Text, rt.Host.Parameter[1], rt.Host.Parameter[2], n, name))
    return;
  // The entry is in use only once its file is open: a number whose open
  // failed must stay free, or a later write would reach no file.
  File_Handle file(std::fopen(Native_Path(name).c_str(), append ? "r+b" : "wb"));
  if (!file) Platform_Failure("Cannot open for writing", name);
  if (append && std::fseek(file.get(), 0, SEEK_END) != 0)
    Platform_Failure("Cannot append to", name);
  Text_Entry(rt, n) = {"W", name, std::move(file)};
}

void Open_Write(Runtime& rt) {
  Open_For_Writing(rt, false);
}
void Open_Append(Runtime& rt) {
  Open_For_Writing(rt, true);
}

// The entry n of a statement that reads (mode "R") or writes (mode "W").
Tableau_Fichiers* Entry_In_Mode(Runtime& rt, const char* mode) {
  int n = 0;
  if (!File_Entry(rt, rt.Files.Text, rt.Host.Parameter[1], n)) return nullptr;
  Tableau_Fichiers& entry = Text_Entry(rt, n);
  if (entry.Mode != mode) {
    Report_Runtime_Error(
        rt, mode[0] == 'R' ? Error::File_Not_For_Reading : Error::File_Not_For_Writing);
    return nullptr;
  }
  return &entry;
}

void Write_Bytes(Tableau_Fichiers& entry, const std::string& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), entry.Handle.get()) != bytes.size()) {
    Platform_Failure("Cannot write to", entry.Name);
  }
}

void Write(Runtime& rt) {
  Tableau_Fichiers* entry = Entry_In_Mode(rt, "W");
  std::string text;
  if (entry == nullptr || !Text_Argument(rt, rt.Host.Parameter[2], text)) return;
  Write_Bytes(*entry, text);
  if (std::fflush(entry->Handle.get()) != 0) Platform_Failure("Cannot write to", entry->Name);
}

void Write_Line(Runtime& rt) {
  Tableau_Fichiers* entry = Entry_In_Mode(rt, "W");
  std::string text;
  if (entry == nullptr || !Text_Argument(rt, rt.Host.Parameter[2], text)) return;
  text.append("\r\n");
  Write_Bytes(*entry, text);
}

}  // namespace

// The rest of the current line; consume_end also moves past its line end.
// A line past the longest text stops one character beyond it.
std::string Read_Text_Line(std::FILE* file, bool consume_end) {
  std::string line;
  int c = 0;
  while ((c = std::fgetc(file)) != EOF && c != '\r' && c != '\n') {
    line += static_cast<char>(c);
    if (line.size() > kMaxTextLength) return line;
  }
  if (c == EOF) return line;
  if (!consume_end) {
    std::ungetc(c, file);
  } else if (c == '\r') {
    const int next = std::fgetc(file);
    if (next != '\n' && next != EOF) std::ungetc(next, file);
  }
  return line;
}

bool Text_File_At_End(std::FILE* file) {
  const int c = std::fgetc(file);
  if (c == EOF) return true;
  std::ungetc(c, file);
  return false;
}

namespace {

// Stores a text read from a file by the variable's kind: numbers must read
// as numbers (error 48), texts are stored as they are (error 52 past the
// longest text).
void Store_Read_Text(Runtime& rt, const Variable_Reference& ref, const std::string& text) {
  if (text.size() > kMaxTextLength) {
    Set_Evaluation_Failure(rt, kTextTooLong[0], kTextTooLong[1]);
    return void(Report_Runtime_Error(rt, Error::Bad_String));
  }
  Variable_Entry& v = Variable_At(rt, ref.Entry);
  const bool element = !Is_Scalar(v.Kind);
  if (Element_Type(v.Kind) == 2) {
    return element ? Store_String_Element(v, ref.I, ref.J, text) : Store_String(v, text);
  }
  std::optional<double> value = Element_Type(v.Kind) == 1
                                    ? Text_To_Whole_Number(Trim(text))
                                    : Text_To_Number(text, rt.Evaluator.Conversion_Separator);
  if (!value) return void(Report_Runtime_Error(rt, Error::Bad_Expression));
  return element ? Store_Number_Element(v, ref.I, ref.J, *value) : Store_Number(v, *value);
}

void Read_Into_Variable(Runtime& rt, bool consume_end) {
  Tableau_Fichiers* entry = Entry_In_Mode(rt, "R");
  if (entry == nullptr) return;
  const Variable_Reference ref = Resolve_Variable_Reference(rt, rt.Host.Parameter[2]);
  if (!ref.Ok) return void(Report_Runtime_Error(rt, Error::Variable_Not_Declared));
  Store_Read_Text(rt, ref, Read_Text_Line(entry->Handle.get(), consume_end));
}

void Read(Runtime& rt) {
  Read_Into_Variable(rt, false);
}
void Read_Line(Runtime& rt) {
  Read_Into_Variable(rt, true);
}

void Read_Buffer(Runtime& rt) {
  Tableau_Fichiers* entry = Entry_In_Mode(rt, "R");
  if (entry == nullptr) return;
  const Variable_Reference ref = Resolve_Variable_Reference(rt, rt.Host.Parameter[2]);
  if (!ref.Ok) return void(Report_Runtime_Error(rt, Error::Variable_Not_Declared));
  if (Element_Type(ref.Kind) != 2)
    return void(Report_Runtime_Error(rt, Error::Chain_Variable_Only));
  int count = 0;
  if (!Integer_Argument(rt, rt.Host.Parameter[3], count)) return;
  if (count < 1) return void(Report_Runtime_Error(rt, Error::Zero_Or_Negative));
  std::string text;
  const std::size_t wanted =
      std::min<std::size_t>(static_cast<std::size_t>(count), kMaxTextLength + 1);
  for (std::size_t k = 0; k < wanted; ++k) {
    const int c = std::fgetc(entry->Handle.get());
    if (c == EOF) break;
    text += static_cast<char>(c);
  }
  Store_Read_Text(rt, ref, text);
}

void Write_Buffer(Runtime& rt) {
  Tableau_Fichiers* entry = Entry_In_Mode(rt, "W");
  std::string text;
  int count = 0;
  if (entry == nullptr || !Text_Argument(rt, rt.Host.Parameter[2], text) ||
      !Integer_Argument(rt, rt.Host.Parameter[3], count)) {
    return;
  }
  if (count < 1) return void(Report_Runtime_Error(rt, Error::Zero_Or_Negative));
  const auto wanted = static_cast<std::size_t>(count);
  if (text.size() > wanted) text.resize(wanted);
  Write_Bytes(*entry, text);
  // The blanks go in pieces: a large count must not take its size in memory.
  const std::string blanks(std::min<std::size_t>(wanted - text.size(), 65536), ' ');
  for (std::size_t left = wanted - text.size(); left > 0;) {
    const std::size_t piece = std::min(left, blanks.size());
    if (std::fwrite(blanks.data(), 1, piece, entry->Handle.get()) != piece) {
      Platform_Failure("Cannot write to", entry->Name);
    }
    left -= piece;
  }
  if (std::fflush(entry->Handle.get()) != 0) Platform_Failure("Cannot write to", entry->Name);
}

void Close(Runtime& rt) {
  int n = 0;
  if (!File_Entry(rt, rt.Files.Text, rt.Host.Parameter[1], n)) return;
  Tableau_Fichiers& entry = Text_Entry(rt, n);
  if (entry.Mode.empty()) return void(Report_Runtime_Error(rt, Error::File_Number_Not_Defined));
  const std::string name = entry.Name;
  entry.Mode.clear();
  entry.Name.clear();
  std::FILE* file = entry.Handle.release();
  if (std::fclose(file) != 0) Platform_Failure("Cannot close", name);
}

constexpr Statement_Binding kBindings[] = {
    {"FILE_OPEN_READ", Open_Read},     {"FILE_OPEN_WRITE", Open_Write},
    {"FILE_OPEN_APPEND", Open_Append}, {"FILE_WRITE", Write},
    {"FILE_WRITELN", Write_Line},      {"FILE_READ", Read},
    {"FILE_READLN", Read_Line},        {"FILE_READBUF", Read_Buffer},
    {"FILE_WRITEBUF", Write_Buffer},   {"FILE_CLOSE", Close},
};

}  // namespace

Statement_Family Text_File_Statements() {
  return {"text files", kBindings};
}

}  // namespace mvx

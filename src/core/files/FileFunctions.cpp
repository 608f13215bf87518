// Functions that read the file tables: FILE_EOF, FILEBIN_POS, FILEBIN_SIZE,
// FILEBIN_READ, FILE_READ$, FILE_READLN$, FILEBIN_HEXA_READ$.
#include <sys/stat.h>

#include "files/FileTables.h"
#include "host/Runtime.h"
#include "values/FunctionRegistry.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// Each failure passes Fail an English and a French message.
void Out_Of_Range(Function_Call& c) {
  c.Fail("FILE number out of range", "Numéro de FICHIER hors limites");
}
void Not_Defined(Function_Call& c) {
  c.Fail("FILE number not defined", "Numéro de FICHIER non défini");
}
void Not_For_Reading(Function_Call& c) {
  c.Fail("FILE number not used for reading", "Numéro de FICHIER non utilisé en lecture");
}

// The open entry of file number argument 0, null after a failure.
Tableau_Fichiers* Open_Entry(Function_Call& c, std::vector<Tableau_Fichiers>& table, bool rounded) {
  // With rounded false the number comes from c.Integer(0) instead of rounding c.Number(0).
  const int n = rounded ? Integer_From_Real(c.Number(0)) : c.Integer(0);
  // The table is never grown here, so a number that was never opened fails as out of range.
  if (n < 1 || n >= static_cast<int>(table.size())) return Out_Of_Range(c), nullptr;
  Tableau_Fichiers& entry = table[static_cast<std::size_t>(n)];
  if (entry.Mode.empty()) return Not_Defined(c), nullptr;
  return &entry;
}

void File_Eof(Function_Call& c) {
  Tableau_Fichiers* entry = Open_Entry(c, c.Rt.Files.Text, true);
  if (entry == nullptr) return;
  // A text file open for anything but reading always answers 1.
  if (entry->Mode != "R") return c.Answer_Number(1);
  c.Answer_Number(Text_File_At_End(entry->Handle.get()) ? 1 : 0);
}

void Filebin_Pos(Function_Call& c) {
  Tableau_Fichiers* entry = Open_Entry(c, c.Rt.Files.Binary, true);
  // ftell works in either mode, giving the byte offset from the start.
  if (entry != nullptr) c.Answer_Number(static_cast<double>(std::ftell(entry->Handle.get())));
}

void Filebin_Size(Function_Call& c) {
  Tableau_Fichiers* entry = Open_Entry(c, c.Rt.Files.Binary, true);
  if (entry == nullptr) return;
  // The flush makes bytes still buffered by a write handle count in the size fstat reports.
  std::fflush(entry->Handle.get());
  struct stat info {};
  if (::fstat(fileno(entry->Handle.get()), &info) != 0)
    throw External_Error("Cannot read the size of \"" + entry->Name + "\"");
  c.Answer_Number(static_cast<double>(info.st_size));
}

void Filebin_Read(Function_Call& c) {
  Tableau_Fichiers* entry = Open_Entry(c, c.Rt.Files.Binary, true);
  if (entry == nullptr) return;
  if (entry->Mode != "R") return Not_For_Reading(c);
  const int byte = std::fgetc(entry->Handle.get());
  // A read at or past the end answers 0, as Get_Byte does for the statements.
  c.Answer_Number(byte == EOF ? 0 : byte);
}

// consume_end is the one difference between FILE_READ$ and FILE_READLN$ and is passed on to
// Read_Text_Line.
void Read_Text(Function_Call& c, bool consume_end) {
  Tableau_Fichiers* entry = Open_Entry(c, c.Rt.Files.Text, false);
  if (entry == nullptr) return;
  if (entry->Mode != "R") return Not_For_Reading(c);
  c.Answer_Text(Read_Text_Line(entry->Handle.get(), consume_end));
}
void File_Read_Text(Function_Call& c) {
  Read_Text(c, false);
}
void File_Readln_Text(Function_Call& c) {
  Read_Text(c, true);
}

void Filebin_Hexa_Read_Text(Function_Call& c) {
  Tableau_Fichiers* entry = Open_Entry(c, c.Rt.Files.Binary, false);
  if (entry == nullptr) return;
  if (entry->Mode != "R") return Not_For_Reading(c);
  const int count = c.Integer(1);
  // The same 1..2000 limit as the FILEBIN_HEXA_READ statement.
  if (count < 1 || count > 2000) {
    return c.Fail("Value must be between 1 and 2000",
                  "La valeur doit être comprise entre 1 et 2000");
  }
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // Uppercase digits, high half first; a byte past the end gives "00".
  for (int i = 0; i < count; ++i) {
    int byte = std::fgetc(entry->Handle.get());
    if (byte == EOF) byte = 0;
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  c.Answer_Text(std::move(text));
}

constexpr Function_Binding kNumbers[] = {
    {Function_Id::File_Eof, File_Eof},
    {Function_Id::Filebin_Pos, Filebin_Pos},
    {Function_Id::Filebin_Size, Filebin_Size},
    {Function_Id::Filebin_Read, Filebin_Read},
};
constexpr Function_Binding kTexts[] = {
    {Function_Id::File_Read_Text, File_Read_Text},
    {Function_Id::File_Readln_Text, File_Readln_Text},
};
constexpr Function_Binding kHexa[] = {
    {Function_Id::Filebin_Hexa_Read_Text, Filebin_Hexa_Read_Text}};

}  // namespace

// Registers the three binding tables, each under its own Function_Rule.
void Register_File_Functions() {
  Register_Function_Family({"files", Function_Rule::F_N, kNumbers});
  Register_Function_Family({"file texts", Function_Rule::W_N, kTexts});
  Register_Function_Family({"file hexadecimal", Function_Rule::W_NN, kHexa});
}

}  // namespace mvx

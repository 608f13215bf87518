// Functions of texts with a number result: the INSTR family (F list) and
// ASC, LEN, VAL, NUMERIC, HEX, FILE_EXISTS, DIR_EXISTS, HANDLE_FORM, LABEL,
// VARIABLE (W list).
#include <filesystem>
#include <string>

#include "files/Paths.h"
#include "host/Runtime.h"
#include "values/FunctionRegistry.h"
#include "values/NumberText.h"
#include "values/Text.h"

namespace mvx {

namespace {

// Answers the 1-based position of the first match of t in s at or after the 0-based index from, or
// 0 when there is none; an empty t answers 0 too. Example: s "abcabc", t "bc", from 2 finds index
// 4 and answers 5.
std::size_t Find_From(const std::string& s, const std::string& t, std::size_t from) {
  if (t.empty()) return 0;
  const std::size_t at = s.find(t, from);
  return at == std::string::npos ? 0 : at + 1;
}

// Handlers written as templates run on a Function_Call (the rules) and on a
// Kernel_Call (the typed replays): one body for both.
template <class Call>
void Instr(Call& c) {
  c.Answer_Number(static_cast<double>(Find_From(c.Text(0), c.Text(1), 0)));
}

// Reversing both texts turns the last match into the first one, so the answer counts from the end
// of s to the last character of the last match. Example: "abcabc" and "bc" become "cbacba" and
// "cb", found at index 0, answer 1.
std::size_t Instr_Right_Of(const std::string& s, const std::string& t) {
  const std::string rs(s.rbegin(), s.rend());
  const std::string rt(t.rbegin(), t.rend());
  return Find_From(rs, rt, 0);
}

void Instr_Right(Function_Call& c) {
  c.Answer_Number(static_cast<double>(Instr_Right_Of(c.Text(0), c.Text(1))));
}

void Instr_Last(Function_Call& c) {
  const std::size_t p = Instr_Right_Of(c.Text(0), c.Text(1));
  // No match, and an empty t, answer 0 before the arithmetic below.
  if (p == 0) return c.Answer_Number(0);
  // Turns the count from the end into the 1-based start of the last match: length 6, p 1 and a
  // two-letter t give 6 - 1 - 2 + 2 = 5, where the last "bc" starts.
  c.Answer_Number(static_cast<double>(c.Text(0).size()) - static_cast<double>(p) -
                  static_cast<double>(c.Text(1).size()) + 2);
}

void Instr_Pos(Function_Call& c) {
  const int n = c.Integer(2);
  if (n <= 0) {
    return c.Fail("Function call with negative or zero value",
                  "Appel interdit d'une fonction avec valeur négative ou nulle");
  }
  const std::string& s = c.Text(0);
  // A start at or beyond the text's length answers 0 without a search, so "abc" with start 3
  // answers 0.
  if (static_cast<std::size_t>(n) >= s.size()) return c.Answer_Number(0);
  // The start is 1-based and Find_From's from is 0-based, hence n - 1; the answer still counts
  // from the start of s: "abcabc", "bc" and 3 answer 5.
  c.Answer_Number(static_cast<double>(Find_From(s, c.Text(1), static_cast<std::size_t>(n - 1))));
}

template <class Call>
void Asc(Call& c) {
  // The first byte is read as unsigned, so the answer lies in 0..255.
  c.Answer_Number(c.Text(0).empty() ? 0 : static_cast<unsigned char>(c.Text(0)[0]));
}
template <class Call>
void Len(Call& c) {
  c.Answer_Number(static_cast<double>(c.Text(0).size()));
}

template <class Call>
void Val(Call& c) {
  // The conversion follows the evaluator's current Conversion_Separator, which NUMERIC reads as
  // well.
  const auto value = Text_To_Number(c.Text(0), c.Rt.Evaluator.Conversion_Separator);
  if (!value) return c.Fail("Error in function", "Erreur dans une fonction");
  c.Answer_Number(*value);
}

void Numeric(Function_Call& c) {
  // Same conversion as VAL, but a text that does not convert answers 0 instead of failing.
  c.Answer_Number(Text_To_Number(c.Text(0), c.Rt.Evaluator.Conversion_Separator) ? 1 : 0);
}

// Up to eight hexadecimal digits, as a signed 32-bit number.
void Hex(Function_Call& c) {
  const std::string& t = c.Text(0);
  // An empty text, or one longer than eight digits, is refused before any digit is read, which
  // keeps value within 32 bits.
  if (t.empty() || t.size() > 8) {
    throw External_Error("'" + t + "' is not a valid integer value");
  }
  std::uint32_t value = 0;
  for (char ch : t) {
    int digit = -1;
    if (ch >= '0' && ch <= '9') digit = ch - '0';
    if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
    if (digit < 0) throw External_Error("'" + t + "' is not a valid integer value");
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  // The 32 bits are read as signed: "7FFFFFFF" gives 2147483647 and "FFFFFFFF" gives -1.
  c.Answer_Number(static_cast<std::int32_t>(value));
}

void File_Exists(Function_Call& c) {
  std::error_code error;
  // The error_code overload makes a failed check answer 0 instead of throwing.
  c.Answer_Number(std::filesystem::is_regular_file(Native_Path(c.Text(0)), error) ? 1 : 0);
}

void Dir_Exists(Function_Call& c) {
  std::error_code error;
  c.Answer_Number(std::filesystem::is_directory(Native_Path(c.Text(0)), error) ? 1 : 0);
}

void Handle_Form(Function_Call& c) {
  c.Answer_Number(static_cast<double>(c.Rt.Platform.Window_Handle_By_Title(c.Text(0))));
}

void Label_Function(Function_Call& c) {
  // The label name is upper-cased before Controle_Label looks it up; VARIABLE passes its name
  // unchanged.
  c.Answer_Number(Controle_Label(c.Rt, Upper_Case(c.Text(0))) ? 1 : 0);
}
void Variable_Function(Function_Call& c) {
  c.Answer_Number(Find_Variable(c.Rt, c.Text(0)) != 0 ? 1 : 0);
}

// Both_Calls_Row binds both instantiations of a template handler to one Function_Id, so the rule
// and the typed replay run one body; plain rows give only a Function_Call handler.
constexpr Function_Binding kTwoTexts[] = {
    Both_Calls_Row<Instr<Function_Call>, Instr<Kernel_Call>>(Function_Id::Instr, true),
    {Function_Id::Instr_Right, Instr_Right, true},
    {Function_Id::Instr_Last, Instr_Last, true},
};
constexpr Function_Binding kTextsAndNumber[] = {{Function_Id::Instr_Pos, Instr_Pos, true}};
constexpr Function_Binding kOneText[] = {
    Both_Calls_Row<Asc<Function_Call>, Asc<Kernel_Call>>(Function_Id::Asc),
    Both_Calls_Row<Len<Function_Call>, Len<Kernel_Call>>(Function_Id::Len),
    Both_Calls_Row<Val<Function_Call>, Val<Kernel_Call>>(Function_Id::Val),
    {Function_Id::Numeric, Numeric},
    {Function_Id::Hex, Hex},
    {Function_Id::File_Exists, File_Exists},
    {Function_Id::Dir_Exists, Dir_Exists},
    {Function_Id::Handle_Form, Handle_Form},
    {Function_Id::Label, Label_Function},
    {Function_Id::Variable, Variable_Function},
};

}  // namespace

// INSTR, INSTR_RIGHT and INSTR_LAST read two texts, INSTR_POS two texts and a whole number, the
// rest one text; each table is registered under its own Function_Rule.
void Register_Text_Number_Functions() {
  Register_Function_Family({"text search", Function_Rule::F_TT, kTwoTexts});
  Register_Function_Family({"text search from", Function_Rule::F_TTN, kTextsAndNumber});
  Register_Function_Family({"text to number", Function_Rule::W_T_Number, kOneText});
}

}  // namespace mvx

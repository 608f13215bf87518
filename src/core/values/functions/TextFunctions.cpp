// Functions with a text result (W list): cutting, joining, case, numbers as
// text, file-name parts, parameters and the test functions.
#include <algorithm>
#include <cstdio>
#include <string>

#include "host/Runtime.h"
#include "values/FunctionRegistry.h"
#include "values/NumberText.h"
#include "values/Text.h"
#include "values/TextLimits.h"

namespace mvx {

namespace {

// Handlers written as templates run on a Function_Call (the rules) and on a
// Kernel_Call (the typed replays): one body for both.

template <class Call>
void Negative(Call& c) {
  // Shared failures, in English and French, for both call types.
  c.Fail("Function call with negative value", "Appel interdit d'une fonction avec valeur négative");
}
template <class Call>
void Negative_Or_Zero(Call& c) {
  c.Fail("Function call with negative or zero value",
         "Appel interdit d'une fonction avec valeur négative ou nulle");
}

template <class Call>
void Left(Call& c) {
  // substr clamps the count, so Left("ABC", 5) is "ABC" and a count of 0 gives the empty text.
  const int n = c.Integer(1);
  if (n < 0) return Negative(c);
  c.Answer_Text_Copy(std::string_view(c.Text(0)).substr(0, static_cast<std::size_t>(n)));
}

template <class Call>
void Right(Call& c) {
  const int n = c.Integer(1);
  if (n < 0) return Negative(c);
  const std::string& s = c.Text(0);
  // The count is clamped to the length: for Right("HELLO", 2), count is 2 and the cut starts at 3,
  // giving "LO".
  const std::size_t count = std::min(s.size(), static_cast<std::size_t>(n));
  c.Answer_Text_Copy(std::string_view(s).substr(s.size() - count));
}

void Right_Pos(Function_Call& c) {
  const int n = c.Integer(1);
  if (n < 0) return Negative(c);
  // A count of 0 answers the empty text without calling Copy_Text; any other count is passed on
  // with the text's full length as the last argument.
  c.Answer_Text(n == 0 ? std::string()
                       : Copy_Text(c.Text(0), n, static_cast<long long>(c.Text(0).size())));
}

template <class Call>
void Mid(Call& c) {
  const int p = c.Integer(1);
  const int n = c.Integer(2);
  // Both the position and the count must be at least 1 before Text_Slice cuts.
  if (p <= 0 || n <= 0) return Negative_Or_Zero(c);
  c.Answer_Text_Copy(Text_Slice(c.Text(0), p, n));
}

void Insert(Function_Call& c) {
  const int p = c.Integer(2);
  if (p <= 0) return Negative_Or_Zero(c);
  // The combined length is checked before anything is copied. A position past the end appends:
  // Insert("ABC", "X", 2) gives "AXBC", and position 10 gives "ABCX".
  if (c.Text(0).size() + c.Text(1).size() > kMaxTextLength)
    return c.Fail(kTextTooLong[0], kTextTooLong[1]);
  std::string s = c.Text(0);
  s.insert(std::min(s.size(), static_cast<std::size_t>(p - 1)), c.Text(1));
  c.Answer_Text(std::move(s));
}

void String(Function_Call& c) {
  const int n = c.Integer(0);
  // The checks run in order: count first, then a one-character text, then the length limit, e.g.
  // String(3, "*") is "***".
  if (n <= 0) return Negative_Or_Zero(c);
  if (c.Text(1).size() != 1) {
    return c.Fail("Function call with invalid character",
                  "Appel d'une fonction avec caractère invalide");
  }
  // Refused before the text is made.
  if (static_cast<std::size_t>(n) > kMaxTextLength) return c.Fail(kTextTooLong[0], kTextTooLong[1]);
  c.Answer_Text(std::string(static_cast<std::size_t>(n), c.Text(1)[0]));
}

// The case changes are made in the answer's own room.
template <class Call>
void Upper(Call& c) {
  // The argument is copied into the answer, which is then changed in place.
  c.Answer_Text_Copy(c.Text(0));
  Upper_Case_In_Place(c.Text_Answer());
}
template <class Call>
void Lower(Call& c) {
  c.Answer_Text_Copy(c.Text(0));
  for (char& ch : c.Text_Answer()) {
    // Only ASCII A to Z change; every other byte is kept.
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
}
void Trim_Both(Function_Call& c) {
  c.Answer_Text(Trim(c.Text(0)));
}
void Trim_Leading(Function_Call& c) {
  c.Answer_Text(Trim_Left(c.Text(0)));
}
void Trim_Trailing(Function_Call& c) {
  std::string s = c.Text(0);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.pop_back();
  c.Answer_Text(std::move(s));
}
void Reverse(Function_Call& c) {
  // Reversed byte by byte.
  c.Answer_Text(std::string(c.Text(0).rbegin(), c.Text(0).rend()));
}

template <class Call>
void Chr(Call& c) {
  // Only 0 to 255 pass, each becoming a one-byte text.
  const int n = c.Integer(0);
  if (n < 0) return Negative(c);
  if (n > 255) {
    return c.Fail("Function call with value greater than 255",
                  "Appel interdit d'une fonction avec valeur supérieure à 255");
  }
  const char ch = static_cast<char>(n);
  c.Answer_Text_Copy(std::string_view(&ch, 1));
}

template <class Call>
void Str(Call& c) {
  // The number's text uses the evaluator's conversion separator.
  c.Answer_Text(Number_To_Text(c.Number(0), c.Rt.Evaluator.Conversion_Separator));
}

void Hex_Text(Function_Call& c) {
  char buffer[16];
  // The cast to 32-bit unsigned shows negatives in two's complement: -1 gives FFFFFFFF and 255
  // gives FF. Eight digits and the terminator fit in the buffer.
  std::snprintf(buffer, sizeof buffer, "%X", static_cast<std::uint32_t>(c.Integer(0)));
  c.Answer_Text(buffer);
}

// File names: "\", "/" and ":" end the folder part.
bool Is_Delimiter(char ch) {
  return ch == '\\' || ch == '/' || ch == ':';
}

std::size_t Name_Start(const std::string& f) {
  // Scans back to the last delimiter and returns the index just after it, or 0 if there is none:
  // "C:\A\B.TXT" gives 5.
  std::size_t start = f.size();
  while (start > 0 && !Is_Delimiter(f[start - 1])) --start;
  return start;
}

void Extract_Disk(Function_Call& c) {
  const std::string& f = c.Text(0);
  // A drive letter gives two characters, so "C:\X" gives "C:". A doubled leading separator counts
  // separators from index 2, so "\\srv\share\f" gives "\\srv\share", and a name with fewer
  // separators is answered whole. Any other text gives the empty text.
  if (f.size() >= 2 && f[1] == ':') return c.Answer_Text(f.substr(0, 2));
  if (f.size() >= 2 && (f[0] == '\\' || f[0] == '/') && f[1] == f[0]) {
    // \\server\share: up to the separator after the share name.
    std::size_t separators = 0;
    for (std::size_t i = 2; i < f.size(); ++i) {
      if (f[i] == '\\' || f[i] == '/') {
        if (++separators == 2) return c.Answer_Text(f.substr(0, i));
      }
    }
    return c.Answer_Text(f);
  }
  c.Answer_Text("");
}
void Extract_Path(Function_Call& c) {
  // The folder part keeps its trailing delimiter: "C:\A\B.TXT" gives "C:\A\", and Extract_Name
  // gives "B.TXT".
  c.Answer_Text(c.Text(0).substr(0, Name_Start(c.Text(0))));
}
void Extract_Name(Function_Call& c) {
  c.Answer_Text(c.Text(0).substr(Name_Start(c.Text(0))));
}
void Extract_Extension(Function_Call& c) {
  const std::string& f = c.Text(0);
  const std::size_t start = Name_Start(f);
  const std::size_t dot = f.rfind('.');
  // The extension keeps its dot, and a dot found only in the folder part gives the empty text:
  // "B.TXT" gives ".TXT", while "C:\A.D\B" gives "".
  c.Answer_Text(dot == std::string::npos || dot < start ? std::string() : f.substr(dot));
}

void Param_Value(Function_Call& c) {
  // The number is rounded first; 0 answers the executable path, 1 to the argument count answers
  // that argument, and anything else gives the empty text.
  const int k = Integer_From_Real(c.Number(0));
  const auto& arguments = c.Rt.Host.Program_Arguments;
  if (k == 0) return c.Answer_Text(c.Rt.Host.Executable_Path);
  if (k < 0 || static_cast<std::size_t>(k) > arguments.size()) return c.Answer_Text("");
  c.Answer_Text(arguments[static_cast<std::size_t>(k - 1)]);
}

// The file a program gave library slot k with LIBRARY; "_" for a slot
// without one, including slots beyond the table.
void Library_Name(Function_Call& c) {
  const int k = c.Integer(0);
  // Slots 0 to 10000 are answered whether or not the table reaches them; only negatives and values
  // above 10000 fail.
  if (k < 0) return Negative(c);
  if (k > 10000) {
    return c.Fail("Function call with value greater than 10000",
                  "Appel interdit d'une fonction avec valeur supérieure à 10000");
  }
  const auto& slots = c.Rt.Libraries.Slots;
  const auto at = static_cast<std::size_t>(k);
  c.Answer_Text(at < slots.size() && !slots[at].File.empty() ? slots[at].File : "_");
}

// The test functions show their arguments, then answer them joined.
template <bool Integers>
void Test_Function(Function_Call& c, const char* name) {
  // Lines are joined with "\n\r", and the values are joined with no separator: FTESTII$(3, 4)
  // shows P1=3 and P2=4, then answers "34".
  std::string message = std::string(name) + "\n\r";
  std::string result;
  for (std::size_t k = 0; k < c.Count(); ++k) {
    const std::string value =
        Integers ? std::to_string(c.Integer(k))
                 : Number_To_Text(c.Number(k), c.Rt.Evaluator.Conversion_Separator);
    if (k > 0) message += "\n\r";
    message += "P" + std::to_string(k + 1) + "=" + value;
    result += value;
  }
  // The box is shown before the answer is set.
  c.Rt.Platform.Message_Box(message);
  c.Answer_Text(result);
}
void Ftesti(Function_Call& c) {
  Test_Function<true>(c, "FTESTI$");
}
void Ftestr(Function_Call& c) {
  Test_Function<false>(c, "FTESTR$");
}
void Ftestii(Function_Call& c) {
  Test_Function<true>(c, "FTESTII$");
}
void Ftestrr(Function_Call& c) {
  Test_Function<false>(c, "FTESTRR$");
}
void Ftestiii(Function_Call& c) {
  Test_Function<true>(c, "FTESTIII$");
}
void Ftestrrr(Function_Call& c) {
  Test_Function<false>(c, "FTESTRRR$");
}

// Both_Calls_Row pairs the Function_Call and Kernel_Call forms of one template so the replays run
// the same body; plain rows have a handler only.
constexpr Function_Binding kTextAndNumber[] = {
    Both_Calls_Row<Left<Function_Call>, Left<Kernel_Call>>(Function_Id::Left_Text),
    Both_Calls_Row<Right<Function_Call>, Right<Kernel_Call>>(Function_Id::Right_Text),
    {Function_Id::Right_Pos_Text, Right_Pos},
};
constexpr Function_Binding kTextAndTwoNumbers[] = {
    Both_Calls_Row<Mid<Function_Call>, Mid<Kernel_Call>>(Function_Id::Mid_Text)};
constexpr Function_Binding kTwoTextsAndNumber[] = {{Function_Id::Insert_Text, Insert}};
constexpr Function_Binding kNumberAndText[] = {{Function_Id::String_Text, String}};
constexpr Function_Binding kOneText[] = {
    Both_Calls_Row<Upper<Function_Call>, Upper<Kernel_Call>>(Function_Id::Upper_Text),
    Both_Calls_Row<Lower<Function_Call>, Lower<Kernel_Call>>(Function_Id::Lower_Text),
    {Function_Id::Trim_Text, Trim_Both},
    {Function_Id::Ltrim_Text, Trim_Leading},
    {Function_Id::Rtrim_Text, Trim_Trailing},
    {Function_Id::Reverse_Text, Reverse},
    {Function_Id::File_Extract_Disk_Text, Extract_Disk},
    {Function_Id::File_Extract_Path_Text, Extract_Path},
    {Function_Id::File_Extract_Name_Text, Extract_Name},
    {Function_Id::File_Extract_Extension_Text, Extract_Extension},
};
constexpr Function_Binding kOneNumber[] = {
    Both_Calls_Row<Chr<Function_Call>, Chr<Kernel_Call>>(Function_Id::Chr_Text),
    Both_Calls_Row<Str<Function_Call>, Str<Kernel_Call>>(Function_Id::Str_Text),
    {Function_Id::Hex_Text, Hex_Text},
    {Function_Id::Param_Value_Text, Param_Value},
    {Function_Id::Library_Text, Library_Name},
    {Function_Id::Ftesti_Text, Ftesti},
    {Function_Id::Ftestr_Text, Ftestr},
};
constexpr Function_Binding kTwoNumbers[] = {{Function_Id::Ftestii_Text, Ftestii},
                                            {Function_Id::Ftestrr_Text, Ftestrr}};
constexpr Function_Binding kThreeNumbers[] = {{Function_Id::Ftestiii_Text, Ftestiii},
                                              {Function_Id::Ftestrrr_Text, Ftestrrr}};

}  // namespace

// Each family names its argument rule; the letters follow the argument order the handlers read,
// e.g. W_TNN for Mid's text and two numbers, and W_NT for String's count and character.
void Register_Text_Functions() {
  Register_Function_Family({"text and number", Function_Rule::W_TN, kTextAndNumber});
  Register_Function_Family({"text and two numbers", Function_Rule::W_TNN, kTextAndTwoNumbers});
  Register_Function_Family({"two texts and number", Function_Rule::W_TTN, kTwoTextsAndNumber});
  Register_Function_Family({"number and text", Function_Rule::W_NT, kNumberAndText});
  Register_Function_Family({"text", Function_Rule::W_T_Text, kOneText});
  Register_Function_Family({"number to text", Function_Rule::W_N, kOneNumber});
  Register_Function_Family({"two numbers to text", Function_Rule::W_NN, kTwoNumbers});
  Register_Function_Family({"three numbers to text", Function_Rule::W_NNN, kThreeNumbers});
}

}  // namespace mvx

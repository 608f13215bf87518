// Functions that ask the user: message dialogs and the input box.
#include "host/Runtime.h"
#include "values/FunctionRegistry.h"

namespace mvx {

namespace {

using Kind = Ui::Dialog_Kind;

// One handler per dialog kind, picked by the template argument; it passes false where
// Yes_No_Dialog passes true. Only an Ok answer gives 1, and every other answer gives 0.
template <Kind K>
void Ok_Dialog(Function_Call& c) {
  const Ui::Answer answer = c.Rt.Platform.Message_Dialog(K, c.Text(0), false);
  c.Answer_Number(answer == Ui::Answer::Ok ? 1 : 0);
}

// Yes gives 1 and No gives 2; any other answer gives 0.
template <Kind K>
void Yes_No_Dialog(Function_Call& c) {
  const Ui::Answer answer = c.Rt.Platform.Message_Dialog(K, c.Text(0), true);
  c.Answer_Number(answer == Ui::Answer::Yes ? 1 : (answer == Ui::Answer::No ? 2 : 0));
}

// MESSAGE_INPUT (title, prompt, default): 1 for OK; the text goes to MESSAGE_TEXT$.
void Message_Input(Function_Call& c) {
  // The box is handed text seeded with the default. On a cancel, MESSAGE_TEXT$ gets the default
  // again, not whatever text holds after the call.
  std::string text = c.Text(2);
  const bool ok = c.Rt.Platform.Input_Box(c.Text(0), c.Text(1), text);
  c.Rt.Message_Text = ok ? text : c.Text(2);
  c.Answer_Number(ok ? 1 : 0);
}

// MESSAGE_INPUT$ (title, prompt, default): the text, the default when cancelled.
void Message_Input_Text(Function_Call& c) {
  std::string text = c.Text(2);
  const bool ok = c.Rt.Platform.Input_Box(c.Text(0), c.Text(1), text);
  c.Answer_Text(ok ? text : c.Text(2));
}

// Each row ties a function id to its handler; every row here takes one text, the F_T rule used
// below.
constexpr Function_Binding kOneText[] = {
    {Function_Id::Message_Information_Ok, Ok_Dialog<Kind::Information>},
    {Function_Id::Message_Warning_Ok, Ok_Dialog<Kind::Warning>},
    {Function_Id::Message_Error_Ok, Ok_Dialog<Kind::Error>},
    {Function_Id::Message_Confirmation_Ok, Ok_Dialog<Kind::Confirmation>},
    {Function_Id::Message_Information_Yes_No, Yes_No_Dialog<Kind::Information>},
    {Function_Id::Message_Warning_Yes_No, Yes_No_Dialog<Kind::Warning>},
    {Function_Id::Message_Error_Yes_No, Yes_No_Dialog<Kind::Error>},
    {Function_Id::Message_Confirmation_Yes_No, Yes_No_Dialog<Kind::Confirmation>},
};
constexpr Function_Binding kThreeTexts[] = {{Function_Id::Message_Input, Message_Input}};
constexpr Function_Binding kThreeTextsText[] = {
    {Function_Id::Message_Input_Text, Message_Input_Text}};

}  // namespace

// One family per argument rule: the three-text input box has both a number-answer form (F_TTT) and
// a text-answer form (W_TTT).
void Register_Dialog_Functions() {
  Register_Function_Family({"message dialogs", Function_Rule::F_T, kOneText});
  Register_Function_Family({"input box", Function_Rule::F_TTT, kThreeTexts});
  Register_Function_Family({"input box text", Function_Rule::W_TTT, kThreeTextsText});
}

}  // namespace mvx

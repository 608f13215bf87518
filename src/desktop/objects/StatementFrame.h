// The common frame of the statements whose first parameter is an object:
// number (46, 47), further parameters (29, 52), existence (51), kind (50).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace mvx {

struct Runtime;

enum class Kind_Answer { Act, Refuse, Ignore };

// Evaluates the object number of text without the existence test; n is
// rounded. False after error 46 or 47.
bool Object_Number_In_Range(Runtime& rt, std::string_view text, int& n);
// The existence test (51) and the kind test: kinds in refused give error 50,
// kinds in ignored end the statement silently. True when the statement acts.
bool Object_Accepts(Runtime& rt, int n, std::initializer_list<int> refused,
                    std::initializer_list<int> ignored = {});
bool Number_Parameter(Runtime& rt, std::string_view text, double& value);
// The frame of "object, text" statements: the number (46, 47), the text (52),
// then the existence test (51).
bool Object_And_Text(Runtime& rt, int& n, std::string& text);
bool Text_Parameter(Runtime& rt, std::string_view text, std::string& value);

}  // namespace mvx

// The common checks of the functions whose argument is an object number.
#pragma once

namespace mvx {

class Function_Call;

void Object_Out_Of_Range(Function_Call& c);
void Object_Not_Created(Function_Call& c);
void Wrong_Kind(Function_Call& c);
// The object numbered value, tested against the table before rounding, when
// it exists; -1 after failing the call.
int Existing_Object(Function_Call& c, double value);

}  // namespace mvx

/*
 * Shared failures for functions that take an object number. Each one fails the call with an
 * English and a French message, and Existing_Object chains the range and existence checks.
 */
#include "objects/FunctionFrame.h"

#include "objects/ObjectRegistry.h"
#include "values/FunctionRegistry.h"
#include "values/NumberText.h"

namespace mvx {

void Object_Out_Of_Range(Function_Call& c) {
  c.Fail("OBJECT number out of range", "Numéro d'OBJET hors limites");
}

void Object_Not_Created(Function_Call& c) {
  c.Fail("OBJECT does not exist (not created)", "L'OBJET n'existe pas (pas créé)");
}

void Wrong_Kind(Function_Call& c) {
  c.Fail("Not successful function for this kind of OBJECT",
         "Fonction non applicable pour ce type d'OBJET");
}

int Existing_Object(Function_Call& c, double value) {
  // The negated test also fails a NaN. The range is checked on the real value before rounding, so
  // Capacity() + 0.4 fails even though it would round to Capacity().
  if (!(value >= 0 && value <= Objects().Capacity())) return Object_Out_Of_Range(c), -1;
  const int n = Integer_From_Real(value);
  if (!Objects().Exists(n)) return Object_Not_Created(c), -1;
  return n;
}

}  // namespace mvx

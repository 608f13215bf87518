// DIM, DIM_LOCAL, FREE, and the decimal separator statements.
#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"
#include "values/Assignment.h"
#include "values/Evaluator.h"
#include "values/FunctionNames.h"
#include "values/NumberText.h"
#include "values/Text.h"

namespace mvx {

namespace {

// Arrays larger than this are refused with "Allowed capacity of array
// exceeded" rather than exhausting the machine's memory.
constexpr long long kMaxArrayElements = 100'000'000;

// Array kinds are derived from the scalar kind of the name: scalar kind + 3 for one index, + 6 for
// two. commas counts the separators in the bounds, so 0 means one dimension.
int Kind_For(const std::string& name, int commas) {
  const int scalar = Scalar_Kind_Of_Name(name);
  return commas == 0 ? scalar + 3 : scalar + 6;
}

// Declares the items of a DIM or DIM_LOCAL list; the first error ends it.
void Declare_List(Runtime& rt, bool local) {
  // The parameter is copied so the view that Extrait_Gauche_DIM consumes item by item stays valid
  // for the whole loop.
  const std::string text = rt.Host.Parameter[1];
  std::string_view list = text;
  std::string item;
  // A bound expression that fails to evaluate is error 29 under DIM_LOCAL and error 38 under DIM.
  const Error bound_error = local ? Error::Bad_Arithmetic : Error::Bad_Array_Size;
  while (Extrait_Gauche_DIM(list, item)) {
    if (Ends_With(item, ")")) {
      const std::size_t open = item.find('(');
      if (open == std::string::npos)
        return void(Report_Runtime_Error(rt, Error::Bad_Variable_Name));
      const std::string name = item.substr(0, open);
      if (!Is_Valid_Name(name)) return void(Report_Runtime_Error(rt, Error::Bad_Variable_Name));
      // DIM_LOCAL checks only the current sub's locals, so a local may share a global's name. DIM
      // refuses any name that Find_Variable already finds.
      if (local ? Local_Exists(rt, name) : Find_Variable(rt, name) != 0) {
        return void(Report_Runtime_Error(rt, Error::Name_Already_Defined));
      }
      const std::size_t close = item.find(')');
      const std::string bounds = Trim(std::string_view(item).substr(open + 1, close - open - 1));
      const auto commas = std::count(bounds.begin(), bounds.end(), ',');
      // Bounds with two or more commas would need three dimensions and are refused with error 36.
      if (commas >= 2) return void(Report_Runtime_Error(rt, Error::Too_Many_Dimensions));
      const int kind = Kind_For(name, static_cast<int>(commas));
      if (!local && Is_Function_Name(rt, name, kind))
        return void(Report_Runtime_Error(rt, Error::Name_Is_Function));
      const std::size_t comma = bounds.find(',');
      const auto bound = [&](std::string_view text, int& value) {
        const double number = Evaluate_Numeric(rt, Trim(text));
        if (Evaluation_Failed(rt)) return false;
        value = Integer_From_Real(number);
        return true;
      };
      // m stays -1 for a one-dimension array. Bounds are inclusive from 0, so DIM A(9,4) gives (9
      // + 1) * (4 + 1) = 50 elements.
      int n = 0, m = -1;
      if (!bound(std::string_view(bounds).substr(0, comma), n)) {
        return void(Report_Runtime_Error(rt, bound_error));
      }
      if (comma != std::string::npos && !bound(std::string_view(bounds).substr(comma + 1), m)) {
        return void(Report_Runtime_Error(rt, bound_error));
      }
      // Negative bounds have no elements to give.
      if (n < 0 || (commas == 1 && m < 0))
        return void(Report_Runtime_Error(rt, Error::Bad_Array_Size));
      // The product is taken in long long so that bounds near the int limit cannot overflow before
      // the comparison with kMaxArrayElements.
      const long long elements = (n + 1LL) * (commas == 1 ? m + 1LL : 1LL);
      if (elements > kMaxArrayElements)
        return void(Report_Runtime_Error(rt, Error::Array_Too_Large));
      // Locals are stored under "SUBNAME!NAME" with the name upper-cased; globals keep the name as
      // written in the list.
      Declare_Array(rt, local ? rt.Sub.Name + "!" + Upper_Case(name) : name, kind, n, m);
      continue;
    }
    if (!Is_Valid_Name(item)) return void(Report_Runtime_Error(rt, Error::Bad_Variable_Name));
    // The qualified name is compared with the sub's parameter names, which are held at indexes 1
    // to Parameter_Count, so a local cannot shadow a parameter (error 154).
    const std::string qualified = rt.Sub.Name + "!" + Upper_Case(item);
    if (local) {
      const Sub_Entry& sub = rt.Blocks.Sub_Table[static_cast<std::size_t>(rt.Sub.Sub_Table_Index)];
      for (int k = 1; k <= sub.Parameter_Count; ++k) {
        if (sub.Parameter_Names[static_cast<std::size_t>(k)] == qualified) {
          return void(Report_Runtime_Error(rt, Error::Already_A_Parameter));
        }
      }
    }
    if (local ? Local_Exists(rt, item) : Find_Variable(rt, item) != 0) {
      return void(Report_Runtime_Error(rt, Error::Name_Already_Defined));
    }
    Declare_Scalar(rt, local ? qualified : item, Scalar_Kind_Of_Name(item));
  }
}

void Dim(Runtime& rt) {
  Declare_List(rt, false);
}

void Dim_Local(Runtime& rt) {
  // DIM_LOCAL is refused with error 153 when no sub is running.
  if (!rt.Sub.Running) return void(Report_Runtime_Error(rt, Error::Dim_Local_Without_Sub));
  Declare_List(rt, true);
}

void Free(Runtime& rt) {
  const Variable_Reference ref = Resolve_Variable_Reference(rt, rt.Host.Parameter[1]);
  // Every resolution failure is reported as error 28, whatever ref.Message says. When the
  // reference names an element, the whole variable entry is deleted.
  if (!ref.Ok) return void(Report_Runtime_Error(rt, Error::Variable_Not_Declared));
  Delete_Variable(rt, ref.Entry);
}

// Plans read numbers with the separator: a new one makes them stale.
void Separator_Is_Point(Runtime& rt) {
  rt.Evaluator.Conversion_Separator = '.';
  rt.Fast.Invalidate();
}
void Separator_Is_Comma(Runtime& rt) {
  rt.Evaluator.Conversion_Separator = ',';
  rt.Fast.Invalidate();
}

// Binds each statement word to its handler; the family is returned under the name "declarations".
constexpr Statement_Binding kBindings[] = {
    {"DIM", Dim},
    {"DIM_LOCAL", Dim_Local},
    {"FREE", Free},
    {"SEPARATOR_IS_POINT", Separator_Is_Point},
    {"SEPARATOR_IS_COMMA", Separator_Is_Comma},
};

}  // namespace

Statement_Family Declaration_Statements() {
  return {"declarations", kBindings};
}

}  // namespace mvx

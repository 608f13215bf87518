#include "values/FunctionNames.h"

#include <iterator>
#include <string>
#include <unordered_set>

#include "host/Runtime.h"
#include "values/Text.h"

namespace mvx {

namespace {

constexpr bool kPure = true;
constexpr bool kImpure = false;

// One row per built-in function: its name, its class for the tokeniser (F:
// a number result, W: the others and the number results of texts) and
// whether it is pure (its answer depends on its arguments and the run's
// settings only, so that a plan may call it again). Its handler is bound by
// the family of its argument pattern (values/FunctionRegistry.h); the
// highlighter's words and the fast path's pure functions come from here.
constexpr Builtin_Function kFunctions[] = {
    // Numbers and texts with a number result.
    {"ABS", 'F', kPure},
    {"ACOS", 'F', kPure},
    {"ASIN", 'F', kPure},
    {"ATN", 'F', kPure},
    {"COS", 'F', kPure},
    {"SIN", 'F', kPure},
    {"TAN", 'F', kPure},
    {"DEGREE_TO_RADIAN", 'F', kPure},
    {"RADIAN_TO_DEGREE", 'F', kPure},
    {"EXP", 'F', kPure},
    {"LOG", 'F', kPure},
    {"LOG10", 'F', kPure},
    {"LOG2", 'F', kPure},
    {"SQR", 'F', kPure},
    {"HCOS", 'F', kPure},
    {"HSIN", 'F', kPure},
    {"HTAN", 'F', kPure},
    {"INT", 'F', kPure},
    {"FRAC", 'F', kPure},
    {"SGN", 'F', kPure},
    {"EVEN", 'F', kPure},
    {"ODD", 'F', kPure},
    {"WRAP_VALUE", 'F', kPure},
    {"RND", 'F', kImpure},
    {"ADR", 'F', kImpure},
    {"PEEK", 'F', kImpure},
    {"PARALLEL_INP", 'F', kImpure},
    {"MAX", 'F', kPure},
    {"MIN", 'F', kPure},
    {"MOD", 'F', kPure},
    {"POWER", 'F', kPure},
    {"BIN_AND", 'F', kPure},
    {"BIN_OR", 'F', kPure},
    {"BIN_XOR", 'F', kPure},
    {"DISK_EXISTS", 'F', kImpure},
    {"DISK_KILO_FREE", 'F', kImpure},
    {"DISK_KILO_SIZE", 'F', kImpure},
    {"DLL_CALL0", 'F', kImpure},
    {"DLL_CALL1", 'F', kImpure},
    {"DLL_CALL2", 'F', kImpure},
    {"DLL_CALL3", 'F', kImpure},
    {"DLL_CALL4", 'F', kImpure},
    {"DLL_CALL5", 'F', kImpure},
    {"DLL_CALL6", 'F', kImpure},
    {"MESSAGE_INFORMATION_OK", 'F', kImpure},
    {"MESSAGE_WARNING_OK", 'F', kImpure},
    {"MESSAGE_ERROR_OK", 'F', kImpure},
    {"MESSAGE_CONFIRMATION_OK", 'F', kImpure},
    {"MESSAGE_INFORMATION_YES_NO", 'F', kImpure},
    {"MESSAGE_WARNING_YES_NO", 'F', kImpure},
    {"MESSAGE_ERROR_YES_NO", 'F', kImpure},
    {"MESSAGE_CONFIRMATION_YES_NO", 'F', kImpure},
    {"INSTR", 'F', kPure},
    {"INSTR_RIGHT", 'F', kPure},
    {"INSTR_LAST", 'F', kPure},
    {"INSTR_POS", 'F', kPure},
    {"MESSAGE_INPUT", 'F', kImpure},
    // Objects, events and devices.
    {"OBJECT_EXISTS", 'F', kImpure},
    {"OBJECT_TYPE", 'F', kImpure},
    {"OBJECT_INTERNAL", 'F', kImpure},
    {"PARENT", 'F', kImpure},
    {"LEFT", 'F', kImpure},
    {"TOP", 'F', kImpure},
    {"WIDTH", 'F', kImpure},
    {"HEIGHT", 'F', kImpure},
    {"WIDTH_CLIENT", 'F', kImpure},
    {"HEIGHT_CLIENT", 'F', kImpure},
    {"SHOW", 'F', kImpure},
    {"HIDE", 'F', kImpure},
    {"ACTIVE", 'F', kImpure},
    {"INACTIVE", 'F', kImpure},
    {"HANDLE", 'F', kImpure},
    {"HANDLE_CANVAS", 'F', kImpure},
    {"CLICKED", 'F', kImpure},
    {"DOUBLE_CLICKED", 'F', kImpure},
    {"MOUSE_LEFT_DOWN", 'F', kImpure},
    {"MOUSE_LEFT_UP", 'F', kImpure},
    {"MOUSE_RIGHT_DOWN", 'F', kImpure},
    {"MOUSE_RIGHT_UP", 'F', kImpure},
    {"MOUSE_X_POSITION", 'F', kImpure},
    {"MOUSE_Y_POSITION", 'F', kImpure},
    {"MOUSE_X_LEFT_DOWN", 'F', kImpure},
    {"MOUSE_Y_LEFT_DOWN", 'F', kImpure},
    {"MOUSE_X_LEFT_UP", 'F', kImpure},
    {"MOUSE_Y_LEFT_UP", 'F', kImpure},
    {"MOUSE_X_RIGHT_DOWN", 'F', kImpure},
    {"MOUSE_Y_RIGHT_DOWN", 'F', kImpure},
    {"MOUSE_X_RIGHT_UP", 'F', kImpure},
    {"MOUSE_Y_RIGHT_UP", 'F', kImpure},
    {"COUNT", 'F', kImpure},
    {"ITEM_INDEX", 'F', kImpure},
    {"CARET_POSITION", 'F', kImpure},
    {"CHECKED", 'F', kImpure},
    {"CHECKED_OPTION", 'F', kImpure},
    {"POSITION", 'F', kImpure},
    {"GRID_NUMBER_COLUMN", 'F', kImpure},
    {"GRID_NUMBER_ROW", 'F', kImpure},
    {"GRID_X_TO_COLUMN", 'F', kImpure},
    {"GRID_Y_TO_ROW", 'F', kImpure},
    {"COLOR_PIXEL_RED", 'F', kImpure},
    {"COLOR_PIXEL_GREEN", 'F', kImpure},
    {"COLOR_PIXEL_BLUE", 'F', kImpure},
    {"TEXT_WIDTH", 'F', kImpure},
    {"TEXT_HEIGHT", 'F', kImpure},
    {"FIND", 'F', kImpure},
    {"REPLACE", 'F', kImpure},
    {"FILE_EOF", 'F', kImpure},
    {"FILEBIN_POS", 'F', kImpure},
    {"FILEBIN_SIZE", 'F', kImpure},
    {"FILEBIN_READ", 'F', kImpure},
    {"SPRITE_EXISTS", 'F', kImpure},
    {"SPRITE_X_POSITION", 'F', kImpure},
    {"SPRITE_Y_POSITION", 'F', kImpure},
    {"O3D_OBJECT_EXISTS", 'F', kImpure},
    {"O3D_OBJECT_TYPE", 'F', kImpure},
    {"O3D_X_POSITION", 'F', kImpure},
    {"O3D_Y_POSITION", 'F', kImpure},
    {"O3D_Z_POSITION", 'F', kImpure},
    {"O3D_X_ROTATE", 'F', kImpure},
    {"O3D_Y_ROTATE", 'F', kImpure},
    {"O3D_Z_ROTATE", 'F', kImpure},
    {"O3D_X_SCALE", 'F', kImpure},
    {"O3D_Y_SCALE", 'F', kImpure},
    {"O3D_Z_SCALE", 'F', kImpure},
    {"O3D_COLLISION", 'F', kImpure},
    {"O3D_ANIMATION_COUNT", 'F', kImpure},
    {"O3D_FRAME_COUNT", 'F', kImpure},
    {"O3D_ANIMATION_FRAME_COUNT", 'F', kImpure},
    {"O3D_ANIMATION_FRAME_START", 'F', kImpure},
    {"O3D_ANIMATION_FRAME_END", 'F', kImpure},
    {"SERIAL_PORT_EXISTS", 'F', kImpure},
    {"CURVE_ANGLE", 'F', kImpure},
    {"CURVE_VALUE", 'F', kImpure},
    // Texts with a number result.
    {"ASC", 'W', kPure},
    {"LEN", 'W', kPure},
    {"VAL", 'W', kPure},
    {"NUMERIC", 'W', kPure},
    {"HEX", 'W', kPure},
    {"FILE_EXISTS", 'W', kImpure},
    {"DIR_EXISTS", 'W', kImpure},
    {"HANDLE_FORM", 'W', kImpure},
    {"LABEL", 'W', kImpure},
    {"VARIABLE", 'W', kImpure},
    // Text results.
    {"LEFT$", 'W', kPure},
    {"RIGHT$", 'W', kPure},
    {"RIGHT_POS$", 'W', kPure},
    {"MID$", 'W', kPure},
    {"INSERT$", 'W', kPure},
    {"STRING$", 'W', kPure},
    {"UPPER$", 'W', kPure},
    {"LOWER$", 'W', kPure},
    {"TRIM$", 'W', kPure},
    {"LTRIM$", 'W', kPure},
    {"RTRIM$", 'W', kPure},
    {"REVERSE$", 'W', kPure},
    {"CHR$", 'W', kPure},
    {"STR$", 'W', kPure},
    {"HEX$", 'W', kPure},
    {"FILE_EXTRACT_DISK$", 'W', kImpure},
    {"FILE_EXTRACT_PATH$", 'W', kImpure},
    {"FILE_EXTRACT_NAME$", 'W', kImpure},
    {"FILE_EXTRACT_EXTENSION$", 'W', kImpure},
    {"TEXT$", 'W', kImpure},
    {"SELECT_READ$", 'W', kImpure},
    {"CAPTION$", 'W', kImpure},
    {"ITEM_INDEX$", 'W', kImpure},
    {"ITEM_READ$", 'W', kImpure},
    {"GRID_READ$", 'W', kImpure},
    {"FILE_NAME$", 'W', kImpure},
    {"SERIAL_READ$", 'W', kImpure},
    {"FILE_READ$", 'W', kImpure},
    {"FILE_READLN$", 'W', kImpure},
    {"FILEBIN_HEXA_READ$", 'W', kImpure},
    {"EXCEL_READ$", 'W', kImpure},
    {"EXCEL_READ_FORMULA$", 'W', kImpure},
    {"EXCEL_READ_MATRIX$", 'W', kImpure},
    {"EXCEL_READ_MATRIX_FORMULA$", 'W', kImpure},
    {"MESSAGE_INPUT$", 'W', kImpure},
    {"PARAM_VALUE$", 'W', kImpure},
    {"LIBRARY$", 'W', kImpure},
    {"FTESTI$", 'W', kImpure},
    {"FTESTR$", 'W', kImpure},
    {"FTESTII$", 'W', kImpure},
    {"FTESTRR$", 'W', kImpure},
    {"FTESTIII$", 'W', kImpure},
    {"FTESTRRR$", 'W', kImpure},
};

// The names of one class.
std::unordered_set<std::string_view> Names_Of(char letter) {
  std::unordered_set<std::string_view> names;
  for (const Builtin_Function& f : kFunctions) {
    if (f.Letter == letter) names.insert(f.Name);
  }
  return names;
}

const std::unordered_set<std::string_view>& F_List() {
  static const std::unordered_set<std::string_view> set = Names_Of('F');
  return set;
}

const std::unordered_set<std::string_view>& W_List() {
  static const std::unordered_set<std::string_view> set = Names_Of('W');
  return set;
}

}  // namespace

std::span<const Builtin_Function> Builtin_Functions() {
  return kFunctions;
}

std::vector<std::string_view> Builtin_Function_Names() {
  std::vector<std::string_view> names;
  for (const Builtin_Function& f : kFunctions) names.push_back(f.Name);
  return names;
}

bool Is_Pure_Builtin(std::string_view name) {
  static const std::unordered_set<std::string_view> pure = [] {
    std::unordered_set<std::string_view> set;
    for (const Builtin_Function& f : kFunctions) {
      if (f.Pure) set.insert(f.Name);
    }
    return set;
  }();
  return pure.count(name) != 0;
}

char Classify_Name(const Runtime& rt, std::string_view upper_name) {
  if (F_List().count(upper_name) != 0) return 'F';
  if (!rt.Library_Function_Names.empty() &&
      rt.Library_Function_Names.count(std::string(upper_name)) != 0) {
    return 'F';
  }
  if (W_List().count(upper_name) != 0) return 'W';
  return 'V';
}

bool Is_Function_Name(const Runtime& rt, std::string_view name, int kind) {
  // Only these two kinds clash with function names; the others are accepted.
  if (kind != kIntegerArray1 && kind != kRealArray2) return false;
  return Classify_Name(rt, Upper_Case(name)) != 'V';
}

}  // namespace mvx

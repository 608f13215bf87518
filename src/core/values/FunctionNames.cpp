#include "values/FunctionNames.h"

#include <iterator>
#include <string>
#include <unordered_set>

#include "host/Runtime.h"
#include "values/Text.h"

namespace mvx {

namespace {

constexpr const char* kFList[] = {
    // Numbers and texts with a number result.
    "ABS",
    "ACOS",
    "ASIN",
    "ATN",
    "COS",
    "SIN",
    "TAN",
    "DEGREE_TO_RADIAN",
    "RADIAN_TO_DEGREE",
    "EXP",
    "LOG",
    "LOG10",
    "LOG2",
    "SQR",
    "HCOS",
    "HSIN",
    "HTAN",
    "INT",
    "FRAC",
    "SGN",
    "EVEN",
    "ODD",
    "WRAP_VALUE",
    "RND",
    "ADR",
    "PEEK",
    "PARALLEL_INP",
    "MAX",
    "MIN",
    "MOD",
    "POWER",
    "BIN_AND",
    "BIN_OR",
    "BIN_XOR",
    "DISK_EXISTS",
    "DISK_KILO_FREE",
    "DISK_KILO_SIZE",
    "DLL_CALL0",
    "DLL_CALL1",
    "DLL_CALL2",
    "DLL_CALL3",
    "DLL_CALL4",
    "DLL_CALL5",
    "DLL_CALL6",
    "MESSAGE_INFORMATION_OK",
    "MESSAGE_WARNING_OK",
    "MESSAGE_ERROR_OK",
    "MESSAGE_CONFIRMATION_OK",
    "MESSAGE_INFORMATION_YES_NO",
    "MESSAGE_WARNING_YES_NO",
    "MESSAGE_ERROR_YES_NO",
    "MESSAGE_CONFIRMATION_YES_NO",
    "INSTR",
    "INSTR_RIGHT",
    "INSTR_LAST",
    "INSTR_POS",
    "MESSAGE_INPUT",
    // Objects, events and devices.
    "OBJECT_EXISTS",
    "OBJECT_TYPE",
    "OBJECT_INTERNAL",
    "PARENT",
    "LEFT",
    "TOP",
    "WIDTH",
    "HEIGHT",
    "WIDTH_CLIENT",
    "HEIGHT_CLIENT",
    "SHOW",
    "HIDE",
    "ACTIVE",
    "INACTIVE",
    "HANDLE",
    "HANDLE_CANVAS",
    "CLICKED",
    "DOUBLE_CLICKED",
    "MOUSE_LEFT_DOWN",
    "MOUSE_LEFT_UP",
    "MOUSE_RIGHT_DOWN",
    "MOUSE_RIGHT_UP",
    "MOUSE_X_POSITION",
    "MOUSE_Y_POSITION",
    "MOUSE_X_LEFT_DOWN",
    "MOUSE_Y_LEFT_DOWN",
    "MOUSE_X_LEFT_UP",
    "MOUSE_Y_LEFT_UP",
    "MOUSE_X_RIGHT_DOWN",
    "MOUSE_Y_RIGHT_DOWN",
    "MOUSE_X_RIGHT_UP",
    "MOUSE_Y_RIGHT_UP",
    "COUNT",
    "ITEM_INDEX",
    "CARET_POSITION",
    "CHECKED",
    "CHECKED_OPTION",
    "POSITION",
    "GRID_NUMBER_COLUMN",
    "GRID_NUMBER_ROW",
    "GRID_X_TO_COLUMN",
    "GRID_Y_TO_ROW",
    "COLOR_PIXEL_RED",
    "COLOR_PIXEL_GREEN",
    "COLOR_PIXEL_BLUE",
    "TEXT_WIDTH",
    "TEXT_HEIGHT",
    "FIND",
    "REPLACE",
    "FILE_EOF",
    "FILEBIN_POS",
    "FILEBIN_SIZE",
    "FILEBIN_READ",
    "SPRITE_EXISTS",
    "SPRITE_X_POSITION",
    "SPRITE_Y_POSITION",
    "O3D_OBJECT_EXISTS",
    "O3D_OBJECT_TYPE",
    "O3D_X_POSITION",
    "O3D_Y_POSITION",
    "O3D_Z_POSITION",
    "O3D_X_ROTATE",
    "O3D_Y_ROTATE",
    "O3D_Z_ROTATE",
    "O3D_X_SCALE",
    "O3D_Y_SCALE",
    "O3D_Z_SCALE",
    "O3D_COLLISION",
    "O3D_ANIMATION_COUNT",
    "O3D_FRAME_COUNT",
    "O3D_ANIMATION_FRAME_COUNT",
    "O3D_ANIMATION_FRAME_START",
    "O3D_ANIMATION_FRAME_END",
    "SERIAL_PORT_EXISTS",
    "CURVE_ANGLE",
    "CURVE_VALUE",
};

constexpr const char* kWList[] = {
    // Texts with a number result.
    "ASC",
    "LEN",
    "VAL",
    "NUMERIC",
    "HEX",
    "FILE_EXISTS",
    "DIR_EXISTS",
    "HANDLE_FORM",
    "LABEL",
    "VARIABLE",
    // Text results.
    "LEFT$",
    "RIGHT$",
    "RIGHT_POS$",
    "MID$",
    "INSERT$",
    "STRING$",
    "UPPER$",
    "LOWER$",
    "TRIM$",
    "LTRIM$",
    "RTRIM$",
    "REVERSE$",
    "CHR$",
    "STR$",
    "HEX$",
    "FILE_EXTRACT_DISK$",
    "FILE_EXTRACT_PATH$",
    "FILE_EXTRACT_NAME$",
    "FILE_EXTRACT_EXTENSION$",
    "TEXT$",
    "SELECT_READ$",
    "CAPTION$",
    "ITEM_INDEX$",
    "ITEM_READ$",
    "GRID_READ$",
    "FILE_NAME$",
    "SERIAL_READ$",
    "FILE_READ$",
    "FILE_READLN$",
    "FILEBIN_HEXA_READ$",
    "EXCEL_READ$",
    "EXCEL_READ_FORMULA$",
    "EXCEL_READ_MATRIX$",
    "EXCEL_READ_MATRIX_FORMULA$",
    "MESSAGE_INPUT$",
    "PARAM_VALUE$",
    "LIBRARY$",
    "FTESTI$",
    "FTESTR$",
    "FTESTII$",
    "FTESTRR$",
    "FTESTIII$",
    "FTESTRRR$",
};

const std::unordered_set<std::string_view>& F_List() {
  static const std::unordered_set<std::string_view> set(std::begin(kFList), std::end(kFList));
  return set;
}

const std::unordered_set<std::string_view>& W_List() {
  static const std::unordered_set<std::string_view> set(std::begin(kWList), std::end(kWList));
  return set;
}

}  // namespace

std::vector<std::string_view> Builtin_Function_Names() {
  std::vector<std::string_view> names(std::begin(kFList), std::end(kFList));
  names.insert(names.end(), std::begin(kWList), std::end(kWList));
  return names;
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

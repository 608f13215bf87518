/*
 * Answers the system variables. A name is mapped to its 1-based number through a table built once
 * from kDefinitions, and that number selects a case in Read_System_String or Read_System_Number,
 * which read the clock, the file system, the platform or fields of the Runtime. System_Name and
 * kDefinitions must list the names in the same order, since entry i of the table is number i + 1.
 * Some reads change state: INKEY$ empties the key buffer, and FILE_FIND_FIRST$ starts the
 * directory search in rt.File_Search that FILE_FIND_NEXT$ continues.
 */
#include "values/SystemVariables.h"

#include <time.h>
#include <unistd.h>
#include <ctime>
#include <filesystem>
#include <numbers>
#include <unordered_map>

#include "files/Paths.h"
#include "host/Runtime.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// Numbers start at 1 so that 0 can mean no system name; each value is one more than the index of
// the same name in kDefinitions.
enum System_Name : int {
  kClipboardStringPaste = 1,
  kDate,
  kDateDay,
  kDateMonth,
  kDateYear,
  kDirCurrent,
  kEnvironment,
  kErrorLine,
  kErrorNumber,
  kErrorType,
  kFileFindFirst,
  kFileFindNext,
  kMessageText,
  kNumberTicks,
  kNumberVariables,
  kParamNumber,
  kPi,
  kScreenX,
  kScreenY,
  kSystem,
  kTime,
  kTimeHour,
  kTimeMinute,
  kTimeSecond,
  kVersion,
  kHandleApplication,
  kUserEventLParam,
  kUserEventWParam,
  kInkey,
  kKeyDownCode,
  kKeyDownSpecial,
  kKeyUpCode,
  kKeyUpSpecial,
  kScancode,
  kNumberChange,
  kNumberEvents,
  kNumberClick,
  kNumberDoubleClick,
  kNumberActivate,
  kNumberShow,
  kNumberCurrentLine,
  kNumberKeyDown,
  kNumberKeyUp,
  kNumberObjects,
  kNumberPrintTarget,
  kNumber2DTarget,
  kNumberCommandTarget,
  kNumberInputSource,
  kNumberSprites,
  kNumberSpriteTarget,
  kNumber3DObjects,
  kNumber3DTarget,
};

// Kind 2 is a string and 3 a real, and every name ending in $ is kind 2; this order fixes the
// numbers above.
constexpr System_Variable_Definition kDefinitions[] = {
    {"CLIPBOARD_STRING_PASTE$", 2},
    {"DATE$", 2},
    {"DATE_DAY", 3},
    {"DATE_MONTH", 3},
    {"DATE_YEAR", 3},
    {"DIR_CURRENT$", 2},
    {"ENVIRONMENT$", 2},
    {"ERROR_LINE", 3},
    {"ERROR_NUMBER", 3},
    {"ERROR_TYPE$", 2},
    {"FILE_FIND_FIRST$", 2},
    {"FILE_FIND_NEXT$", 2},
    {"MESSAGE_TEXT$", 2},
    {"NUMBER_TICKS", 3},
    {"NUMBER_VARIABLES", 3},
    {"PARAM_NUMBER", 3},
    {"PI", 3},
    {"SCREEN_X", 3},
    {"SCREEN_Y", 3},
    {"SYSTEM$", 2},
    {"TIME$", 2},
    {"TIME_HOUR", 3},
    {"TIME_MINUTE", 3},
    {"TIME_SECOND", 3},
    {"VERSION$", 2},
    {"HANDLE_APPLICATION", 3},
    {"USER_EVENT_LPARAM", 3},
    {"USER_EVENT_WPARAM", 3},
    {"INKEY$", 2},
    {"KEY_DOWN_CODE", 3},
    {"KEY_DOWN_SPECIAL", 3},
    {"KEY_UP_CODE", 3},
    {"KEY_UP_SPECIAL", 3},
    {"SCANCODE", 3},
    {"NUMBER_CHANGE", 3},
    {"NUMBER_EVENTS", 3},
    {"NUMBER_CLICK", 3},
    {"NUMBER_DOUBLE_CLICK", 3},
    {"NUMBER_ACTIVATE", 3},
    {"NUMBER_SHOW", 3},
    {"NUMBER_CURRENT_LINE", 3},
    {"NUMBER_KEY_DOWN", 3},
    {"NUMBER_KEY_UP", 3},
    {"NUMBER_OBJECTS", 3},
    {"NUMBER_PRINT_TARGET", 3},
    {"NUMBER_2D_TARGET", 3},
    {"NUMBER_COMMAND_TARGET", 3},
    {"NUMBER_INPUT_SOURCE", 3},
    {"NUMBER_SPRITES", 3},
    {"NUMBER_SPRITE_TARGET", 3},
    {"NUMBER_3D_OBJECTS", 3},
    {"NUMBER_3D_TARGET", 3},
};
// Only the counts are checked here, not that the two lists are in the same order.
static_assert(std::size(kDefinitions) == kSystemVariableCount);

// localtime_r fills a tm owned by the caller; if it fails, the fields stay zero.
std::tm Now() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return parts;
}

// The formats passed here give 8 or 10 characters, well inside the 64-byte buffer.
std::string Format_Now(const char* format) {
  const std::tm parts = Now();
  char buffer[64];
  std::strftime(buffer, sizeof buffer, format, &parts);
  return buffer;
}

// The directory search of FILE_FIND_FIRST$ / FILE_FIND_NEXT$: the current
// directory, every entry.
std::string Next_Found_Name(Runtime& rt) {
  // The loop body runs at most once: it answers the current entry and moves the iterator on, so
  // each call yields one name.
  auto& search = rt.File_Search;
  std::error_code error;
  while (search.Iterator != std::filesystem::directory_iterator()) {
    const std::string name = Program_Path(search.Iterator->path().filename().string());
    search.Iterator.increment(error);
    // A failed step ends the search by setting the iterator to the end, so later calls answer "_"
    // like an exhausted search.
    if (error) search.Iterator = {};
    return name;
  }
  return "_";
}

bool User_Event_Ready(Runtime& rt) {
  // A label of -1 means no user event is being treated, so its parameters have no value to answer.
  if (rt.Stacks.User_Event_Label != -1) return true;
  Set_Evaluation_Failure(rt, "No active user event treatment",
                         "Pas de traitement utilisateur actif");
  return false;
}

}  // namespace

std::span<const System_Variable_Definition> System_Variable_Definitions() {
  return kDefinitions;
}

// Built on the first call; its keys view the literals of kDefinitions, which last the whole run.
// Matching is exact, so "PI" gives 17 and "pi" gives 0.
int System_Variable_Number(std::string_view upper_name) {
  static const std::unordered_map<std::string_view, int> numbers = [] {
    std::unordered_map<std::string_view, int> map;
    for (int i = 0; i < kSystemVariableCount; ++i) map.emplace(kDefinitions[i].Name, i + 1);
    return map;
  }();
  const auto found = numbers.find(upper_name);
  return found == numbers.end() ? 0 : found->second;
}

std::optional<std::string> Read_System_String(Runtime& rt, int number) {
  switch (number) {
    case kClipboardStringPaste:
      return rt.Platform.Clipboard_Text();
    case kDate:
      return Format_Now("%d/%m/%Y");
    case kDirCurrent: {
      std::error_code error;
      const auto path = std::filesystem::current_path(error);
      // A current directory that cannot be read answers an empty text, not a failure.
      return error ? std::string() : Program_Path(path.string());
    }
    case kEnvironment:
      return std::string("CLASSIC");
    case kErrorType:
      return rt.Errors.Last_Error_Message;
    case kFileFindFirst: {
      std::error_code error;
      // Each FILE_FIND_FIRST$ restarts at the first entry of ".". Started is set even when opening
      // fails, so FILE_FIND_NEXT$ then answers "_" instead of failing.
      rt.File_Search.Iterator = std::filesystem::directory_iterator(".", error);
      rt.File_Search.Started = true;
      if (error) rt.File_Search.Iterator = {};
      return Next_Found_Name(rt);
    }
    case kFileFindNext:
      if (!rt.File_Search.Started) {
        Set_Evaluation_Failure(rt, "Use FILE_FIND_FIRST$ before FILE_FIND_NEXT$",
                               "Utiliser FILE_FIND_FIRST$ avant FILE_FIND_NEXT$");
        return std::nullopt;
      }
      return Next_Found_Name(rt);
    case kMessageText:
      return rt.Message_Text;
    case kSystem:
      return std::string("WINDOWS");
    case kTime:
      return Format_Now("%H:%M:%S");
    case kVersion:
      return std::string(kVersionText);
    case kInkey: {
      // Pending messages are handled first so keys typed since the last read reach the buffer; the
      // read then empties it, so each key is answered once.
      rt.Platform.Process_Pending_Messages();
      std::string key = rt.Print.Key_Buffer;
      rt.Print.Key_Buffer.clear();
      return key;
    }
    // The number of a real variable, or one not in the table, reads as an empty text.
    default:
      return std::string();
  }
}

std::optional<double> Read_System_Number(Runtime& rt, int number) {
  switch (number) {
    case kDateDay:
      // Each field calls Now() on its own. tm_mon counts from 0 and tm_year from 1900, hence the +
      // 1 and + 1900.
      return Now().tm_mday;
    case kDateMonth:
      return Now().tm_mon + 1;
    case kDateYear:
      return Now().tm_year + 1900;
    case kErrorLine: {
      // Before any trapped error the line text is empty: read it as 0.
      const auto line = Text_To_Number(rt.Errors.Last_Error_Line, '.');
      return line.value_or(0);
    }
    case kErrorNumber:
      return rt.Errors.Last_Error_Number;
    case kNumberTicks: {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000 +
                      static_cast<std::uint64_t>(now.tv_nsec / 1000000);
      // Milliseconds of the monotonic clock, cut to 32 bits: the count wraps after 4294967296 ms,
      // so 4294967301 ms reads as 5.
      return static_cast<double>(static_cast<std::uint32_t>(ms));
    }
    case kNumberVariables:
      // System entries fill 1..kSystemVariableCount and Next_Free is one past the last entry, so
      // with no user variable this reads 0.
      return rt.Variables.Next_Free - (kSystemVariableCount + 1);
    case kParamNumber:
      return static_cast<double>(rt.Host.Program_Arguments.size());
    case kPi:
      return std::numbers::pi;
    case kScreenX:
    case kScreenY: {
      int width = 0, height = 0;
      rt.Platform.Screen_Size(width, height);
      // Both names share one platform call; the number picks width or height.
      return number == kScreenX ? width : height;
    }
    case kTimeHour:
      return Now().tm_hour;
    case kTimeMinute:
      return Now().tm_min;
    case kTimeSecond:
      return Now().tm_sec;
    case kHandleApplication:
      // Another local process reaches this run-time through its process id.
      return static_cast<double>(::getpid());
    case kUserEventLParam:
      if (!User_Event_Ready(rt)) return std::nullopt;
      return rt.Stacks.User_Event_LParam;
    case kUserEventWParam:
      if (!User_Event_Ready(rt)) return std::nullopt;
      return rt.Stacks.User_Event_WParam;
    case kKeyDownCode:
      return rt.Events.Key_Down_Code;
    case kKeyDownSpecial:
      return rt.Events.Key_Down_Special;
    case kKeyUpCode:
      return rt.Events.Key_Up_Code;
    case kKeyUpSpecial:
      return rt.Events.Key_Up_Special;
    case kScancode:
      return rt.Platform.Scan_Code();
    case kNumberChange:
      return rt.Events.Number_Change;
    case kNumberEvents:
      return rt.Stacks.Pending_Event_Count;
    case kNumberClick:
      return rt.Events.Number_Click;
    case kNumberDoubleClick:
      return rt.Events.Number_Double_Click;
    case kNumberActivate:
      return rt.Events.Number_Activate;
    case kNumberShow:
      return rt.Events.Number_Show;
    case kNumberCurrentLine: {
      const auto line = Text_To_Number(rt.Host.Line_Text_At_Program_Counter(), '.');
      // A line text that is not a number reads as -1, where ERROR_LINE reads 0.
      return line.value_or(-1);
    }
    case kNumberKeyDown:
      return rt.Events.Number_Key_Down;
    case kNumberKeyUp:
      return rt.Events.Number_Key_Up;
    case kNumberObjects:
      return rt.Counts.Objects;
    case kNumberPrintTarget:
      return rt.Select.Print_Target;
    case kNumber2DTarget:
      return rt.Select.Target_2D;
    case kNumberCommandTarget:
      return rt.Select.Command_Target;
    case kNumberInputSource:
      return rt.Select.Input_Source;
    case kNumberSprites:
      return rt.Counts.Sprites;
    case kNumberSpriteTarget:
      return rt.Select.Sprite_Target;
    case kNumber3DObjects:
      return rt.Counts.Objects_3D;
    case kNumber3DTarget:
      return rt.Select.Target_3D;
    default:
      return 0.0;
  }
}

}  // namespace mvx

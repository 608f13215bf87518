/*
 * Runs a debugging session against an editor over a Debug_Channel, with its state held in one
 * file-wide session. Start_Debug_Session installs Before_Statement as the statement hook; before
 * each statement it updates the frame list, polls the editor every 20 ms and decides whether to
 * stop. Pause sends the stack, the variables and the stop place, then waits on the channel;
 * incoming messages reach Debug_Message, which sets a step mode or clears Paused to release the
 * wait. The text builders write one tab-separated line of escaped fields per item.
 */
#include "host/Debugger.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <unordered_set>

#include "host/EditorLink.h"
#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "values/Cp1252.h"
#include "values/Text.h"

namespace mvx {

namespace {

// Run never stops, Pause stops at the next statement, Into stops at each one, Over stops back at
// the starting call depth or shallower, and Out stops only when the depth drops below it.
enum class Step_Mode { Run, Pause, Into, Over, Out };

struct Debug_Session {
  Debug_Channel* Channel = nullptr;
  std::unordered_set<int> Breakpoints;  // source lines
  Step_Mode Mode = Step_Mode::Run;
  int Step_Depth = 0;  // the call depth a step over or out started from
  bool Paused = false;
  int Paused_Depth = 0;
  // Starting at -2 means no statement at index 0 or above looks like it follows the last one seen.
  int Last_Place = -2;  // the statement the hook saw last
  int Skip_Place = -1;  // a statement not to stop at once more (see Pause)
  std::vector<Debug_Frame> Frames;
  int Frame_Returns = 0;  // return stack entries and SUB calls in Frames
  int Frame_Subs = 0;
  std::chrono::steady_clock::time_point Last_Poll;
};

// Only one session can exist; Start_Debug_Session overwrites it and g_active gates every send and
// message.
Debug_Session g_session;
bool g_active = false;

// How often a running program looks for a pause of the editor; messages are
// otherwise taken only where the program lets the desktop's events run.
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// A statement index outside Line_Map gives line -1.
int Line_At(const HostState& host, int place) {
  if (place < 0 || place >= static_cast<int>(host.Line_Map.size())) return -1;
  return host.Line_Map[static_cast<std::size_t>(place)];
}

// GOSUB and event returns and SUB calls both count, so a step over or out treats them alike.
int Call_Depth(const Runtime& rt) {
  return rt.Stacks.Return_Count + rt.Sub_Calls.Depth;
}

// Notes the order of the calls that opened and closed since the last
// statement: at most one statement ran, and events only push.
void Track_Frames(const Runtime& rt) {
  Debug_Session& s = g_session;
  const int returns = rt.Stacks.Return_Count;
  const int subs = rt.Sub_Calls.Depth;
  // The search runs from the newest frame backwards and removes only one of the given kind: with
  // frames gosub then sub, a drop in returns removes the gosub and keeps the sub.
  const auto drop_last = [&](bool sub) {
    for (auto it = s.Frames.rbegin(); it != s.Frames.rend(); ++it) {
      if (it->Sub == sub) {
        s.Frames.erase(std::next(it).base());
        return;
      }
    }
  };
  // Closed frames are dropped before new ones are pushed, so a frame that closed and another that
  // opened since the last statement are both seen.
  for (; s.Frame_Returns > returns; --s.Frame_Returns) drop_last(false);
  for (; s.Frame_Subs > subs; --s.Frame_Subs) drop_last(true);
  while (s.Frame_Returns < returns) s.Frames.push_back({false, ++s.Frame_Returns});
  while (s.Frame_Subs < subs) s.Frames.push_back({true, ++s.Frame_Subs});
}

void Send(std::int32_t kind, const std::string& payload) {
  if (g_active && g_session.Channel != nullptr) g_session.Channel->Send(kind, payload);
}

// Stops before the statement at the program counter until the editor lets
// the program go on.
void Pause(Runtime& rt, const char* reason) {
  Debug_Session& s = g_session;
  HostState& host = rt.Host;
  const int place = host.Program_Counter;
  const int returns = rt.Stacks.Return_Count;
  // The mode goes back to Run, so after the editor continues nothing stops until a new step or
  // pause sets it again.
  s.Mode = Step_Mode::Run;
  s.Paused = true;
  s.Paused_Depth = Call_Depth(rt);
  Send(kDebugStackTag, Debug_Stack_Text(rt, s.Frames));
  Send(kDebugVariablesTag, Debug_Variables_Text(rt));
  Send(kDebugPausedTag, std::to_string(Line_At(host, place)) + "\t" + reason);
  while (g_active && s.Paused && !host.Stopped_Flag) s.Channel->Wait_For_Message();
  s.Paused = false;
  Send(kDebugRunningTag, "");
  // The run ended meanwhile (its main window was closed): nothing more runs.
  if (host.Stopped_Flag) return host.Current_Statement.clear();
  // An unchanged program counter means the waiting statement runs now.
  if (host.Program_Counter == place) return;
  // An event came in as it does while a statement lets events run: it saved
  // the program counter and its handler runs first. The statement that was
  // waiting has not run yet, so the handler's RETURN comes back before it,
  // and it runs then without stopping again.
  if (rt.Stacks.Return_Count > returns &&
      rt.Stacks.Return_Stack[static_cast<std::size_t>(returns) + 1] == place) {
    // The saved place is moved back one statement so the handler's RETURN comes back to the
    // statement that was waiting, and Skip_Place lets it run without pausing a second time.
    rt.Stacks.Return_Stack[static_cast<std::size_t>(returns) + 1] = place - 1;
    s.Skip_Place = place;
  }
  host.Current_Statement.clear();
}

void Before_Statement(Runtime& rt) {
  Debug_Session& s = g_session;
  Track_Frames(rt);
  const HostState& host = rt.Host;
  // The frames are brought up to date even when there is no statement text to stop at.
  if (host.Current_Statement.empty()) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - s.Last_Poll >= kPollInterval) {
    s.Last_Poll = now;
    s.Channel->Poll_Messages();
    // Polling can deliver a message that ends the session, and then nothing further may touch the
    // channel.
    if (!g_active) return;
  }
  const int place = host.Program_Counter;
  const int line = Line_At(host, place);
  const char* reason = nullptr;
  // The skipped place is forgotten after one use, so a later visit to it can stop again.
  if (place == s.Skip_Place) {
    s.Skip_Place = -1;
  } else {
    switch (s.Mode) {
      case Step_Mode::Run:
        break;
      case Step_Mode::Pause:
        reason = "pause";
        break;
      case Step_Mode::Into:
        reason = "step";
        break;
      case Step_Mode::Over:
        // Paused at depth 1, a step over that enters a GOSUB at depth 2 runs through it and stops
        // at the first statement back at depth 1.
        if (Call_Depth(rt) <= s.Step_Depth) reason = "step";
        break;
      case Step_Mode::Out:
        if (Call_Depth(rt) < s.Step_Depth) reason = "step";
        break;
    }
    // A breakpoint stops where its line is entered, not at each statement
    // of the line that follows another.
    if (reason == nullptr && s.Breakpoints.count(line) != 0 &&
        !(s.Last_Place == place - 1 && Line_At(host, place - 1) == line)) {
      reason = "breakpoint";
    }
  }
  s.Last_Place = place;
  if (reason != nullptr) Pause(rt, reason);
}

// The editor sends the whole set each time, so the old one is dropped; numbers outside 1 to
// 100000000 are skipped, and reading stops at the first thing that is not a number.
void Set_Breakpoints(const std::string& payload) {
  g_session.Breakpoints.clear();
  std::istringstream lines(payload);
  long long line = 0;
  while (lines >> line) {
    if (line >= 1 && line <= 100000000) g_session.Breakpoints.insert(static_cast<int>(line));
  }
}

// A step taken while paused starts from the depth of that pause and releases the wait in Pause.
void Step(Step_Mode mode) {
  Debug_Session& s = g_session;
  if (!s.Paused) {
    // A step asked for while the program runs stops it at its next statement.
    s.Mode = Step_Mode::Pause;
    return;
  }
  s.Mode = mode;
  s.Step_Depth = s.Paused_Depth;
  s.Paused = false;
}

// Element type 1 is integer, 2 is string, and any other type is real.
std::string Type_Name(int kind) {
  switch (Element_Type(kind)) {
    case 1:
      return "integer";
    case 2:
      return "string";
    default:
      return "real";
  }
}

std::string Number_Value(const Runtime& rt, double value) {
  return Number_To_Text(value, rt.Evaluator.Conversion_Separator);
}

// A value's fields: the value, and after a cut text its whole length.
std::vector<std::string> Text_Fields(std::string_view text) {
  if (text.size() <= kMostPreviewCharacters) return {Cp1252_To_Utf8(std::string(text))};
  return {Cp1252_To_Utf8(std::string(text.substr(0, kMostPreviewCharacters))),
          std::to_string(text.size())};
}

std::vector<std::string> Scalar_Value(const Runtime& rt, const Variable_Entry& entry) {
  switch (entry.Kind) {
    case kIntegerScalar:
      return {std::to_string(entry.Integer_Value)};
    case kStringScalar:
      return Text_Fields(entry.String_Value);
    default:
      return {Number_Value(rt, entry.Real_Value)};
  }
}

std::vector<std::string> Element_Value(const Runtime& rt, const Variable_Entry& entry, int i,
                                       int j) {
  if (Element_Type(entry.Kind) == 2) return Text_Fields(Read_String_Element(entry, i, j));
  return {Number_Value(rt, Read_Number_Element(entry, i, j))};
}

// The fixed fields and then the extra ones are escaped, joined by tabs and ended with a newline.
void Add_Line(std::string& out, std::initializer_list<std::string> fields,
              const std::vector<std::string>& more = {}) {
  bool first = true;
  const auto add = [&](const std::string& field) {
    if (!first) out += '\t';
    out += Escape_Field(field);
    first = false;
  };
  for (const std::string& field : fields) add(field);
  for (const std::string& field : more) add(field);
  out += '\n';
}

void Add_Array(const Runtime& rt, std::string& out, const std::string& scope,
               const std::string& name, const Variable_Entry& entry) {
  // n and m are the highest indexes, and m is -1 for a single dimension; sizes 3 and 2 give n 2, m
  // 1 and 6 elements, capped at kMostElementsShown and listed row by row.
  const int n = entry.First_Size - 1;
  const int m = Is_Array2(entry.Kind) ? entry.Second_Size - 1 : -1;
  const long long count = static_cast<long long>(n + 1) * (m < 0 ? 1 : m + 1);
  const int shown = static_cast<int>(std::min<long long>(count, kMostElementsShown));
  Add_Line(out, {"array", scope, name, Type_Name(entry.Kind), std::to_string(n), std::to_string(m),
                 std::to_string(shown)});
  int written = 0;
  for (int i = 0; i <= n && written < shown; ++i) {
    // With one dimension, max(m, 0) makes the inner loop run once, with j 0.
    for (int j = 0; j <= std::max(m, 0) && written < shown; ++j, ++written) {
      const std::string index =
          m < 0 ? std::to_string(i) : std::to_string(i) + "," + std::to_string(j);
      Add_Line(out, {"element", index}, Element_Value(rt, entry, i, j));
    }
  }
}

}  // namespace

// A start payload of "step" stops at the first statement; any other starts running.
void Start_Debug_Session(Runtime&, Debug_Channel& channel, const std::string& start_payload) {
  g_session = Debug_Session{};
  g_session.Channel = &channel;
  g_session.Mode = start_payload == "step" ? Step_Mode::Into : Step_Mode::Run;
  g_active = true;
  Set_Statement_Hook(Before_Statement);
}

// Clearing Paused and g_active ends a Pause that is waiting, and removing the hook stops
// Before_Statement from being called.
void End_Debug_Session() {
  g_active = false;
  g_session.Channel = nullptr;
  g_session.Paused = false;
  Set_Statement_Hook(nullptr);
}

bool Debug_Session_Active() {
  return g_active;
}

// Continue always releases the program; Pause only takes effect while it runs; a value request is
// answered only while paused, on the same channel.
void Debug_Message(Runtime& rt, std::int32_t kind, const std::string& payload) {
  if (!g_active) return;
  Debug_Session& s = g_session;
  switch (kind) {
    case kDebugBreakpointsTag:
      return Set_Breakpoints(payload);
    case kDebugContinueTag:
      s.Mode = Step_Mode::Run;
      s.Paused = false;
      return;
    case kDebugPauseTag:
      if (!s.Paused) s.Mode = Step_Mode::Pause;
      return;
    case kDebugStepIntoTag:
      return Step(Step_Mode::Into);
    case kDebugStepOverTag:
      return Step(Step_Mode::Over);
    case kDebugStepOutTag:
      return Step(Step_Mode::Out);
    case kDebugValueRequestTag:
      if (s.Paused && s.Channel != nullptr) {
        s.Channel->Send(kDebugValueTag, Debug_Value_Part(rt, payload));
      }
      return;
    default:
      return;  // unknown kinds are ignored, as on the rest of the link
  }
}

// System variables and free slots are skipped; a name such as "SUB!X" splits into scope "SUB" and
// name "X".
std::string Debug_Variables_Text(const Runtime& rt) {
  struct Item {
    std::string Scope, Name;
    int Entry;
  };
  std::vector<Item> items;
  const Variable_Table& table = rt.Variables;
  const int end = std::min(table.Next_Free, static_cast<int>(table.Entries.size()));
  for (int k = kSystemVariableCount + 1; k < end; ++k) {
    const Variable_Entry& entry = Variable_At(rt, k);
    if (entry.Kind == kNoVariable) continue;
    const std::size_t bang = entry.Name.find('!');
    if (bang == std::string::npos) {
      items.push_back({"", entry.Name, k});
    } else {
      items.push_back({entry.Name.substr(0, bang), entry.Name.substr(bang + 1), k});
    }
  }
  // The program's own variables first, then each SUB's, each in the order
  // they were declared.
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.Scope < b.Scope; });
  std::string out;
  for (const Item& item : items) {
    const Variable_Entry& entry = Variable_At(rt, item.Entry);
    const std::string scope = Cp1252_To_Utf8(item.Scope);
    const std::string name = Cp1252_To_Utf8(item.Name);
    if (Is_Scalar(entry.Kind)) {
      Add_Line(out, {"scalar", scope, name, Type_Name(entry.Kind)}, Scalar_Value(rt, entry));
    } else {
      Add_Array(rt, out, scope, name, entry);
    }
  }
  return out;
}

// A frame whose depth no longer exists on its stack is skipped rather than shown.
std::string Debug_Stack_Text(const Runtime& rt, const std::vector<Debug_Frame>& frames) {
  const HostState& host = rt.Host;
  const auto statement_at = [&host](int place) {
    if (place < 0 || place >= static_cast<int>(host.Statement_List.size())) return std::string();
    return host.Statement_List[static_cast<std::size_t>(place)];
  };
  std::string out;
  for (const Debug_Frame& frame : frames) {
    int place = -1;
    std::string kind;
    std::string name;
    if (frame.Sub) {
      const Sub_Call_Stack& calls = rt.Sub_Calls;
      if (frame.Depth < 1 || frame.Depth > calls.Depth ||
          static_cast<std::size_t>(frame.Depth) >= calls.Return_Statements.size() ||
          static_cast<std::size_t>(frame.Depth) > calls.Subs.size()) {
        continue;
      }
      // A SUB frame's place is the statement its call returns to, and its name comes from the SUB
      // numbered at that depth, which Subs holds from index 0.
      place = calls.Return_Statements[static_cast<std::size_t>(frame.Depth)];
      kind = "sub";
      name = rt.Blocks
                 .Sub_Table[static_cast<std::size_t>(
                     calls.Subs[static_cast<std::size_t>(frame.Depth) - 1])]
                 .Name;
    } else {
      const Control_Stacks& stacks = rt.Stacks;
      if (frame.Depth < 1 || frame.Depth > stacks.Return_Count ||
          static_cast<std::size_t>(frame.Depth) >= stacks.Return_Stack.size()) {
        continue;
      }
      place = stacks.Return_Stack[static_cast<std::size_t>(frame.Depth)];
      // An event enters like a GOSUB from the statement that let it in.
      const std::string upper = Upper_Case(statement_at(place));
      const std::size_t gosub = upper.find("GOSUB ");
      if (gosub == std::string::npos) {
        kind = "event";
      } else {
        kind = "gosub";
        name = Trim(upper.substr(gosub + 6));
        name = name.substr(0, name.find_first_of(" :"));
      }
    }
    Add_Line(out, {kind, std::to_string(Line_At(host, place)), Cp1252_To_Utf8(name),
                   Cp1252_To_Utf8(Trim(statement_at(place)))});
  }
  return out;
}

// The request's fields are scope, name, index and a start position counted from 1; only string
// variables answer, and a malformed number or an index out of range gives an empty reply.
std::string Debug_Value_Part(const Runtime& rt, const std::string& request) {
  const std::vector<std::string> f = Split_Debug_Fields(request);
  if (f.size() < 4) return {};
  const std::string wanted = Utf8_To_Cp1252(f[0].empty() ? f[1] : f[0] + "!" + f[1]);
  const Variable_Table& table = rt.Variables;
  const int end = std::min(table.Next_Free, static_cast<int>(table.Entries.size()));
  for (int k = kSystemVariableCount + 1; k < end; ++k) {
    const Variable_Entry& entry = Variable_At(rt, k);
    if (entry.Kind == kNoVariable || entry.Name != wanted || Element_Type(entry.Kind) != 2)
      continue;
    const std::string* text = &entry.String_Value;
    std::string element;
    if (!Is_Scalar(entry.Kind)) {
      int i = 0, j = 0;
      const std::size_t comma = f[2].find(',');
      try {
        i = std::stoi(f[2].substr(0, comma));
        if (comma != std::string::npos) j = std::stoi(f[2].substr(comma + 1));
      } catch (const std::exception&) {
        return {};
      }
      if (i < 0 || i >= entry.First_Size || j < 0 ||
          j >= (Is_Array2(entry.Kind) ? entry.Second_Size : 1)) {
        return {};
      }
      element = Read_String_Element(entry, i, j);
      text = &element;
    }
    std::size_t from = 1;
    try {
      // A start below 1 becomes 1; a start of 5 on a 12-byte text sends bytes 5 to 12, at most
      // kMostValuePart of them.
      from = static_cast<std::size_t>(std::max(1LL, std::stoll(f[3])));
    } catch (const std::exception&) {
      return {};
    }
    const std::string part =
        from > text->size() ? std::string() : text->substr(from - 1, kMostValuePart);
    std::string out;
    Add_Line(out, {f[0], f[1], f[2], std::to_string(from), std::to_string(text->size()),
                   Cp1252_To_Utf8(part)});
    // The reply is one line without its newline.
    out.pop_back();
    return out;
  }
  return {};
}

// The text is split at every tab and each field unescaped; a line with no tab gives one field, and
// an empty line one empty field.
std::vector<std::string> Split_Debug_Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(Unescape_Field(line.substr(start, tab - start)));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace mvx

// The link between the run-time, the source editor and other local programs:
// Unix stream sockets in a folder only the user can enter. Each message is a
// frame: a 32-bit kind, a 32-bit length (both little-endian), the bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mvx {

// A program sent by the editor carries the tag 40; others are ignored.
inline constexpr std::int32_t kProgramTag = 40;
// The user event: two 32-bit values (wParam, lParam).
inline constexpr std::int32_t kUserEventTag = 4024;
// A text for the editor: "line/message", "-1/message", "-2/Close", "-3/caption".
inline constexpr std::int32_t kEditorTextTag = 1;
// --- What a run the editor started tells it besides its error line ---
// Sent only while the run-time runs a program from the editor, on one
// connection in the order things happened; a run-time started with a
// program sends none of them. Payloads are UTF-8.
// Text printed on the main window; a printed line ends with "\n".
inline constexpr std::int32_t kEditorOutputTag = 201;
// The text of a dialog the program opened (message, question, input box).
inline constexpr std::int32_t kEditorDialogTag = 202;
// Sent just before the "line/message" text of a numbered error: the
// statement that failed, "\n", and the tokens an evaluation could not reduce
// to one value (empty when none), for the editor's hints.
inline constexpr std::int32_t kEditorErrorContextTag = 203;
// An external error: "line/report", the report as its box reads (line -1
// when no statement runs); the run then ends.
inline constexpr std::int32_t kEditorExternalErrorTag = 204;
// --- end of the run's texts ---

// The debugger (kinds 700 to 799). A run-time waiting for a program from the
// editor takes kDebugStartTag as the first frame of a connection, before the
// program: that connection is then the debug session of the run, and the
// other frames below travel on it. Texts are UTF-8.
//   editor to run-time:
//     700 start: "" runs to the first breakpoint, "step" pauses before the
//         first statement
//     701 breakpoints: the source lines, decimal, separated by blanks (the
//         whole set; sent again whenever it changes)
//     702 continue, 703 pause, 704 step into, 705 step over, 706 step out
//     707 the rest of a text value: "SCOPE<TAB>NAME<TAB>INDEX<TAB>FROM" (INDEX
//         "" for a scalar, FROM the first character wanted, from 1)
//   run-time to editor (Debug_Session in host/Debugger.h writes them):
//     710 paused: "line<TAB>reason" (breakpoint, step, pause)
//     711 variables, 712 return stack: lines of fields, see host/Debugger.h
//     713 running again
//     714 a part of a text value: "SCOPE<TAB>NAME<TAB>INDEX<TAB>FROM<TAB>
//         LENGTH<TAB>PART" (LENGTH the whole text's; PART at most
//         kMostValuePart characters from FROM), fields escaped as the
//         variables' are
inline constexpr std::int32_t kDebugStartTag = 700;
inline constexpr std::int32_t kDebugBreakpointsTag = 701;
inline constexpr std::int32_t kDebugContinueTag = 702;
inline constexpr std::int32_t kDebugPauseTag = 703;
inline constexpr std::int32_t kDebugStepIntoTag = 704;
inline constexpr std::int32_t kDebugStepOverTag = 705;
inline constexpr std::int32_t kDebugStepOutTag = 706;
inline constexpr std::int32_t kDebugValueRequestTag = 707;
inline constexpr std::int32_t kDebugPausedTag = 710;
inline constexpr std::int32_t kDebugVariablesTag = 711;
inline constexpr std::int32_t kDebugStackTag = 712;
inline constexpr std::int32_t kDebugRunningTag = 713;
inline constexpr std::int32_t kDebugValueTag = 714;
inline constexpr bool Is_Debug_Kind(std::int32_t kind) {
  return kind >= 700 && kind <= 799;
}
// Frames larger than this are refused: a program text is far smaller.
inline constexpr std::uint32_t kMaxFrameLength = 64u * 1024u * 1024u;
// Unfinished frames of all connections together are held up to this; a
// connection that would pass it, or that stops sending in the middle of a
// frame for this long, is dropped.
inline constexpr std::size_t kMaxLinkBuffered = 96u * 1024u * 1024u;
inline constexpr int kLinkStallMilliseconds = 20000;

// The folder of the link's sockets (created with mode 0700): the runtime
// directory of the user when there is one, else /tmp/morvantex-UID. Empty
// when that folder is not the user's own and closed to others: no link then.
std::string Link_Directory();
// Where the editor listens: it stands for the window titled "MORVANTEX EDITOR".
std::string Editor_Socket_Path();
// Where the run-time with that identifier (its process id) listens.
std::string Runtime_Socket_Path(long long identifier);

std::string Encode_Frame(std::int32_t kind, const std::string& payload);
struct Frame {
  std::int32_t Kind = 0;
  std::string Payload;
};
// Takes one complete frame off the front of buffer; nothing while incomplete.
// A frame longer than the limit throws std::length_error.
std::optional<Frame> Decode_Frame(std::string& buffer);

}  // namespace mvx

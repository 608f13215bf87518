// The debugger's run-time side: a session opened by the editor over the link
// (host/EditorLink.h, kinds 700 to 799) stops the program at breakpoints,
// pauses it on request and steps it statement by statement, into, over or
// out of GOSUB and SUB calls. While it is stopped the editor gets the
// variables and the return stack. Without a session nothing here runs: the
// run loop's statement hook stays unset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mvx {

struct Runtime;

// The link to the editor, given by the platform.
class Debug_Channel {
 public:
  virtual ~Debug_Channel() = default;
  virtual void Send(std::int32_t kind, const std::string& payload) = 0;
  // Lets the desktop's own events run (windows repaint) until a message of
  // the editor has been handed to Debug_Message or the link has closed;
  // the program's user input and timers wait meanwhile.
  virtual void Wait_For_Message() = 0;
  // Hands over what the editor sent meanwhile, without waiting.
  virtual void Poll_Messages() = 0;
};

// Opens the session (start_payload as the start frame carries it) and sets
// the run loop's hook.
void Start_Debug_Session(Runtime& rt, Debug_Channel& channel, const std::string& start_payload);
// The link closed: the program runs on as if no session had been.
void End_Debug_Session();
bool Debug_Session_Active();
// A frame of the editor on the session's link.
void Debug_Message(Runtime& rt, std::int32_t kind, const std::string& payload);

// One interleaved list of the calls that are open, outermost first: each is
// a GOSUB (or an event, which enters like one) on the return stack or a SUB
// call. The two stacks are kept apart, so the session notes the order in
// which their entries came.
struct Debug_Frame {
  bool Sub = false;
  int Depth = 0;  // its entry: the return stack's slot or the SUB call's depth
};

// The texts the session sends; fields are separated by tabs, lines by line
// feeds, and a field's own backslash, tab, line feed and carriage return are
// written \\, \t, \n, \r. All UTF-8.
//   variables, one line each, the program's own first, then each SUB's
//   (its parameters and the locals of a call that is open):
//     scalar SCOPE NAME TYPE VALUE [LENGTH]  (SCOPE: "" or the SUB's name;
//                                          TYPE: integer, real or string)
//     array SCOPE NAME TYPE N M SHOWN     (indexes 0..N, 0..M; M is -1 for
//                                          one index) and SHOWN lines
//     element INDEX VALUE [LENGTH]        (INDEX "3" or "3,4")
//   A text longer than kMostPreviewCharacters is sent as its first ones,
//   followed by its whole LENGTH; the editor asks for the rest (kind 707).
//   return stack, outermost first:
//     KIND LINE NAME STATEMENT            (KIND gosub, event or sub; LINE the
//                                          source line of the calling
//                                          statement; NAME the label or SUB)
std::string Debug_Variables_Text(const Runtime& rt);
std::string Debug_Stack_Text(const Runtime& rt, const std::vector<Debug_Frame>& frames);
// Elements of one array sent at most; the pane says how many there are.
inline constexpr int kMostElementsShown = 1000;
// Characters of a text value sent with the variables, and in one answer
// to a request for the rest.
inline constexpr std::size_t kMostPreviewCharacters = 1000;
inline constexpr std::size_t kMostValuePart = 1000000;
// The answer to a request for the rest of a text value (kind 714); empty
// when no such text is there.
std::string Debug_Value_Part(const Runtime& rt, const std::string& request);

// For readers of those texts (the editor, tests).
std::vector<std::string> Split_Debug_Fields(const std::string& line);

}  // namespace mvx

// What some statements do once read: shared by their handlers and by their
// forms on the fast path (fast/FastPath.cpp), which runs them unread.
#pragma once

namespace mvx {

struct Runtime;

// Into SUB sub_entry (its parameters stored), back after END_SUB/EXIT_SUB.
void Enter_Sub(Runtime& rt, int sub_entry);
void Leave_Sub(Runtime& rt);
// RETURN: back from GOSUB, or the end of an event's handler.
void Return_From_Gosub(Runtime& rt);
// A statement whose target is fixed by its place (GOTO, ELSE, END_WHILE, the
// EXIT_ statements): the door learns the jump, then it is made.
void Jump_To(Runtime& rt, int target);

}  // namespace mvx

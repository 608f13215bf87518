// The return stack shared by GOSUB and events, and the queue of event
// handlers waiting while the program is stopped.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace mvx {

inline constexpr int kMaxNestedReturns = 999;
inline constexpr int kMaxPendingEvents = 999;

struct Queued_Handler {
  int First_Statement = 0;
  std::string Statement_Text;
};

struct Control_Stacks {
  std::vector<int> Return_Stack;  // slots 1..count
  int Return_Count = 0;
  std::deque<Queued_Handler> Event_Queue;
  int Pending_Event_Count = 0;
  bool Queue_Running = false;
  bool Handler_Running = false;
  int User_Event_Label = -1;
  int User_Event_WParam = 0;
  int User_Event_LParam = 0;
};

}  // namespace mvx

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

  // Push_Return's common case, inline for the statements that jump: a return
  // place pushed where the stack has its room already (capacity: the table's
  // sizing), within the limit; false leaves the growing and the report to
  // Push_Return.
  bool Push_In_Room(int place, int capacity) {
    const int next = Return_Count + 1;
    if (next > capacity || next > kMaxNestedReturns ||
        static_cast<std::size_t>(next) >= Return_Stack.size()) {
      return false;
    }
    Return_Stack[static_cast<std::size_t>(next)] = place;
    Return_Count = next;
    return true;
  }
  // The last return place taken off; false when the stack is empty.
  bool Pop(int& place) {
    if (Return_Count <= 0) return false;
    place = Return_Stack[static_cast<std::size_t>(Return_Count)];
    --Return_Count;
    return true;
  }
};

}  // namespace mvx

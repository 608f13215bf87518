// Where READ takes its next item: the first and the current DATA statement.
#pragma once

#include <string>

namespace mvx {

struct Runtime;

struct Data_Pointer {
  bool Found = false;
  int First_Index = 0;
  std::string First_Rest;
  int Current_Index = 0;
  std::string Current_Rest;
};

// The first DATA statement at or after statement from (every run starts with 0).
void Find_DATA(Runtime& rt, int from);
// Statement text after "DATA " when the statement is a DATA statement.
bool Data_Items_Of(const std::string& statement, std::string& items);

}  // namespace mvx

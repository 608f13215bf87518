// The run-time state that the language defines and that lives as long as the
// process: sources, statement list, program counter, flags of the run and the
// fields that recognition fills for the statement handlers.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mvx {

inline constexpr const char* kApplicationCaption = "MORVANTEX V 0.9.28i12";
inline constexpr const char* kVersionText = "0.9.28i12";

// The family that keeps a statement known at its place: the run loop asks
// that family alone instead of each in turn.
enum class Known_Family : std::uint8_t {
  None,
  Assignment,
  Next,
  Sub_Call,
  While,
  End_Sub,
  Jump,
  If
};

struct HostState {
  // Program text.
  std::vector<std::string> Source_Lines;
  std::vector<std::string> Statement_List;
  // Changes whenever the statement list is cleared or rebuilt
  // (Statement_List_Changed): a statement taken from a place under one value
  // is still the text at that place.
  std::uint64_t Statement_List_Generation = 0;
  std::vector<int> Line_Map;                   // 1-based source line of each statement
  std::vector<std::string> Program_Arguments;  // the program's own parameters
  std::string Executable_Path;

  // Modes and requests.
  bool Stand_Alone_Mode = false;
  bool Start_Request = false;
  bool Terminate_Request = false;
  bool Editor_Program_Flag = false;
  bool Decimal_Point_Flag = true;

  // Stepping.
  int Program_Counter = 0;
  int Last_Statement_Index = -1;
  std::string Current_Statement;
  bool Reexecute_Flag = false;
  bool Stopped_Flag = true;

  // Filled by recognition for the handler of the current statement.
  std::string Statement_Own_Case;
  int Statement_Length = 0;
  int Command_Code = 0;
  bool Recognised = false;
  std::array<std::string, 7> Parameter{};  // 1..6 used
  std::string For_Variable;                // loop variable text of a FOR statement
  int Library_Command_Index = 0;           // set for a library keyword (code 99999)

  // The source line of the statement at the program counter, "-1" when none.
  std::string Line_Text_At_Program_Counter() const {
    if (Program_Counter >= 0 && Program_Counter < static_cast<int>(Line_Map.size())) {
      return std::to_string(Line_Map[static_cast<std::size_t>(Program_Counter)]);
    }
    return "-1";
  }

  // The entry of known (kept by place, with Own_Text and List_Generation)
  // for the statement at the program counter, when it is still that
  // statement of this very list; null otherwise.
  template <typename Entry>
  const Entry* Known_Here(const std::vector<Entry>& known, bool by_place) const {
    const auto place = static_cast<std::size_t>(std::max(Program_Counter, 0));
    if (place >= known.size()) return nullptr;
    const Entry& k = known[place];
    if (k.List_Generation != Statement_List_Generation) return nullptr;
    // By place the list's generation says it all; else the text is compared.
    if (!by_place && k.Own_Text != Current_Statement) return nullptr;
    return &k;
  }
  // What such an entry keeps: the list's generation when the statement is
  // the list's text at its place, else 0, which never matches.
  std::uint64_t Generation_At(std::size_t place, const std::string& own_text) const {
    return place < Statement_List.size() && Statement_List[place] == own_text
               ? Statement_List_Generation
               : 0;
  }
  // Keeps entry in known for the statement just read at the program
  // counter, with its text and the list's generation; nothing when the
  // statement is not the list's text there.
  template <typename Entry>
  void Keep_Known(std::vector<Entry>& known, Entry entry, Known_Family family) {
    const auto place = static_cast<std::size_t>(std::max(Program_Counter, 0));
    entry.Own_Text = Statement_Own_Case;
    entry.List_Generation = Generation_At(place, entry.Own_Text);
    if (entry.List_Generation == 0) return;
    if (place >= known.size()) known.resize(place + 1);
    known[place] = std::move(entry);
    Mark_Known(place, family);
  }
  // For an entry kept in steps: its statement at place is now known.
  void Mark_Known(std::size_t place, Known_Family family) {
    if (place >= Known_Families.size()) Known_Families.resize(place + 1);
    Known_Families[place] = {Statement_List_Generation, family};
  }
  // The family that keeps the statement at the program counter of this
  // very list (one text is one statement: one family keeps it).
  Known_Family Known_Family_Here() const {
    const auto place = static_cast<std::size_t>(std::max(Program_Counter, 0));
    if (place >= Known_Families.size()) return Known_Family::None;
    const Known_Mark& mark = Known_Families[place];
    return mark.List_Generation == Statement_List_Generation ? mark.Family : Known_Family::None;
  }

 private:
  struct Known_Mark {
    std::uint64_t List_Generation = 0;
    Known_Family Family = Known_Family::None;
  };
  std::vector<Known_Mark> Known_Families;
};

}  // namespace mvx

// Turning source lines into the statement list: comments out, lines split at
// ":" (quotes respected), a one-line IF with several statements expanded into
// a block ending in END_IF.
#pragma once

#include <string>
#include <vector>

namespace mvx {

struct HostState;
struct Runtime;

void Remove_Comments(std::vector<std::string>& lines, const std::string& word,
                     const std::string& search);
void Remove_REM_Comments(std::vector<std::string>& lines);
void Remove_Quote_Comments(std::vector<std::string>& lines);

struct Split_Result {
  std::string Text;  // the part before the split point (or the whole text)
  std::string Rest;  // the pending rest
  bool Rest_Pending = false;
};
Split_Result Split_At_Colon(const std::string& text);

// Fills the statement list and the line map from the source lines.
void Build_Statement_List(Runtime& rt);
// The comments out of the source lines, then Build_Statement_List: the first
// step of Prepare_Program, and all the editor's structure-error line needs.
void Prepare_Statements(Runtime& rt);
// Everything a run does before its first statement, written once for the
// run, the tests and the fuzz targets: Prepare_Statements, every family's
// start state, the DATA pointer, then the six structure passes, the first
// error ending them. False when one reported an error; Skip leaves the
// passes out (tests of single statements).
enum class Structure_Check { Run, Skip };
bool Prepare_Program(Runtime& rt, Structure_Check check = Structure_Check::Run);
// Marks the statement list as cleared or rebuilt.
void Statement_List_Changed(Runtime& rt);

}  // namespace mvx

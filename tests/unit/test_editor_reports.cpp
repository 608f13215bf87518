// What a run tells the editor: the line of a structure error found with the
// passes' own tests, the context of an error for the editor's hints, and the
// external error of a run from the editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Test_Runtime.h"
#include "host/EditorLink.h"
#include "host/StructurePasses.h"

namespace mvx {
namespace {

// Each line followed by "\n", the program text as Structure_Error_Line takes it.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(StructureErrorLine, FindsTheStatementTheRunReports) {
  // (program, the error the run reports, the line of its statement)
  const struct {
    std::vector<std::string> Lines;
    int Number;
    int Line;
  } cases[] = {
      {{"PRINT 1", "END_IF"}, 5, 2},
      {{"IF A = 1", "IF B = 1", "END_IF", "PRINT 2"}, 6, 1},
      {{"IF A = 1", "END_IF", "IF B = 2", "PRINT 2"}, 6, 3},
      {{"IF A = 1", "ELSE", "ELSE", "END_IF"}, 7, 3},
      {{"IF A = 1", "ELSE", "END_IF", "ELSE"}, 7, 4},
      {{"NEXT K", "FOR K = 1 TO 2", "NEXT K"}, 9, 1},
      {{"REM a loop", "FOR K = 1 TO 2", "  PRINT K"}, 10, 2},
      {{"WHILE A < 1", "END_WHILE", "END_WHILE"}, 12, 3},
      {{"' start", "WHILE A < 1"}, 13, 2},
      {{"UNTIL A > 1"}, 16, 1},
      {{"PRINT 0", "REPEAT", "A = A + 1"}, 17, 2},
      {{"END_SELECT"}, 18, 1},
      {{"SELECT A", "CASE 1", "PRINT 1"}, 19, 1},
      {{"SELECT A", "CASE 1", "CASE X", "END_SELECT"}, 22, 3},
      {{"SELECT A", "CASE 1", "CASE 2", "CASE 1", "END_SELECT"}, 23, 4},
      {{"SUB S(A)", "END_SUB", "SUB T(B)", "PRINT B"}, 26, 3},
      {{"PRINT 1 : FOR K = 1 TO 2"}, 10, 1},
  };
  for (const auto& c : cases) {
    test::Test_Runtime run;
    run.Run(c.Lines);
    const std::string number = "(" + std::to_string(c.Number) + ") ";
    EXPECT_EQ(run.Ui.Last_Error_Box.substr(0, number.size()), number)
        << Joined(c.Lines) << run.Ui.Last_Error_Box;
    EXPECT_EQ(Structure_Error_Line(Joined(c.Lines), c.Number), c.Line) << Joined(c.Lines);
  }
  // A program without that fault: no line.
  EXPECT_EQ(Structure_Error_Line("IF A = 1\nEND_IF\n", 6), 0);
  // Error 27 is not found in a program of one PRINT, so no line is given.
  EXPECT_EQ(Structure_Error_Line("PRINT 1\n", 27), 0);
}

// The block numbers are IF 1, FOR 2, WHILE 3, REPEAT 4, SELECT 5 and SUB 6, each with its role; an
// IF with THEN and a statement on one line opens no block and has no place.
TEST(StructureErrorLine, BlockPlacesFollowThePasses) {
  using Role = Block_Place::Role;
  const struct {
    const char* Statement;
    int Block;
    Role Place;
  } cases[] = {
      {"IF A = 1", 1, Role::Opens},       {"IF A = 1 THEN B = 2", 0, Role::None},
      {"END_IF", 1, Role::Closes},        {"ELSE", 1, Role::Middle},
      {"FOR K = 1 TO 2", 2, Role::Opens}, {"NEXT K", 2, Role::Closes},
      {"WHILE A", 3, Role::Opens},        {"END_WHILE", 3, Role::Closes},
      {"REPEAT", 4, Role::Opens},         {"UNTIL A > 1", 4, Role::Closes},
      {"SELECT A", 5, Role::Opens},       {"CASE 1", 5, Role::Middle},
      {"END_SELECT", 5, Role::Closes},    {"SUB S(A)", 6, Role::Opens},
      {"END_SUB", 6, Role::Closes},       {"PRINT 1", 0, Role::None},
  };
  for (const auto& c : cases) {
    const Block_Place place = Statement_Block_Place(c.Statement);
    EXPECT_EQ(place.Block, c.Block) << c.Statement;
    EXPECT_EQ(place.Place, c.Place) << c.Statement;
  }
}

// From the editor, the error text is "line/(number) message", and the last frame carries the
// statement, a newline and the tokens left unreduced, which are empty unless the expression could
// not be reduced.
TEST(EditorReports, AnErrorComesWithItsStatementAndWhatWasNotReduced) {
  // (program, the context frame: statement, "\n", the unreduced tokens)
  const struct {
    std::vector<std::string> Lines;
    const char* Context;
    const char* Text;
  } cases[] = {
      {{"PRINT 1", "PRNT 2"}, "PRNT 2\n", "2/(32) Illegal instruction"},
      {{"LABEL A", "GOTO NOWHERE", "A:"}, "GOTO NOWHERE\n", "2/(56) Not a legal label"},
      {{"DIM A", "A = 3 4"}, "A = 3 4\n3 4", "2/(29) Not correct arithmetic expression : "},
  };
  for (const auto& c : cases) {
    test::Test_Runtime run;
    // Stand-alone mode is off, which marks a run started from the editor.
    run.Rt.Host.Stand_Alone_Mode = false;
    run.Run(c.Lines);
    EXPECT_EQ(run.Ui.Last_Editor_Text, c.Text);
    ASSERT_FALSE(run.Ui.Editor_Frames.empty());
    EXPECT_EQ(run.Ui.Editor_Frames.back().first, kEditorErrorContextTag);
    EXPECT_EQ(run.Ui.Editor_Frames.back().second, c.Context);
  }
  // A run started with its program sends the editor nothing.
  test::Test_Runtime alone;
  alone.Run({"PRNT 2"});
  EXPECT_TRUE(alone.Ui.Editor_Frames.empty());
  // Started with its program, the error goes to the box, with its line, and no frame is sent.
  EXPECT_EQ(alone.Ui.Last_Error_Box, "(32) Illegal instruction. Line : 1");
}

// From the editor, the external error goes as one frame, the line and a slash before the message;
// the box stays empty and termination is requested. Started with its program, the box gets the
// message without that prefix, no frame is sent and termination is not requested.
TEST(EditorReports, AnExternalErrorOfARunFromTheEditorEndsItThere) {
  const std::vector<std::string> program = {"PRINT 1", "TRACE_ON \"/no/such/folder/t.txt\"",
                                            "PRINT 2"};
  test::Test_Runtime editor;
  editor.Rt.Host.Stand_Alone_Mode = false;
  editor.Run(program);
  ASSERT_EQ(editor.Ui.Editor_Frames.size(), 1u);
  EXPECT_EQ(editor.Ui.Editor_Frames[0].first, kEditorExternalErrorTag);
  EXPECT_EQ(editor.Ui.Editor_Frames[0].second,
            "2/Erreur Externe \r\nLigne = 2\r\nCannot create the trace file "
            "\"/no/such/folder/t.txt\"");
  EXPECT_TRUE(editor.Ui.Last_External_Error.empty());
  EXPECT_TRUE(editor.Ui.Terminate_Requested);
  // Started with its program: the box, as always, and the process stays.
  test::Test_Runtime alone;
  alone.Run(program);
  EXPECT_EQ(alone.Ui.Last_External_Error,
            "Erreur Externe \r\nLigne = 2\r\nCannot create the trace file "
            "\"/no/such/folder/t.txt\"");
  EXPECT_TRUE(alone.Ui.Editor_Frames.empty());
  EXPECT_FALSE(alone.Ui.Terminate_Requested);
}

}  // namespace
}  // namespace mvx

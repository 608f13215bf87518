/*
 * Tests the block that carries a program behind an executable and the startup choice between an
 * appended program, a named program file and editor mode. Each block is built with
 * Build_Appended_Block and read back either from a file path or from bytes in memory: by key
 * stream, by round trip, by refusal of input without the trailing marker, and by bounded reading
 * of damaged blocks. Write_File puts each fixture in the system temporary folder so that the
 * readers and Load_Program_Sources, which take paths, can be run on it. The Startup tests then
 * check the run-time's mode, source lines, arguments, external error and termination request.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "Test_Runtime.h"
#include "host/AppendedProgram.h"
#include "host/Startup.h"

using namespace mvx;

namespace {

// Writes the bytes as they are, in binary mode so that no line ending is translated, to a file of
// that name in the temporary folder, replacing any file already there, and returns its path.
std::string Write_File(const std::string& name, const std::string& bytes) {
  const auto path = std::filesystem::temp_directory_path() / name;
  // The unnamed stream is flushed and closed at the end of this full expression, so every byte is
  // on disk before the path is handed to a reader.
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

}  // namespace

// Over 100000 draws every key byte lies in 1..254, and more than 200 of those 254 values appear,
// so the stream spreads over the range rather than repeating a few values.
TEST(AppendedProgram, KeysStayInRangeAndNeverZero) {
  Key_Stream keys;
  std::set<int> seen;
  for (int i = 0; i < 100000; ++i) {
    const int key = keys.Next_Key_Byte();
    ASSERT_GE(key, 1);
    ASSERT_LE(key, 254);
    seen.insert(key);
  }
  EXPECT_GT(seen.size(), 200u);
}

TEST(AppendedProgram, BlockRoundTripsBehindAnyExecutable) {
  // An empty line, a byte above 0x7F and a 300-character line make the round trip cover empty
  // records, 8-bit text and lengths that need more than one byte.
  const std::vector<std::string> lines = {"PRINT 1", "", "PRINT \"\xE9\"", std::string(300, 'x')};
  const std::string block = Build_Appended_Block(lines);
  EXPECT_EQ(block.substr(block.size() - 4), "3.BE");
  // Records are scrambled: the plain text does not show.
  EXPECT_EQ(block.find("PRINT"), std::string::npos);
  // 5000 filler bytes stand in front of the block, so the reader has to locate it from the end of
  // the file whatever precedes it.
  const std::string exe = Write_File("mvx_appended.bin", std::string(5000, '\x7F') + block);
  EXPECT_EQ(Read_Appended_Program(exe), lines);
  EXPECT_EQ(Read_Appended_Program_From_Bytes("ELF....." + block), lines);
}

// No marker at the end means an empty optional; a block that is only the marker, a file without
// one and a path that cannot be opened are all refused without throwing.
TEST(AppendedProgram, NoMarkerMeansNoProgram) {
  EXPECT_FALSE(Read_Appended_Program_From_Bytes("just an executable"));
  EXPECT_FALSE(Read_Appended_Program_From_Bytes("3.BE"));
  EXPECT_FALSE(Read_Appended_Program(Write_File("mvx_plain.bin", "no block here")));
  EXPECT_FALSE(Read_Appended_Program("/nonexistent/executable"));
}

TEST(AppendedProgram, DamagedBlocksAreReadAsFarAsTheyGoWithoutOverrun) {
  std::string block = Build_Appended_Block({"PRINT 1", "PRINT 2"});
  // A size that claims more than the file holds.
  std::string huge = block;
  // The four bytes before the marker hold the area's size; changing two of them makes it name far
  // more bytes than the input has, and reading still returns a result.
  huge[huge.size() - 8] = '\xFF';
  huge[huge.size() - 5] = '\x7F';
  EXPECT_TRUE(Read_Appended_Program_From_Bytes(huge).has_value());
  // A record length running past the area.
  std::string cut = block.substr(0, 4) + block.substr(block.size() - 8);
  // The size field becomes 4, the length of the area kept; the reader gives back exactly one line
  // and reads nothing beyond those four bytes.
  cut[cut.size() - 8] = 4;
  cut[cut.size() - 7] = cut[cut.size() - 6] = cut[cut.size() - 5] = 0;
  const auto lines = Read_Appended_Program_From_Bytes(cut);
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(lines->size(), 1u);
}

TEST(AppendedProgram, LinesLongerThanARecordAreRefused) {
  // A 70000-character line cannot be stored in one record, so building the block throws
  // std::length_error.
  EXPECT_THROW(Build_Appended_Block({std::string(70000, 'A')}), std::length_error);
}

// With a block in the executable, each argument list tried here, whether none, a readable file, a
// file plus an extra argument or a missing file, loads the appended program, turns stand-alone
// mode on and passes all arguments unchanged, with no external error and no termination.
TEST(Startup, AnAppendedProgramTakesEveryArgumentAsItsOwn) {
  const std::string exe =
      Write_File("mvx_exe_with_block.bin", "binary" + Build_Appended_Block({"APPENDED"}));
  const std::string file = Write_File("mvx_named.bas", "NAMED\r\n");
  // (arguments): the appended program runs and sees them all, one as well as several.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {file}, {file, "extra"}, {"/nonexistent/prog.bas"}}) {
    test::Test_Runtime t;
    // Starting with stand-alone mode off shows that Load_Program_Sources is what turns it on.
    t.Rt.Host.Stand_Alone_Mode = false;
    Load_Program_Sources(t.Rt, exe, arguments);
    EXPECT_TRUE(t.Rt.Host.Stand_Alone_Mode) << arguments.size();
    EXPECT_EQ(t.Rt.Host.Source_Lines, std::vector<std::string>{"APPENDED"}) << arguments.size();
    EXPECT_EQ(t.Rt.Host.Program_Arguments, arguments);
    EXPECT_EQ(t.Ui.Last_External_Error, "") << arguments.size();
    EXPECT_FALSE(t.Rt.Host.Terminate_Request);
  }
}

// Without a block, one readable argument is loaded as the program, its CRLF ending removed, and
// stand-alone mode is set; with no arguments the mode is left off.
TEST(Startup, TheRunTimeRunsTheProgramFileItIsGiven) {
  const std::string file = Write_File("mvx_named2.bas", "NAMED\r\n");
  test::Test_Runtime one;
  Load_Program_Sources(one.Rt, Write_File("mvx_bare3.bin", "bare"), {file});
  EXPECT_TRUE(one.Rt.Host.Stand_Alone_Mode);
  EXPECT_EQ(one.Rt.Host.Source_Lines, std::vector<std::string>{"NAMED"});

  test::Test_Runtime none;
  none.Rt.Host.Stand_Alone_Mode = false;
  Load_Program_Sources(none.Rt, Write_File("mvx_bare.bin", "bare"), {});
  EXPECT_FALSE(none.Rt.Host.Stand_Alone_Mode);  // editor mode
}

// With no block and a named file that cannot be read, the external error names the path,
// termination is requested and stand-alone mode stays off.
TEST(Startup, ANamedProgramThatCannotBeLoadedWithNoneAppendedEndsTheApplication) {
  test::Test_Runtime t;
  t.Rt.Host.Stand_Alone_Mode = false;
  Load_Program_Sources(t.Rt, Write_File("mvx_bare2.bin", "bare"), {"/nonexistent/prog.bas"});
  EXPECT_NE(t.Ui.Last_External_Error.find("/nonexistent/prog.bas"), std::string::npos);
  EXPECT_FALSE(t.Rt.Host.Stand_Alone_Mode);
  EXPECT_TRUE(t.Rt.Host.Terminate_Request);
}

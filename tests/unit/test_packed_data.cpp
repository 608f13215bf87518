/*
 * Checks how a packed executable carries data files: the run-time bytes come first, then a data
 * block of named files, then the appended program block, and the program block must still read
 * when data sits before it. The data is unpacked once into a cache folder named by its content.
 * Unpacking is refused when the block is damaged or a name would leave the folder. Native_Path
 * then finds files in the current folder first, then beside the launcher, then in the data.
 * Several tests change the process's current folder and environment variables, so they share state
 * with whatever runs after them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Test_Runtime.h"
#include "files/Paths.h"
#include "host/AppendedProgram.h"
#include "host/Modules.h"
#include "host/PackedData.h"
#include "host/Startup.h"

using namespace mvx;
namespace fs = std::filesystem;

namespace {

// A fresh folder of this test's own, removed at the end.
struct Scratch {
  // The folder made by mkdtemp; every file the tests write lies under it.
  fs::path Root;
  Scratch() {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer,
    // hence data() on a local string.
    std::string pattern = (fs::temp_directory_path() / "mvx_packed_XXXXXX").string();
    Root = ::mkdtemp(pattern.data());
  }
  ~Scratch() {
    // The error_code overload keeps the destructor from throwing when removal does not succeed.
    std::error_code ignored;
    fs::remove_all(Root, ignored);
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    // Nested names such as bin/app need their parent folders made first; the ofstream temporary is
    // closed at the end of the statement, so the file is complete before its path is returned.
    fs::create_directories((Root / name).parent_path());
    std::ofstream(Root / name, std::ios::binary) << bytes;
    return (Root / name).string();
  }
};

// Reads the whole file in binary, so a CR LF ending comes back as two bytes.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A text file with a CR LF ending, a file in a subfolder whose bytes include zeros (hence the
// explicit length 6, since the literal alone would stop at the first zero), and an empty file.
const std::vector<Packed_File> kFiles = {
    {"notes.txt", "hello\r\n"},
    {"pics/ship.bmp", std::string("BM\0\0\x01\xFF", 6)},
    {"empty.dat", ""},
};
// The bytes placed before the blocks; the tests only need Runtime_Part_Size to give back their
// length.
const std::string kRuntime =
    "\x7F"
    "ELF runtime bytes";

}  // namespace

TEST(PackedData, DataSitsBetweenTheRuntimeAndAProgramBlockThatReadsAsBefore) {
  const std::vector<std::string> lines = {"PRINT 1", "END"};
  // The program block must read back the same lines, and the run-time part must be exactly
  // kRuntime's length even with a data block between them.
  const std::string exe = kRuntime + Build_Data_Block(kFiles) + Build_Appended_Block(lines);
  EXPECT_EQ(Read_Appended_Program_From_Bytes(exe), lines);
  EXPECT_EQ(Runtime_Part_Size(exe), kRuntime.size());
  const auto place = Find_Data_Block(exe);
  ASSERT_TRUE(place);
  // The block found by offset and size must decode to the same names and bytes, in the same order.
  const auto files = Read_Data_Entries(exe.substr(place->Offset, place->Size));
  ASSERT_TRUE(files);
  ASSERT_EQ(files->size(), kFiles.size());
  for (std::size_t k = 0; k < kFiles.size(); ++k) {
    EXPECT_EQ((*files)[k].Name, kFiles[k].Name);
    EXPECT_EQ((*files)[k].Bytes, kFiles[k].Bytes);
  }
  Scratch scratch;
  // The same block must also be found when reading from a file on disk rather than from bytes in
  // memory.
  EXPECT_TRUE(Find_Data_Block_In_File(scratch.Write("app", exe)));
}

TEST(PackedData, ExecutablesWithoutDataHaveNone) {
  const std::string packed = kRuntime + Build_Appended_Block({"PRINT 1"});
  const struct {
    const char* name;
    std::string bytes;
    std::size_t runtime_size;
  } cases[] = {
      {"a program packed without data", packed, kRuntime.size()},
      {"a bare run-time", kRuntime, kRuntime.size()},
      {"a size larger than the file",
       kRuntime.substr(0, 2) + "\xFF\xFF\xFF\x7F"
                               "3.BE",
       10},
  };
  // No case has a data block; the run-time size covers the bytes before any program block,
  // kRuntime for the packed case and the whole input for a bare run-time. In the third case the
  // trailer claims a size past the file, so nothing is taken as a block and all ten bytes count as
  // run-time.
  for (const auto& c : cases) {
    EXPECT_FALSE(Find_Data_Block(c.bytes)) << c.name;
    EXPECT_EQ(Runtime_Part_Size(c.bytes), c.runtime_size) << c.name;
  }
}

TEST(PackedData, NamesThatWouldLeaveTheFolderAreRefused) {
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"notes.txt", true},    {"pics/ship.bmp", true}, {"a b/c.d", true},    {"", false},
      {"/etc/passwd", false}, {"../up.txt", false},    {"a/../../b", false}, {"a//b", false},
      {"./a", false},         {"a/", false},           {"..", false},
  };
  // Relative names with non-empty parts are accepted, blanks included. Empty names, absolute
  // paths, names with a .. part, empty parts from a doubled or trailing slash, and . parts are
  // refused.
  for (const auto& c : cases) EXPECT_EQ(Safe_Packed_Name(c.name), c.safe) << c.name;
}

TEST(PackedData, UnpacksOnceIntoAFolderNamedByTheContent) {
  Scratch scratch;
  const std::string exe =
      scratch.Write("app", kRuntime + Build_Data_Block(kFiles) + Build_Appended_Block({"END"}));
  std::string reason;
  // reason explains a failure and is printed when the assert fails.
  const auto folder = Unpack_Program_Data(exe, (scratch.Root / "cache").string(), reason);
  ASSERT_TRUE(folder) << reason;
  for (const Packed_File& file : kFiles) EXPECT_EQ(Read(fs::path(*folder) / file.Name), file.Bytes);
  // A second start finds the folder complete and writes nothing.
  std::ofstream(fs::path(*folder) / "notes.txt") << "changed by the program";
  // Editing a file after unpacking and starting again must return the same folder and keep the
  // edit, so the second call did not rewrite the files.
  EXPECT_EQ(Unpack_Program_Data(exe, (scratch.Root / "cache").string(), reason), folder);
  EXPECT_EQ(Read(fs::path(*folder) / "notes.txt"), "changed by the program");
  // Other data, another folder.
  const std::string other =
      scratch.Write("other", kRuntime + Build_Data_Block({{"notes.txt", "other"}}) +
                                 Build_Appended_Block({"END"}));
  const auto other_folder = Unpack_Program_Data(other, (scratch.Root / "cache").string(), reason);
  ASSERT_TRUE(other_folder);
  // Different data under the same cache root gets a different folder, so the folder name depends
  // on the data and not only on the root.
  EXPECT_NE(*other_folder, *folder);
}

TEST(PackedData, DamagedOrUnsafeBlocksUnpackNothing) {
  Scratch scratch;
  std::string damaged = kRuntime + Build_Data_Block(kFiles) + Build_Appended_Block({"END"});
  // Changing one byte of one entry must make the whole unpack fail, not only that entry.
  damaged[kRuntime.size() + 6] ^= 0x55;  // inside the first entry
  const std::string unsafe =
      kRuntime + Build_Data_Block({{"../escaped.txt", "x"}}) + Build_Appended_Block({"END"});
  for (const std::string& bytes : {damaged, unsafe}) {
    const std::string exe = scratch.Write("app", bytes);
    const fs::path cache = scratch.Root / "cache";
    std::string reason;
    // Both a damaged block and a name with a .. part must be reported as damaged, leave the cache
    // missing or empty, and write nothing outside the cache.
    EXPECT_FALSE(Unpack_Program_Data(exe, cache.string(), reason));
    EXPECT_NE(reason.find("damaged"), std::string::npos) << reason;
    EXPECT_TRUE(!fs::exists(cache) || fs::is_empty(cache));
    EXPECT_FALSE(fs::exists(scratch.Root / "escaped.txt"));
  }
  // Entries whose sizes run past the block.
  EXPECT_FALSE(Read_Data_Entries(std::string("\x09\0\0\0notes", 9)));
}

TEST(PackedData, APackedProgramFindsItsDataWhereTheCurrentFolderLacksIt) {
  Scratch scratch;
  const std::string exe =
      scratch.Write("bin/app", kRuntime + Build_Data_Block(kFiles) + Build_Appended_Block({"END"}));
  scratch.Write("bundle/readme.txt", "beside the launcher");
  scratch.Write("work/notes.txt", "the current folder's own");
  const fs::path before = fs::current_path();
  fs::current_path(scratch.Root / "work");
  // XDG_CACHE_HOME sends unpacking under the scratch folder; the other three variables describe a
  // bundled launch, and the getenv checks below expect Load_Program_Sources to remove them.
  setenv("XDG_CACHE_HOME", (scratch.Root / "cache").c_str(), 1);
  setenv("MORVANTEX_DATA_FOLDER", (scratch.Root / "bundle").c_str(), 1);
  setenv("MORVANTEX_OUTER_LD_LIBRARY_PATH", "-", 1);
  setenv("LD_LIBRARY_PATH", "/bundle/lib", 1);

  test::Test_Runtime t;
  Load_Program_Sources(t.Rt, exe, {});
  EXPECT_EQ(t.Rt.Host.Source_Lines, std::vector<std::string>{"END"});
  ASSERT_EQ(Program_Data_Folders().size(), 2u);
  // The bundle folder named by the environment comes first among the data folders.
  EXPECT_EQ(Program_Data_Folders()[0], (scratch.Root / "bundle").string());
  // Programs the run-time starts inherit neither the folder nor the bundle's libraries.
  EXPECT_EQ(std::getenv("MORVANTEX_DATA_FOLDER"), nullptr);
  EXPECT_EQ(std::getenv("LD_LIBRARY_PATH"), nullptr);
  EXPECT_EQ(std::getenv("MORVANTEX_OUTER_LD_LIBRARY_PATH"), nullptr);

  const struct {
    const char* name;
    std::string expected;
  } cases[] = {
      {"notes.txt", "the current folder's own"},
      {"readme.txt", "beside the launcher"},
      {"pics\\ship.bmp", kFiles[1].Bytes},
      {"empty.dat", ""},
  };
  // The current folder wins for notes.txt even though the data holds one. readme.txt exists only
  // beside the launcher. The subfolder file is found from a backslash name.
  for (const auto& c : cases) EXPECT_EQ(Read(Native_Path(c.name)), c.expected) << c.name;
  EXPECT_EQ(Native_Path("missing.txt"), "missing.txt");
  // A name found nowhere comes back unchanged, and an absolute name still has its backslashes
  // turned into slashes.
  EXPECT_EQ(Native_Path("/abs\\name"), "/abs/name");

  // An argument given to the packed program leaves it its data.
  test::Test_Runtime given;
  // An argument given to the packed executable still runs the appended program and keeps the data
  // folders, so packed files are still found.
  Load_Program_Sources(given.Rt, exe, {"notes.txt"});
  EXPECT_EQ(given.Rt.Host.Source_Lines, std::vector<std::string>{"END"});
  EXPECT_EQ(Read(Native_Path("pics\\ship.bmp")), kFiles[1].Bytes);

  // A named program file run by the plain run-time is not a packed one: no data folders.
  const std::string named = scratch.Write("named.bas", "END\n");
  const std::string runtime = scratch.Write("bin/morvantex", kRuntime);
  test::Test_Runtime plain;
  // Loading a named program with the bare run-time leaves no data folders, which also drops those
  // set by the loads above.
  Load_Program_Sources(plain.Rt, runtime, {named});
  EXPECT_TRUE(Program_Data_Folders().empty());
  EXPECT_EQ(Native_Path("readme.txt"), "readme.txt");

  // Only the cache variable and the current folder are set back, because the load already removed
  // the other three variables.
  unsetenv("XDG_CACHE_HOME");
  fs::current_path(before);
}

// Without a home, the cache lies in the shared temporary folder, where another
// user could have made it first to hand the program files of their own.
TEST(PackedData, TheCacheInTheSharedTemporaryFolderIsTheUsersAlone) {
  Scratch scratch;
  const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  const char* const tmpdir = std::getenv("TMPDIR");
  const std::string saved_tmpdir = tmpdir != nullptr ? tmpdir : "";
  // With neither HOME nor XDG_CACHE_HOME set, Default_Data_Cache must fall back to a per-user
  // folder, named with the uid, in the TMPDIR set here.
  unsetenv("HOME");
  unsetenv("XDG_CACHE_HOME");
  setenv("TMPDIR", scratch.Root.c_str(), 1);
  const fs::path folder = scratch.Root / ("morvantex-data-" + std::to_string(::getuid()));
  const auto mode = [&] {
    struct stat info {};
    ::lstat(folder.c_str(), &info);
    return info.st_mode & 07777;
  };

  EXPECT_EQ(Default_Data_Cache(), folder.string());
  // The first call makes the folder with mode 0700; the second call accepts the existing folder as
  // it is.
  EXPECT_EQ(mode(), 0700u);
  EXPECT_EQ(Default_Data_Cache(), folder.string());

  ::chmod(folder.c_str(), 0777);
  // A folder open to others is refused with an empty result, and its mode is not changed.
  EXPECT_EQ(Default_Data_Cache(), "");
  EXPECT_EQ(mode(), 0777u) << "left as it was";
  ::chmod(folder.c_str(), 0750);
  // Group read and enter bits alone are enough to refuse the folder.
  EXPECT_EQ(Default_Data_Cache(), "");
  fs::remove(folder);

  fs::create_directory(scratch.Root / "elsewhere");
  ::chmod((scratch.Root / "elsewhere").c_str(), 0700);
  fs::create_directory_symlink(scratch.Root / "elsewhere", folder);
  // A symbolic link to a 0700 folder is refused too, so the name itself must be the user's own
  // directory.
  EXPECT_EQ(Default_Data_Cache(), "");
  fs::remove(folder);

  // Another user's folder (only root can make one for the test).
  if (::getuid() == 0) {
    ::mkdir(folder.c_str(), 0700);
    // Giving the folder to another uid is possible only as root, and must also be refused.
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    EXPECT_EQ(Default_Data_Cache(), "");
  }
  // Nothing is unpacked then, and the run goes on without the data.
  const std::string exe =
      scratch.Write("app", kRuntime + Build_Data_Block(kFiles) + Build_Appended_Block({"END"}));
  std::string reason;
  // With an empty cache path unpacking fails, and the reason says the folder must be the user's
  // own.
  EXPECT_FALSE(Unpack_Program_Data(exe, "", reason));
  EXPECT_NE(reason.find("own"), std::string::npos) << reason;

  if (!home.empty()) setenv("HOME", home.c_str(), 1);
  if (tmpdir != nullptr) {
    setenv("TMPDIR", saved_tmpdir.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

TEST(RuntimeFiles, AreLookedForBesideTheExecutableThenInTheInstalledLayout) {
  // /proc/self/exe is the test binary's own path; the second folder is a lib subfolder under that
  // folder's parent.
  const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
  const std::vector<std::string> folders = Runtime_Folders();
  ASSERT_GE(folders.size(), 2u);
  EXPECT_EQ(folders[0], exe.string());
  EXPECT_EQ(folders[1], (exe.parent_path() / "lib" / "morvantex").string());
  // A file found nowhere is named beside the executable, for the message.
  EXPECT_EQ(Runtime_File_Path("no-such-helper"), (exe / "no-such-helper").string());
  const std::string here = fs::read_symlink("/proc/self/exe").filename().string();
  EXPECT_EQ(Runtime_File_Path(here), (exe / here).string());
}

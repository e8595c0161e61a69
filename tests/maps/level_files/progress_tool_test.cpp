// The support tool jejak-progress, run as a separate program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "maps/level_files/int_list_file.h"

namespace jejak {
namespace {

namespace fs = std::filesystem;

// The status stays -1 unless the run ended by an exit, so it cannot be confused with the tool's
// codes 0 and 2.
struct ToolResult {
  int status = -1;
  std::string out;
  std::string err;
};

class ProgressTool : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("jejak_progress_" + std::to_string(::getpid()) + "_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A fatal failure in SetUp keeps the test body from running, so a missing tool gives this one
    // message and not a string of failed runs.
    ASSERT_TRUE(fs::exists(tool)) << tool << " not built";
  }
  void TearDown() override { fs::remove_all(folder); }

  static std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // Arguments are single-quoted for the shell; none of ours contains a quote. Built by
  // appending, which also keeps GCC 12's -Wrestrict false positive on "'" + string away.
  static void AppendQuoted(std::string& command, const std::string& arg) {
    // The leading space separates the arguments. The quotes also keep an empty argument in place
    // as '', which the empty list in the write test depends on.
    command.append(" '").append(arg).append("'");
  }

  // Builds one shell line of the form 'tool' 'read' 'file' > 'folder/out' 2> 'folder/err', runs it
  // and reads both files back. Each run overwrites the output of the one before, so the texts are
  // copied into the result.
  ToolResult Tool(const std::vector<std::string>& args) {
    std::string command;
    AppendQuoted(command, tool.string());
    for (const auto& arg : args) AppendQuoted(command, arg);
    command.append(" >");
    AppendQuoted(command, (folder / "out").string());
    command.append(" 2>");
    AppendQuoted(command, (folder / "err").string());
    int raw = std::system(command.c_str());
    ToolResult run;
    // std::system returns a wait status and not the exit code, so the code has to be extracted,
    // and only if there was a normal exit.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Slurp(folder / "out");
    run.err = Slurp(folder / "err");
    return run;
  }

  fs::path tool = fs::path(JEJAK_BINARY_DIR) / "jejak-progress";
  fs::path folder;
};

TEST_F(ProgressTool, ReadsReferenceFiles) {
  const fs::path reference = fs::path(JEJAK_TESTDATA_DIR) / "nrbf";
  // An empty list still prints its line end, and removed.dat shows only the elements within its
  // size.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty.dat", "\n"},
      {"three.dat", "0,1,2\n"},
      {"removed.dat", "2,3,4\n"},
      {"negative.dat", "-1,2147483647,-2147483648\n"},
  };
  for (const auto& [name, line] : cases) {
    SCOPED_TRACE(name);
    ToolResult run = Tool({"read", (reference / name).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, line);
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(ProgressTool, WritesWhatTheGameReads) {
  const fs::path file = folder / "MapStar.dat";
  const std::vector<std::pair<std::string, std::vector<int32_t>>> cases = {
      {"0,1,2", {0, 1, 2}},
      {"", {}},
      {"-2147483648,2147483647,0", {-2147483647 - 1, 2147483647, 0}},
      {"5", {5}},
  };
  for (const auto& [text, list] : cases) {
    SCOPED_TRACE("'" + text + "'");
    ToolResult written = Tool({"write", file.string(), text});
    ASSERT_EQ(written.status, 0) << written.err;
    std::vector<int32_t> got;
    std::string error;
    // The file is read with the library function first, so a mistake that the tool made alike in
    // writing and reading could not cancel itself out.
    ASSERT_TRUE(ReadIntListFile(file, got, error)) << error;
    EXPECT_EQ(got, list);
    ToolResult shown = Tool({"read", file.string()});
    EXPECT_EQ(shown.status, 0);
    // The texts are in the form the tool prints, without spaces or plus signs, so they must come
    // back unchanged.
    EXPECT_EQ(shown.out, text + "\n");
  }
}

TEST_F(ProgressTool, FailsWithExitTwoAndAReason) {
  // Three elements encode to 217 bytes, so cutting at 50 ends the data well before the array.
  std::ofstream(folder / "cut.dat", std::ios::binary) << EncodeIntList({1, 2, 3}).substr(0, 50);
  ToolResult missing = Tool({"read", (folder / "missing.dat").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("missing.dat"), std::string::npos) << missing.err;

  ToolResult damaged = Tool({"read", (folder / "cut.dat").string()});
  EXPECT_EQ(damaged.status, 2);
  EXPECT_NE(damaged.err.find("truncated at byte 50"), std::string::npos) << damaged.err;

  // Covers empty entries, signs and spaces that are not accepted, other notations, and 2147483648,
  // which is one above the largest 32-bit value.
  for (std::string bad : {"1,x", "1,,2", ",", "1,", "2147483648", " 1", "+1", "0x10", "1.5"}) {
    SCOPED_TRACE("'" + bad + "'");
    ToolResult written = Tool({"write", (folder / "bad.dat").string(), bad});
    EXPECT_EQ(written.status, 2);
    EXPECT_FALSE(written.err.empty());
    // The whole text must be checked before anything is written: "1,x" starts with a good number
    // and still may not leave a file.
    EXPECT_FALSE(fs::exists(folder / "bad.dat"));
  }

  ToolResult noFolder = Tool({"write", (folder / "none" / "x.dat").string(), "1"});
  EXPECT_EQ(noFolder.status, 2);
  EXPECT_FALSE(noFolder.err.empty());

  // A write without its list is misuse, unlike a write with an empty list, which is valid. The
  // file names need not exist, since the argument count or the command is refused first.
  const std::vector<std::vector<std::string>> misuses = {
      {}, {"read"}, {"write", "x.dat"}, {"read", "a.dat", "b.dat"}, {"list", "a.dat"}};
  for (const auto& args : misuses) {
    ToolResult run = Tool(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage"), std::string::npos);
  }
}

}  // namespace
}  // namespace jejak

// The built game run from outside, as a parent or a script starts it: a second copy, the
// command line and environment it refuses, and the signals that end a run without a window.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/input/script_player.h"
#include "platform/storage/key_value_store.h"
#include "shell/settings/prompt_keys.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/wallet_keys.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

namespace fs = std::filesystem;

struct GameRun {
  int status = -1;     ///< exit status; -1 when it did not exit on its own
  std::string output;  ///< stdout and stderr
};

/// Runs the built game with `args` (shell words) and `env` before it.
GameRun RunGame(const std::string& args, const std::string& env = "") {
  // Never a real window or sound card: a message box would wait for a click.
  std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env + " " + JEJAK_BINARY_DIR +
                        "/jejak " + args + " 2>&1";
  testsupport::CommandRun run = testsupport::RunCommand(command);
  return {run.status, run.output};
}

// The first copy holds the store; a second one says so and ends without playing or writing.
TEST(GameFromOutside, ASecondCopyEndsAtOnceAndLeavesTheFirstCopysStore) {
  testsupport::TempFolder data{"jejak_second_copy"};
  auto first = platform::KeyValueStore::Open(data.path / SettingsStore::kFileName);
  ASSERT_TRUE(first);
  first->SetInt(keys::kTotalStarCollected, 40);
  ASSERT_TRUE(first->Save());
  for (const char* mode : {"--headless", ""}) {
    SCOPED_TRACE(*mode ? mode : "window");
    GameRun run = RunGame(std::string(mode) + " --frames 30 --data-dir " + data.path.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("already open"), std::string::npos) << run.output;
  }
  EXPECT_EQ(first->GetInt(keys::kTotalStarCollected), 40);
  EXPECT_FALSE(first->HasKey(keys::kRateCounter));
  EXPECT_FALSE(fs::exists(data.path / "settings.sqlite.damaged-1"));
  EXPECT_FALSE(fs::exists(data.path / "window.txt"));
}

TEST(GameFromOutside, NumbersThatDoNotFitAndFoldersThatAreNotAreRefused) {
  testsupport::TempFolder place{"jejak_command_line"};
  place.Write("a file", "x");
  const std::string file = (place.path / "a file").string();
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"--frames 4294967297", "--frames"},  // wrapped to 1 before
      {"--frames -1", "--frames"},
      {"--frames 12abc", "--frames"},
      {"--seed 4294967296", "--seed"},
      {"--seed 99999999999999999999999", "--seed"},
      {"--screenshot-every 0 shots", "--screenshot-every"},
      {"--data-dir ''", "--data-dir"},
      {"--data-dir '" + file + "'", "--data-dir"},
      {"--data-dir '" + file + "/below'", "--data-dir"},
      // Input the game reads is a regular file of a sane size, never an endless stream.
      {"--script /dev/zero", "not a file"},
      {"--script '" + place.path.string() + "'", "not a file"},
      {"--script '" + place.path.string() + "/huge'", "larger than"},
      {"--scene ''", "--scene needs a scene name"},
      {"--level 5", "--level needs a word"},
  };
  {
    std::ofstream huge(place.path / "huge");
    huge.seekp(std::streamoff(platform::ScriptPlayer::kMaxScriptBytes) + 1);
    huge.put('\n');
  }
  for (const auto& [args, named] : refused) {
    SCOPED_TRACE(args);
    GameRun run = RunGame("--headless --frames 2 " + args);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(named), std::string::npos) << run.output;
  }
  GameRun windowSoak = RunGame("--soak 2");  // a soak is a headless run's
  EXPECT_EQ(windowSoak.status, 2) << windowSoak.output;
  EXPECT_NE(windowSoak.output.find("--soak needs --headless"), std::string::npos) << windowSoak.output;
  GameRun largest =
      RunGame("--headless --frames 1 --seed 4294967295 --data-dir '" + place.path.string() + "'");
  EXPECT_EQ(largest.status, 0) << largest.output;
}

// Every robot plays on a temporary folder of its own; without one it stops, rather than play
// in the player's folder (here a home of the test's own) or abort.
TEST(GameFromOutside, ARobotWithoutATemporaryFolderStopsAndLeavesThePlayersFolderAlone) {
  testsupport::TempFolder home{"jejak_home"};
  home.Write("not a folder", "x");
  for (const char* robot : {"--autotrace ba", "--autoplay 'Peta Abc Kecil' 1", "--soak 1"}) {
    for (std::string tmpdir : {home.path.string() + "/missing", home.path.string() + "/not a folder"}) {
      SCOPED_TRACE(std::string(robot) + " with TMPDIR " + tmpdir);
      GameRun run = RunGame(std::string("--headless ") + robot, "HOME='" + home.path.string() +
                                                                    "' XDG_DATA_HOME='" + home.path.string() +
                                                                    "/share' TMPDIR='" + tmpdir + "'");
      EXPECT_EQ(run.status, 2) << run.output;
      EXPECT_NE(run.output.find("--data-dir"), std::string::npos) << run.output;
      EXPECT_FALSE(fs::exists(home.path / "share")) << "the player's folder was used";
    }
  }
}

// Starts the built game with `args` (one per element) and its stdout on a pipe.
pid_t StartGame(const std::vector<std::string>& args, int& output) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(fds[1], 1);
    ::close(fds[0]);
    ::close(fds[1]);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string program = std::string(JEJAK_BINARY_DIR) + "/jejak";
    std::vector<char*> argv{program.data()};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  output = fds[0];
  return child;
}

// A run without a window ends on SIGTERM or SIGINT as a window run ends when closed:
// orderly, with status 0.
TEST(GameFromOutside, AHeadlessRunEndsOnSigtermAndSigintWithStatusZero) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    testsupport::TempFolder data{"jejak_signalled"};
    int output = -1;
    pid_t game = StartGame(
        {"--headless", "--frames", "100000000", "--scene-times", "--data-dir", data.path.string()}, output);
    ASSERT_GT(game, 0);
    char c = 0;
    EXPECT_EQ(::read(output, &c, 1), 1) << "the game did not show its first scene";  // playing frames now
    ASSERT_EQ(::kill(game, signal), 0);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 1000 && !ended; ++i) {
      ended = ::waitpid(game, &status, WNOHANG) == game;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
      ::kill(game, SIGKILL);
      ::waitpid(game, &status, 0);
    }
    ::close(output);
    EXPECT_TRUE(ended) << "still running 10 s after the signal";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_TRUE(platform::KeyValueStore::Open(data.path / SettingsStore::kFileName));
  }
}

// A player's window writes to stderr only what went wrong; the log's plain lines ("not first time",
// "counter = ...") show there only when JEJAK_DEBUG asks for them.
TEST(GameFromOutside, APlayersWindowKeepsItsLogLinesOffStderrUnlessAskedFor) {
  testsupport::TempFolder data{"jejak_quiet"};
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "JEJAK_DEBUG=1" : "plain");
    GameRun run = RunGame("--frames 300 --data-dir '" + data.path.string() + "'",
                          std::string("SDL_VIDEODRIVER=dummy ") + (debug ? "JEJAK_DEBUG=1" : "JEJAK_DEBUG="));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("counter = ") != std::string::npos, debug) << run.output;
  }
}

// --frame-times writes one line per frame a player's run steps, in a form a script can read; a file
// that cannot be written ends the run before it starts.
TEST(GameFromOutside, FrameTimesGiveOneLinePerFrame) {
  testsupport::TempFolder data{"jejak_frame_times"};
  const fs::path file = data.path / "times.txt";
  GameRun run = RunGame("--headless --frames 30 --scene home --frame-times '" + file.string() +
                        "' --data-dir '" + data.path.string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream in(file);
  std::string line;
  int lines = 0;
  const std::regex form(R"(frame (\d+) scene home update [0-9.]+ draw [0-9.]+ present [0-9.]+)");
  while (std::getline(in, line)) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, form)) << line;
    EXPECT_EQ(std::stoi(m[1]), ++lines);
  }
  EXPECT_EQ(lines, 30);
  GameRun refused =
      RunGame("--headless --frames 3 --frame-times '" + (data.path / "no/such/folder").string() +
              "' --data-dir '" + data.path.string() + "'");
  EXPECT_EQ(refused.status, 2) << refused.output;
}

}  // namespace
}  // namespace jejak

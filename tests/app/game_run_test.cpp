// The built game run from outside, as a parent or a script starts it: a second copy, and
// the command line and environment it refuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/storage/key_value_store.h"
#include "shell/settings/settings_keys.h"
#include "shell/settings/settings_store.h"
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
  GameRun r;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int status = ::pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The first copy holds the store; a second one says so and ends without playing or writing.
TEST(GameFromOutside, ASecondCopyEndsAtOnceAndLeavesTheFirstCopysStore) {
  testsupport::TempFolder data{"jejak_second_copy"};
  auto first = platform::KeyValueStore::Open(data.path / SettingsStore::kFileName);
  ASSERT_TRUE(first);
  first->SetInt(keys::kTotalStarCollected, 40);
  first->Save();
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

}  // namespace
}  // namespace jejak

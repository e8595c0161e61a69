// The built game end to end with --script on a fresh data folder: the logo leads home, a tap
// opens the settings, a drag on the music slider changes "Music Volume" and it is still there
// after a restart; the back key opens the quit panel and Yes quits with exit status 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/key_value_store.h"
#include "shell/settings/prompt_keys.h"
#include "shell/settings/sound_keys.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace jejak::homescene {
namespace {

struct GameRun {
  int status = -1;
  std::string out;
  std::string LastLine() const {
    std::string s = out;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s.substr(s.rfind('\n') == std::string::npos ? 0 : s.rfind('\n') + 1);
  }
};

class HomeScriptTest : public ::testing::Test {
 protected:
  testsupport::TempFolder folder{"jejak_home_script"};

  GameRun Game(const std::string& args, const std::string& script = "") {
    std::string command = std::string(JEJAK_BINARY_DIR) + "/jejak --headless --data-dir " +
                          (folder.path / "data").string() + " " + args;
    if (!script.empty()) {
      static int n = 0;
      auto file = folder.path / ("run" + std::to_string(++n) + ".script");
      std::ofstream(file) << script;
      command += " --script " + file.string();
    }
    command += " 2>/dev/null";
    testsupport::CommandRun run = testsupport::RunCommand(command);
    return {run.status, run.output};
  }
  float StoredMusicVolume() {
    auto store = platform::KeyValueStore::Open(folder.path / "data" / "settings.sqlite");
    return store ? store->GetFloat(keys::kMusicVolume, -1) : -1;
  }
};

// Screen points of the 1920 x 1080 headless screen (the canvas is at its reference size there).
constexpr const char* kSettingsButton = "1810 110";
// A fresh data folder shows the makers' message first, once home has stood untouched for a while
// (from about frame 262); its tick closes it.
constexpr const char* kCloseMessage = "280 down 960 765\n282 up 960 765\n";
constexpr const char* kMusicSliderRight = "1300 490";  // the music slider runs from x 750 to 1390
constexpr const char* kMusicSliderLeft = "850 490";

TEST_F(HomeScriptTest, TheLogoLeadsHomeWithinThreeAndAHalfSeconds) {
  GameRun r = Game("--frames 210");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.LastLine(), "scene home frame 210") << r.out;
}

TEST_F(HomeScriptTest, AMusicVolumeSetOnTheSliderOutlivesARestart) {
  std::string script = std::string("# home is up by frame 190 and its chooser has slid in by 230\n") +
                       kCloseMessage + "300 down " + kSettingsButton + "\n302 up " + kSettingsButton +
                       "\n" +  //
                       "340 down " + kMusicSliderRight + "\n344 move 1000 490\n348 move " + kMusicSliderLeft +
                       "\n352 up " + kMusicSliderLeft + "\n";
  GameRun first = Game("--frames 380 --screenshot " + (folder.path / "settings.png").string(), script);
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.LastLine(), "scene home frame 380") << first.out;
  float set = StoredMusicVolume();
  EXPECT_NEAR(set, (850.0f - 750.0f) / 640.0f, 0.02f) << "the slider's value where the finger let go";

  GameRun second = Game("--frames 250");
  EXPECT_EQ(second.LastLine(), "scene home frame 250") << second.out;
  EXPECT_FLOAT_EQ(StoredMusicVolume(), set) << "the restarted game kept it (and showed it on the slider)";
}

TEST_F(HomeScriptTest, TheBackKeyOpensTheQuitPanelAndYesQuits) {
  // The quit panel's Yes button stands left of the centre: (960 - 200, 540 + 150).
  GameRun r =
      Game("--frames 600", std::string(kCloseMessage) + "300 key back\n350 down 760 690\n352 up 760 690\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.find("scene home frame"), std::string::npos) << "it quit before its last frame: " << r.out;
  auto store = platform::KeyValueStore::Open(folder.path / "data" / "settings.sqlite");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt(keys::kRateCounter, 0), 1) << "the way out saved the store";
  EXPECT_TRUE(std::filesystem::exists(folder.path / "data" / "settings.sqlite"));
}

}  // namespace
}  // namespace jejak::homescene

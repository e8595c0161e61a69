// The home screen's game chooser: found by the games button, one tile per game in the order the robot
// and --list-games know, the games not built yet locked without a dead end, closed by its back button
// and the back key; the outside store behind the settings, on the parent's side.
#include <gtest/gtest.h>

#include "app/autoplay/game_autoplay.h"
#include "home_scene_fixture.h"
#include "platform/tween/tweens.h"
#include "shell/settings/prompt_keys.h"

namespace jejak::homescene {
namespace {

class GameChooserTest : public HomeSceneTest {
 protected:
  void SetUp() override {
    HomeSceneTest::SetUp();
    Open("home");
    Settings().SetInt(keys::kAlreadyShowMessage, 1);
    Run(1);
  }
  bool IsOpen(const char* panel) { return At(std::string("Canvas/") + panel).Child(0)->ActiveSelf(); }
  void OpenChooser() {
    Tap("Canvas/Button Mini Games");
    Run(0.6f);
    ASSERT_TRUE(IsOpen("Panel Mini Game"));
  }
};

TEST_F(GameChooserTest, EveryGameHasATileAndOnlyTheBuiltOnesOpenTheirScene) {
  OpenChooser();
  Screenshot("game-chooser");  // the README's picture of it (docs/game_chooser.png)
  Node& box = At("Canvas/Panel Mini Game/Box");
  std::vector<std::string> tiles;
  for (size_t i = 0; i < box.ChildCount(); ++i)
    if (box.Child(i)->Name().rfind("Tile ", 0) == 0) tiles.push_back(box.Child(i)->Name());
  ASSERT_EQ(tiles.size(), MiniGameTiles().size());
  for (size_t i = 0; i < tiles.size(); ++i) {
    const MiniGameTile& tile = MiniGameTiles()[i];
    EXPECT_EQ("Canvas/Panel Mini Game/Box/" + tiles[i], tile.tile);
    EXPECT_EQ(Find(tile.tile + "/Lock") != nullptr, !tile.built)
        << tile.scene << ": a locked tile shows its lock";
    if (tile.built) continue;
    Tap(tile.tile);  // a locked tile shakes and stays: no scene change, no dead end
    EXPECT_TRUE(platform::tweens::IsPlaying(At(tile.tile), "locked")) << tile.scene;
    Run(0.8f);
    EXPECT_EQ(world->ActiveSceneName(), "home") << tile.scene;
    EXPECT_TRUE(IsOpen("Panel Mini Game"));
  }
  Tap(MiniGameTiles()[0].tile);
  EXPECT_TRUE(RunUntilScene(MiniGameTiles()[0].scene, 90));
}

TEST_F(GameChooserTest, TheBackButtonAndTheBackKeyCloseTheChooser) {
  for (bool key : {false, true}) {
    OpenChooser();
    if (key)
      PressBack();
    else
      Tap("Canvas/Panel Mini Game/Box/Close Button");
    Run(0.6f);
    EXPECT_FALSE(IsOpen("Panel Mini Game")) << key;
    EXPECT_FALSE(At("Canvas/Panel Quit").ActiveSelf() && IsOpen("Panel Quit"))
        << "the back key closed the chooser only";
  }
  PressBack();  // with the chooser closed the back key asks to quit, as before
  Run(0.6f);
  EXPECT_TRUE(IsOpen("Panel Quit"));
}

TEST_F(GameChooserTest, TheOutsideStoreIsReachedFromTheSettings) {
  EXPECT_EQ(Find("Canvas/Button More Games"), nullptr);
  Tap("Canvas/Button Settings");
  Run(0.6f);
  Tap("Canvas/Panel Settings/Box/More Games Button");
  Run(0.6f);
  EXPECT_FALSE(IsOpen("Panel Settings"));
  EXPECT_TRUE(IsOpen("Panel More Games"));
}

}  // namespace
}  // namespace jejak::homescene

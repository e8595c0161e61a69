// A data folder the game may read but not write: home shows the progress that is there and
// tells the parent once, in a small banner clear of the child's buttons, that what happens now
// is not saved. The banner goes by itself or by a tap, and never stands in the way of play.
#include <sys/stat.h>

#include <fstream>

#include "home_scene_fixture.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/home/progress_notice_banner.h"
#include "shell/settings/prompt_keys.h"
#include "shell/settings/wallet_keys.h"
#include "support/file_rights.h"
#include "support/full_disk.h"

namespace jejak::homescene {
namespace {

constexpr const char* kBanner = "Canvas/Progress Banner";

class ProgressBannerTest : public HomeSceneTest {
 protected:
  /// The data folder holds a store with progress in it, and then cannot be written.
  void MakeReadOnlyWithProgress() {
    {
      auto store = platform::KeyValueStore::Open(data.path / SettingsStore::kFileName);
      ASSERT_TRUE(store);
      store->SetInt(keys::kTotalStarCollected, 250);
      store->SetInt(keys::kAlreadyShowMessage, 1);  // the makers' message is not up
      ASSERT_TRUE(store->Save());
    }
    ::chmod((data.path / SettingsStore::kFileName).c_str(), 0444);
    ::chmod(data.path.c_str(), 0555);
  }
  void TearDown() override {
    HomeSceneTest::TearDown();
    ::chmod(data.path.c_str(), 0755);  // so the folder can be removed
  }
  std::vector<std::string> BannerTexts() {
    std::vector<std::string> texts;
    for (auto* t : At(kBanner).GetComponentsInChildren<platform::Text>()) texts.push_back(t->text);
    return texts;
  }
  /// Chooses the data folder again: a new run, as far as the notice is concerned.
  void NewRun() { platform::storage::SetDataFolder(data.path); }
  bool BannerUp() { return At(kBanner).ActiveInHierarchy(); }
  platform::Rect Rect(Node& n) { return n.GetComponent<platform::RectTransform>()->ScreenRect(); }
};

bool Apart(platform::Rect r, platform::Rect o) {
  return r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height || o.y >= r.y + r.height;
}

TEST_F(ProgressBannerTest, AReadOnlyFolderShowsTheProgressAndTellsTheParentOnceClearOfPlay) {
  testsupport::WithoutFileRights noRights;
  if (!noRights.Active()) GTEST_SKIP() << "cannot give up root's file rights here";
  MakeReadOnlyWithProgress();
  struct Case {
    const char* name;
    Vec2 screen;
  } cases[] = {
      {"16:9", {1920, 1080}}, {"19.5:9", {2340, 1080}}, {"4:3", {1440, 1080}}, {"small 16:9", {960, 540}}};
  for (auto c : cases) {
    NewRun();
    platform::log::Clear();
    Open("home", c.screen);
    EXPECT_TRUE(Settings().ProgressKeptForThisRunOnly()) << c.name;
    EXPECT_EQ(Settings().GetInt(keys::kTotalStarCollected), 250) << c.name << ": the progress is shown";
    Run(1);
    ASSERT_TRUE(BannerUp()) << c.name;
    EXPECT_TRUE(platform::log::Contains("progress cannot be saved")) << c.name;
    EXPECT_TRUE(platform::log::Contains("told the parent")) << c.name;

    // Small, on screen, in words a parent reads, and over none of the child's buttons.
    Node& banner = At(kBanner);
    platform::Rect r = Rect(banner);
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= c.screen.x && r.y + r.height <= c.screen.y)
        << c.name;
    EXPECT_LT(r.width * r.height, 0.1f * c.screen.x * c.screen.y) << c.name << ": a small banner";
    std::vector<std::string> texts;
    for (auto* t : banner.GetComponentsInChildren<platform::Text>()) texts.push_back(t->text);
    ASSERT_EQ(texts.size(), 2u) << c.name;
    EXPECT_NE(texts[0].find("tidak disimpan"), std::string::npos) << "Malay first";
    EXPECT_NE(texts[1].find("not being saved"), std::string::npos) << "English below";
    EXPECT_EQ(platform::FindSmallTouchTargets(*world), std::vector<std::string>{}) << c.name;
    for (auto* b : world->FindComponents<platform::Button>()) {
      if (!b->IsLive() || &b->GetNode() == &banner) continue;
      EXPECT_TRUE(Apart(r, Rect(b->GetNode()))) << c.name << ": the banner covers " << b->GetNode().Name();
    }
    if (c.screen.x == 1920) Screenshot("home-progress-banner");

    // Play goes on under it, and it goes by itself.
    Tap("Canvas/Button Settings");
    EXPECT_TRUE(At("Canvas/Panel Settings").ActiveSelf()) << c.name;
    Run(At("Managers").GetComponent<ProgressNoticeBanner>()->secondsShown + 1);
    EXPECT_FALSE(BannerUp()) << c.name;
  }

  // Once per run: home again, and again, says nothing more.
  platform::log::Clear();
  std::string error;
  for (int visit = 0; visit < 2; ++visit) {
    ASSERT_TRUE(world->LoadSceneNow("home", &error)) << error;
    Run(2);
    EXPECT_FALSE(BannerUp()) << "visit " << visit;
  }
  EXPECT_FALSE(platform::log::Contains("told the parent"));
}

TEST_F(ProgressBannerTest, ATapSendsTheBannerAwayAndAWritableFolderNeverShowsIt) {
  Open("home");
  Settings().SetInt(keys::kAlreadyShowMessage, 1);
  Run(3);
  EXPECT_FALSE(BannerUp()) << "progress is being saved: nothing to tell";
  EXPECT_FALSE(Settings().ProgressKeptForThisRunOnly());

  testsupport::WithoutFileRights noRights;
  if (!noRights.Active()) GTEST_SKIP() << "cannot give up root's file rights here";
  world.reset();
  MakeReadOnlyWithProgress();
  NewRun();
  Open("home");
  Run(1);
  ASSERT_TRUE(BannerUp());
  Tap(kBanner);
  Run(0.6f);
  EXPECT_FALSE(BannerUp());
  EXPECT_EQ(world->ActiveSceneName(), "home") << "the tap only sent the banner away";
}

// A store that cannot be read is set aside and the child starts afresh: the parent hears once
// what happened and where the old file is, not only the log.
TEST_F(ProgressBannerTest, ADamagedStoreSetAsideIsToldOnceWithTheFileKept) {
  {
    std::ofstream damaged(data.path / SettingsStore::kFileName, std::ios::binary);
    damaged << std::string(4096, 'x');
  }
  NewRun();
  Open("home");
  Settings().SetInt(keys::kAlreadyShowMessage, 1);
  Run(1);
  ASSERT_TRUE(BannerUp());
  auto texts = BannerTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], "Progress could not be read; the old file is kept as settings.sqlite.damaged-1.");
  EXPECT_NE(texts[0].find("settings.sqlite.damaged-1"), std::string::npos) << texts[0];
  EXPECT_TRUE(std::filesystem::exists(data.path / "settings.sqlite.damaged-1"));
  EXPECT_FALSE(Settings().ProgressKeptForThisRunOnly()) << "the new store is saved as usual";
  std::string error;
  ASSERT_TRUE(world->LoadSceneNow("home", &error)) << error;
  Run(2);
  EXPECT_FALSE(BannerUp()) << "told once";
}

// A disk that fills up while the child plays: the game goes on with what was done, the parent
// is told once on home, and the writes reach the disk as soon as it has room.
TEST_F(ProgressBannerTest, AFullDiskIsToldOnceAndTheWritesAreKeptWhenSpaceComesBack) {
  testsupport::FullDisk disk;
  NewRun();
  Open("home");
  Settings().SetInt(keys::kAlreadyShowMessage, 1);
  Run(1);
  EXPECT_FALSE(BannerUp());
  disk.SetFull(true);
  Settings().SetInt(keys::kTotalStarCollected, 103);
  Settings().SetString("Level 3", "unlock");
  Run(1);  // every frame tries again
  EXPECT_EQ(Settings().GetInt(keys::kTotalStarCollected), 103) << "the game goes on as if kept";
  EXPECT_TRUE(Settings().HasKey("Level 3"));
  ASSERT_TRUE(BannerUp());
  EXPECT_NE(BannerTexts()[1].find("not being saved"), std::string::npos);
  disk.SetFull(false);
  Run(0.1f);
  world.reset();
  auto reopened = platform::KeyValueStore::Open(data.path / SettingsStore::kFileName);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt(keys::kTotalStarCollected), 103);
  EXPECT_EQ(reopened->GetString("Level 3"), "unlock");
}

}  // namespace
}  // namespace jejak::homescene

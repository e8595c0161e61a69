/*
 * Checks the settings store from the spelling of its keys up to what survives a crash, a read-only
 * folder or a second open copy. Most tests write through a SettingsStore, end its World or its
 * process, and read the same file through a new one, so that only what reached the disk counts.
 * Writes gather during a frame and are committed by World::Step, or by SaveFrame once
 * SaveAfterPresent is on. The key tests hold the exact strings, because saved files are found
 * again only by them.
 */
#include "shell/settings/settings_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/storage/data_folder.h"
#include "shell/settings/level_settings.h"
#include "shell/settings/scene_settings.h"
#include "shell/settings/settings_keys.h"
#include "shell/settings/wallet_settings.h"
#include "support/file_rights.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

namespace fs = std::filesystem;

// A fresh data folder for one test; the data folder goes back to unset afterwards.
class DataFolderTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"jejak_settings"};
  // Members are initialised in the order they are declared, so data must stay above this line.
  fs::path folder = data.path;
};

// Gives sample keys from each composing function for the absent-key test. The ids 0 and 12 cover
// zero and a number of two digits; a new key family needs its own line here to be covered.
std::vector<std::string> ComposedKeysOfEveryFamily() {
  std::vector<std::string> out;
  for (auto type : keys::kItemTypeNames) {
    out.push_back(keys::SkinIdKey(type, 1));
    out.push_back(keys::CurrentSkinIdKey(type));
  }
  for (auto type : keys::kItemTypeNames) out.push_back(keys::RemainingPriceKey(type, 2));
  for (int id : {0, 12}) {
    out.push_back(keys::LevelKey(id));
    out.push_back(keys::LevelCompletedKey(id));
    out.push_back(keys::LevelTotalStarKey(id));
    out.push_back(keys::MembacaLevelKey(id));
    out.push_back(keys::MembacaLevelCompletedKey(id));
    out.push_back(keys::MembacaLevelTotalStarKey(id));
    out.push_back(keys::ShapeStarsKey(id));
    out.push_back(keys::ShapeIsLockedKey(id));
    out.push_back(keys::ShapePathKey(id, 0, 1));
  }
  return out;
}

// Runs on an empty folder, so each key must be absent and read as 0, 0.0f or "" whichever type is
// asked for, without the read creating it.
TEST_F(DataFolderTest, OpensItsFileInTheDataFolderAndAbsentKeysReadZeroOrEmpty) {
  platform::World world;
  auto& store = world.Get<SettingsStore>();
  EXPECT_EQ(store.File(), folder / "settings.sqlite");

  std::vector<std::string> all = ComposedKeysOfEveryFamily();
  // The fixed keys join the composed ones as strings, so one loop checks both.
  for (const auto& key : keys::kFixedKeys) all.emplace_back(key.name);
  for (const auto& key : all) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(store.HasKey(key));
    EXPECT_EQ(store.GetInt(key), 0);
    EXPECT_EQ(store.GetFloat(key), 0.0f);
    EXPECT_EQ(store.GetString(key), "");
  }
}

// The expected texts are written out by hand: building them from the same constants would let a
// changed spelling pass, and progress saved under the old key would then read as absent. Ids go in
// as they are, so -3 gives "Level -3" with no padding or clamping.
TEST(SettingsKeys, ComposedKeysAreSpelledExactly) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {keys::LevelKey(5), "Level 5"},
      {keys::LevelCompletedKey(12), "Level 12 completed"},
      {keys::LevelTotalStarKey(0), "Level 0 total star"},
      {keys::LevelKey(-3), "Level -3"},
      {keys::MembacaLevelKey(7), "Membaca Level 7"},
      {keys::MembacaLevelCompletedKey(10), "Membaca Level 10 completed"},
      {keys::MembacaLevelTotalStarKey(100), "Membaca Level 100 total star"},
      {keys::SkinIdKey("Owl", 3), "Owl Skin Id 3"},
      {keys::SkinIdKey("Hand", 0), "Hand Skin Id 0"},
      {keys::CurrentSkinIdKey("Hat"), "Current Hat Skin Id"},
      {keys::RemainingPriceKey("Owl", 4), "Remaining Price - Owl Skin 4"},
      {keys::RemainingPriceKey("Hat", 4), "Remaining Price - Hat Skin 4"},
      {keys::RemainingPriceKey("Hand", 0), "Remaining Price - Hand Skin 0"},
      {keys::ShapeStarsKey(1), "Shape-1-Stars"},
      {keys::ShapeIsLockedKey(38), "Shape-38-isLocked"},
      {keys::ShapePathKey(2, 0, 1), "Shape-2-Path-0-1"},
      {keys::ShapePathKey(11, 10, 11), "Shape-11-Path-10-11"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
  EXPECT_EQ(keys::kTotalStarCollected, "Total Star Collected");
  EXPECT_EQ(keys::kAlreadyShowMessage, "already show message");
  EXPECT_EQ(keys::kDummyLetterPreviousXPos, "Dummy Letter Previous X Pos");
}

// The typed accessors give their defaults while a key is absent, and store the keys, types and values
// that files written by earlier versions hold.
TEST_F(DataFolderTest, TypedAccessorsKeepTheStoredKeysAndGiveTheirDefaults) {
  platform::World world;
  auto& store = world.Get<SettingsStore>();
  EXPECT_EQ(settings::WordToTrace(store), "");
  EXPECT_EQ(settings::CurrentLevelId(store), 0);
  // An absent id and level 0 both read as 0, so whether an id was handed over is asked separately.
  EXPECT_FALSE(settings::CurrentLevelIdHandedOver(store));
  // An absent wallet gives the first-run amount here, whereas a plain GetInt gives 0.
  EXPECT_EQ(settings::TotalStars(store), keys::kFirstRunTotalStar);
  EXPECT_FALSE(settings::LevelCompleted(store, 3));

  // Written through the accessors and read back below by literal key and raw type, so a change to
  // either shows.
  settings::SetWordToTrace(store, "sai");
  settings::SetCurrentLevelId(store, 12);
  settings::SetPropsEnvironmentId(store, keys::kRandomPropsEnvironment);
  settings::SetWordsIndex(store, 2);
  settings::SetCurrentScene(store, "Peta Abc Kecil");
  settings::SetTotalStars(store, 103);
  settings::SetLevelCompleted(store, 3);
  settings::SetLevelTotalStars(store, 3, 2);
  EXPECT_EQ(store.GetString("Word To Trace"), "sai");
  EXPECT_EQ(store.GetInt("Current Level Id"), 12);
  EXPECT_TRUE(settings::CurrentLevelIdHandedOver(store));
  EXPECT_EQ(store.GetInt("Props Environment Id"), 4);
  EXPECT_EQ(store.GetInt("Words Index"), 2);
  EXPECT_EQ(store.GetString("Current Scene"), "Peta Abc Kecil");
  EXPECT_EQ(store.GetInt("Total Star Collected"), 103);
  // Completion is stored as the text "true", not as a number.
  EXPECT_EQ(store.GetString("Level 3 completed"), "true");
  EXPECT_EQ(store.GetInt("Level 3 total star"), 2);
  EXPECT_TRUE(settings::LevelCompleted(store, 3));
  EXPECT_EQ(settings::LevelTotalStars(store, 3), 2);
  // Level 3 was completed above, so this second call must leave the count at 1.
  settings::SetLevelCompleted(store, 3);
  EXPECT_EQ(store.GetInt("Highest Level"), 1) << "a level completed again counts once";
  // Reading level 3 has its own key, so it counts beside level 3 and takes the total from 1 to 2;
  // the repeat adds nothing.
  settings::SetMembacaLevelCompleted(store, 3);
  settings::SetMembacaLevelCompleted(store, 3);
  EXPECT_EQ(store.GetInt("Highest Level"), 2) << "a reading level counts too, once";

  store.SetInt("Total Star Collected", -5);  // a damaged wallet reads as empty, never negative
  EXPECT_EQ(settings::TotalStars(store), 0);
  // Raw writes stand for a file already on disk; the accessors must find them. Reading level 4
  // being complete must not make level 4 complete.
  store.SetInt("Membaca Level 4 total star", 3);
  store.SetString("Membaca Level 4 completed", "true");
  EXPECT_TRUE(settings::MembacaLevelCompleted(store, 4));
  EXPECT_EQ(settings::MembacaLevelTotalStars(store, 4), 3);
  EXPECT_FALSE(settings::LevelCompleted(store, 4));
}

// One key holds one value of one type: the int 1 written over the unlock marker leaves nothing for
// GetString to find. The second world then shows that ints and floats come back from disk, and
// that DeleteAll clears what was loaded.
TEST_F(DataFolderTest, AWriteReplacesAnyTypeAndSavedValuesOutliveTheWorld) {
  {
    platform::World world;
    auto& store = world.Get<SettingsStore>();
    store.SetString(keys::LevelKey(5), keys::kUnlockMarker);
    store.SetInt(keys::LevelKey(5), 1);
    EXPECT_TRUE(store.HasKey(keys::LevelKey(5)));
    EXPECT_EQ(store.GetInt(keys::LevelKey(5)), 1);
    EXPECT_EQ(store.GetString(keys::LevelKey(5)), "");  // the string is gone, not converted
    store.SetFloat(keys::kSfxVolume, 0.25f);
    store.SetInt(keys::kTotalStarCollected, 7);
    // Saved by hand because no frame is stepped here.
    store.Save();
  }
  platform::World world;
  auto& store = world.Get<SettingsStore>();
  EXPECT_EQ(store.GetInt(keys::LevelKey(5)), 1);
  EXPECT_EQ(store.GetFloat(keys::kSfxVolume), 0.25f);
  EXPECT_EQ(store.GetInt(keys::kTotalStarCollected), 7);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey(keys::LevelKey(5)));
  EXPECT_EQ(store.GetInt(keys::kTotalStarCollected), 0);
}

// A frame that wrote is durable at its end: a crash in the next frame keeps it, and loses
// only what that frame wrote.
TEST_F(DataFolderTest, EveryFrameThatWroteIsDurableAtItsEnd) {
  // The crash happens in a forked process, so the test itself lives on to look at the file. No
  // World exists yet in the parent, so none is shared across the fork.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::World world;
    auto& store = world.Get<SettingsStore>();
    store.SetString(keys::LevelCompletedKey(0), keys::kCompletedMarker);
    // The end of this step commits the completed marker.
    world.Step();
    world.Step();  // a frame that writes nothing
    // Written after the last step, so nothing commits it and it must be gone later.
    store.SetInt(keys::LevelKey(2), 1);
    ::_exit(0);  // in the middle of a frame: no destructor runs, as in a crash
  }
  int status = 0;
  // The parent waits before opening the store, so the other process has ended and no longer holds
  // the file.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Any other ending means the process stopped before its last write, and the checks below would
  // prove nothing.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  platform::World world;
  auto& store = world.Get<SettingsStore>();
  EXPECT_EQ(store.GetString(keys::LevelCompletedKey(0)), keys::kCompletedMarker);
  EXPECT_FALSE(store.HasKey(keys::LevelKey(2)));
}

// A window commits a frame's writes once the frame is shown (SaveFrame after the present), not
// in the middle of making it: a crash between the step and the present loses that frame only.
TEST_F(DataFolderTest, AWindowFrameIsDurableOnceSavedAfterItsPresent) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::World world;
    auto& store = world.Get<SettingsStore>();
    // Moves the commit from the end of Step to SaveFrame; without it the second Step would already
    // save level 2.
    store.SaveAfterPresent(true);
    store.SetString(keys::LevelCompletedKey(0), keys::kCompletedMarker);
    world.Step();
    store.SaveFrame();  // presented
    store.SetInt(keys::LevelKey(2), 1);
    // This frame is stepped but gets no SaveFrame, so its write must be lost while the first
    // frame's stays.
    world.Step();
    ::_exit(0);  // stepped, not yet presented
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Opens the file as the next start would, after the process that wrote it has gone.
  platform::World world;
  auto& store = world.Get<SettingsStore>();
  EXPECT_EQ(store.GetString(keys::LevelCompletedKey(0)), keys::kCompletedMarker);
  EXPECT_FALSE(store.HasKey(keys::LevelKey(2)));
}

// A store the player cannot write: the progress shows, new progress lasts for the run, and
// the parent is told once, in the log and through the notice the home screen asks for.
TEST_F(DataFolderTest, AStoreThatCannotBeWrittenShowsProgressAndTellsTheParentOnce) {
  {
    platform::World world;
    // No Save is called: the 40 read further down shows that the value is on disk once this world
    // ends.
    world.Get<SettingsStore>().SetInt(keys::kTotalStarCollected, 40);
  }
  // The folder loses its write right as well, so no new file can be made beside the store.
  fs::permissions(folder / "settings.sqlite", fs::perms(0444));
  fs::permissions(folder, fs::perms(0555));
  // Root passes over permission bits, so the test needs those rights given up or the store would
  // open as writable.
  testsupport::WithoutFileRights noRights;
  if (!noRights.Active()) GTEST_SKIP() << "cannot give up root's file rights here";
  platform::log::SetEcho(false);
  // Emptied so that the single line counted at the end can only come from the two worlds below.
  platform::log::Clear();
  {
    platform::World world;
    auto& store = world.Get<SettingsStore>();
    // A store that cannot be written is a different state from one held by another copy, though
    // neither can save.
    EXPECT_FALSE(store.HeldByAnotherCopy());
    EXPECT_TRUE(store.ProgressKeptForThisRunOnly());
    EXPECT_EQ(store.GetInt(keys::kTotalStarCollected), 40);
    // Neither Save nor Step can reach the disk here, yet the 43 must still be read back from
    // memory.
    store.SetInt(keys::kTotalStarCollected, 43);
    store.Save();
    world.Step();
    EXPECT_EQ(store.GetInt(keys::kTotalStarCollected), 43);
    // Taking the notice uses it up, so the second call gives false.
    EXPECT_TRUE(store.TakeProgressNotice());
    EXPECT_FALSE(store.TakeProgressNotice());
  }
  {
    platform::World world;  // the next scene's world in the same run: no second notice
    auto& store = world.Get<SettingsStore>();
    // The state is found again by each store, while the notice stays spent across worlds.
    EXPECT_TRUE(store.ProgressKeptForThisRunOnly());
    EXPECT_FALSE(store.TakeProgressNotice());
  }
  // One line for both worlds together: the log, like the notice, speaks once a run.
  ASSERT_EQ(platform::log::Lines().size(), 1u);
  EXPECT_NE(platform::log::Lines()[0].find("settings.sqlite"), std::string::npos)
      << platform::log::Lines()[0];
  // A file that is only write-protected must not be set aside as damaged.
  EXPECT_FALSE(fs::exists(folder / "settings.sqlite.damaged-1"));
  platform::log::SetEcho(true);
  // Deleting what a folder holds needs write access to the folder, so it is given back before the
  // test ends.
  fs::permissions(folder, fs::perms(0755));
}

TEST_F(DataFolderTest, AStoreHeldByAnotherCopyIsReportedNotReplaced) {
  // This handle stays open for the whole test and so plays the other running copy.
  auto first = platform::KeyValueStore::Open(folder / "settings.sqlite");
  ASSERT_TRUE(first);
  first->SetInt(std::string(keys::kTotalStarCollected), 40);
  ASSERT_TRUE(first->Save());
  platform::log::SetEcho(false);
  {
    platform::World world;
    auto& second = world.Get<SettingsStore>();
    // The two states exclude each other here, so a caller can tell a second copy from a store it
    // may not write.
    EXPECT_TRUE(second.HeldByAnotherCopy());
    EXPECT_FALSE(second.ProgressKeptForThisRunOnly());
  }
  platform::log::SetEcho(true);
  // The holder's value is untouched, and the check after it shows that a file in use was not taken
  // for a damaged one and replaced.
  EXPECT_EQ(first->GetInt(std::string(keys::kTotalStarCollected)), 40);
  EXPECT_FALSE(fs::exists(folder / "settings.sqlite.damaged-1"));
}

}  // namespace
}  // namespace jejak

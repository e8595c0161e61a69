/*
 * Checks the store that keeps a map's progress in two list files, one of completed levels and one
 * of star counts indexed by level. Tests write the files, call OpenMap, and read back tints,
 * clickability, the current level and the camera target; others add progress and reread the files.
 * The current level is the first one not completed. Damaged, unwritable and half-saved files are
 * covered too, as is the wallet's note of paid stars, from which a start can complete the files.
 * OpenMap replaces the store, so a reference to the earlier one must not be used afterwards.
 */
#include "maps/level_unlock/level_selection_unlock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "map_fixture.h"
#include "platform/storage/data_folder.h"
#include "shell/settings/level_keys.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/wallet_keys.h"
#include "support/file_rights.h"

namespace jejak::testing {
namespace {

// Gives 0 when the file cannot be examined, for example because it does not exist.
ino_t InodeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// An absent file differs from an empty list, hence the optional. The completed levels are those
// expected after unusable entries are left out, and each logged string needs to be only part of a
// log line.
struct PaintCase {
  const char* name;
  std::optional<std::vector<int32_t>> file;  // the map's ".dat", none on a first run
  std::vector<int> completed;
  int current;  // -1: none
  std::vector<std::string> logged;
};

TEST_F(MapFixture, PaintsCompletedLevelsAndTheCurrentOneFromTheListFile) {
  // The current level is found by searching from 0, not by adding one to the highest entry: {3, 1,
  // 0} gives 2, and {4} gives 0. With all five completed there is none, written as -1.
  const std::vector<PaintCase> cases = {
      {"first run", std::nullopt, {}, 0, {}},
      {"completed 0,1,2", std::vector<int32_t>{0, 1, 2}, {0, 1, 2}, 3, {}},
      // A list with a gap opens the first level not completed, so the child always has one to play.
      {"level 1 never completed", std::vector<int32_t>{0, 2}, {0, 2}, 1, {}},
      {"only the last level completed", std::vector<int32_t>{4}, {4}, 0, {}},
      {"out of order", std::vector<int32_t>{3, 1, 0}, {0, 1, 3}, 2, {}},
      {"values no map holds",
       std::vector<int32_t>{0, std::numeric_limits<int32_t>::min(), 1, std::numeric_limits<int32_t>::max()},
       {0, 1},
       2,
       {"dropped"}},
      {"all completed", std::vector<int32_t>{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, -1, {}},
      {"entries naming no level", std::vector<int32_t>{0, 99, -3, 1}, {0, 1}, 2, {"entry 99", "entry -3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the file of the previous case, so that the first-run case and cases with a list start
    // from the same state; the log is cleared so that its lines belong to this opening.
    fs::remove(File("Map1.dat"));
    if (c.file) WriteList("Map1.dat", *c.file);
    platform::log::Clear();
    OpenMap();

    for (int i = 0; i < config.levels; ++i) {
      SCOPED_TRACE("level " + std::to_string(i));
      bool completed = std::count(c.completed.begin(), c.completed.end(), i) > 0;
      bool current = i == c.current;
      // Completed takes precedence over current, and a level that is neither keeps the tint it had
      // before painting.
      EXPECT_EQ(MainTint(i), completed ? kCompletedColor : current ? kCurrentColor : TestPicture::kUntouched);
      EXPECT_EQ(DisplayTint(i), completed ? Color::White() : Color::Black());
      EXPECT_EQ(Clickable(i), completed || current);
      EXPECT_EQ(IsCurrent(i), current);
      EXPECT_EQ(Pulsing(i), current);
      EXPECT_TRUE(Level(i).ActiveSelf());
    }
    // Level 3 as the current one gives x = 3 * kLevelSpacing. With no current level the camera is
    // not sent anywhere and the target stays at its default.
    platform::Vec3 expectedTarget =
        c.current >= 0 ? platform::Vec3{c.current * kLevelSpacing, kCameraY, 0} : platform::Vec3{};
    EXPECT_EQ(PanTarget(), expectedTarget);
    for (const auto& line : c.logged) EXPECT_TRUE(platform::log::Contains(line)) << line;
  }
}

TEST_F(MapFixture, WithoutAListFileTheEditorListIsKeptButNotPaintedAndLevel0IsCurrent) {
  for (bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged file" : "no file");
    fs::remove(File("Map1.dat"));
    if (damaged) {
      std::ofstream(File("Map1.dat"), std::ios::binary) << "not a list";
    }
    editorList = {0, 1};
    auto& store = OpenMap();
    // The list keeps its preset entries 0 and 1, yet the nodes are treated as if nothing were
    // completed: level 0 is current and level 1 stays locked.
    EXPECT_EQ(store.levelUnlockData, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(IsCurrent(0));
    EXPECT_EQ(MainTint(0), kCurrentColor);
    EXPECT_EQ(MainTint(1), TestPicture::kUntouched);
    EXPECT_FALSE(Clickable(1));
    EXPECT_FALSE(IsCurrent(2));
    EXPECT_EQ(DisplayTint(0), Color::Black());
    EXPECT_EQ(PanTarget(), (platform::Vec3{0, kCameraY, 0}));
  }
}

TEST_F(MapFixture, ReadingMapsAndUiMapsGetTheirFlagsButUiMapsKeepTheCamera) {
  config.gameType = GameType::Membaca;
  // Turns off both the picture display and the camera pan, so the completed level 0 keeps a black
  // picture and the target stays at its default, while tints, clicks and the pulse work as before.
  config.svg = false;
  WriteList("Map1.dat", {0});
  OpenMap();
  EXPECT_TRUE(Clickable(0));
  EXPECT_FALSE(IsCurrent(0));
  EXPECT_EQ(MainTint(1), kCurrentColor);
  EXPECT_TRUE(Clickable(1));
  EXPECT_TRUE(IsCurrent(1));
  EXPECT_TRUE(Pulsing(1));
  EXPECT_FALSE(Clickable(2));
  EXPECT_EQ(DisplayTint(0), Color::Black());  // the picture display is for world-space maps
  EXPECT_EQ(PanTarget(), platform::Vec3{});
}

TEST_F(MapFixture, ACompletionIsSavedOnceAndARepeatWritesNothing) {
  WriteList("Map1.dat", {0, 1});
  auto& store = OpenMap();
  store.AddLevelUnlockData(2);
  EXPECT_EQ(ReadList("Map1.dat"), (std::vector<int32_t>{0, 1, 2}));

  std::string bytes = ReadBytes(File("Map1.dat"));
  ino_t inode = InodeOf(File("Map1.dat"));  // a save replaces the file, so a write shows here
  auto written = fs::last_write_time(File("Map1.dat"));
  // Level 1 came from the file and level 2 from the call above, so both are already in the list.
  // Equal bytes alone would not reveal a rewrite of the same content, hence the inode and the
  // write time as well.
  store.AddLevelUnlockData(1);
  store.AddLevelUnlockData(2);
  EXPECT_EQ(InodeOf(File("Map1.dat")), inode);
  EXPECT_EQ(fs::last_write_time(File("Map1.dat")), written);
  EXPECT_EQ(ReadBytes(File("Map1.dat")), bytes);
  EXPECT_EQ(store.levelUnlockData, (std::vector<int32_t>{0, 1, 2}));
  // Of the three completed levels only 2 was new in this run; the two read from the file and the
  // two repeats add nothing to the count.
  EXPECT_EQ(store.GetWorld().Get<SettingsStore>().GetInt(keys::kHighestLevel), 1) << "a level counts once";
}

TEST_F(MapFixture, StarsGrowTheListWithZerosAndTheLastRecordReplaces) {
  auto& store = OpenMap();
  EXPECT_FALSE(fs::exists(File("Map1Star.dat")));
  // Recording level 5 in an empty list needs index 5 to exist, so five zeros are put in front and
  // the list has six entries.
  store.AddStarLevelUnlockData(5, 2);
  EXPECT_EQ(ReadList("Map1Star.dat"), (std::vector<int32_t>{0, 0, 0, 0, 0, 2}));
  EXPECT_EQ(ReadBytes(File("Map1Star.dat")), EncodeIntList({0, 0, 0, 0, 0, 2}));
  // A lower count replaces the higher one: level 5 goes from 2 to 1. The store keeps no best
  // result by itself.
  store.AddStarLevelUnlockData(5, 1);
  store.AddStarLevelUnlockData(1, 3);
  EXPECT_EQ(ReadList("Map1Star.dat"), (std::vector<int32_t>{0, 3, 0, 0, 0, 1}));
  // A negative level has no index, so the call must leave the file as it is.
  store.AddStarLevelUnlockData(-1, 3);
  EXPECT_EQ(ReadList("Map1Star.dat"), (std::vector<int32_t>{0, 3, 0, 0, 0, 1}));
}

TEST_F(MapFixture, ReadsReferenceFilesWhoseArrayIsLongerThanTheList) {
  // The star list has its only count at index 5, which needs a sixth level node to be seen.
  config.levels = 6;
  // The arrays in these files have spare slots behind the list, so a reader has to stop at the
  // list's own size; taking the array length would add entries that were never recorded.
  const fs::path reference = fs::path(JEJAK_TESTDATA_DIR) / "nrbf";
  fs::copy_file(reference / "three.dat", File("Map1.dat"));      // [0,1,2] in an array of 4
  fs::copy_file(reference / "stars.dat", File("Map1Star.dat"));  // [0,0,0,0,0,2] in an array of 8
  auto& store = OpenMap();
  EXPECT_EQ(store.levelUnlockData, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(store.starLevelUnlockData, (std::vector<int32_t>{0, 0, 0, 0, 0, 2}));
  EXPECT_TRUE(IsCurrent(3));
  // Two stars for level 5 mean star indexes 0 and 1 are gold; every other star stays unpainted.
  for (int i = 0; i < 6; ++i)
    for (int s = 0; s < kStarsPerLevel; ++s)
      EXPECT_EQ(StarTint(i, s), i == 5 && s < 2 ? LevelSelectionUnlock::kStarGold : TestPicture::kUntouched)
          << "level " << i << " star " << s;
}

TEST_F(MapFixture, StarCountsBeyondTheMapAreSkippedAndTheRestPainted) {
  // Eleven entries reach level 10, beyond the nodes of this map. That entry is kept in the list
  // and logged, while counts outside 0 to 3 are brought to the nearer end: 4 becomes 3 and -1000
  // becomes 0.
  WriteList("Map1Star.dat", {3, 4, 0, 1, -1000, std::numeric_limits<int32_t>::min(), 0, 0, 0, 0, 2});
  auto& store = OpenMap();
  // Read as 0 to 3, so a crafted count can never make a finish pay more than 3.
  EXPECT_EQ(store.starLevelUnlockData, (std::vector<int32_t>{3, 3, 0, 1, 0, 0, 0, 0, 0, 0, 2}));
  for (int s = 0; s < kStarsPerLevel; ++s) {
    EXPECT_EQ(StarTint(0, s), LevelSelectionUnlock::kStarGold);
    EXPECT_EQ(StarTint(1, s), LevelSelectionUnlock::kStarGold);  // 4 stars, counted as 3
    EXPECT_EQ(StarTint(3, s), s == 0 ? LevelSelectionUnlock::kStarGold : TestPicture::kUntouched);
  }
  EXPECT_TRUE(platform::log::Contains("level 1 has 4 stars; counted as 3"));
  EXPECT_TRUE(platform::log::Contains("level 10, which has no level node"));
}

TEST_F(MapFixture, DamagedFilesAreSetAsideAndTheMapStartsAfresh) {
  { std::ofstream(File("Map1.dat"), std::ios::binary) << "not a list"; }
  // A valid encoding that lost its last five bytes, the shape of a file whose writing broke off.
  // The braces around each stream close the file before the map reads it.
  std::string stars = EncodeIntList({3, 3});
  { std::ofstream(File("Map1Star.dat"), std::ios::binary) << stars.substr(0, stars.size() - 5); }
  auto& store = OpenMap();

  EXPECT_TRUE(IsCurrent(0));
  EXPECT_EQ(StarTint(0, 0), TestPicture::kUntouched);
  EXPECT_TRUE(platform::log::Contains("Map1.dat is damaged"));
  EXPECT_TRUE(platform::log::Contains("Map1Star.dat is damaged"));
  EXPECT_FALSE(fs::exists(File("Map1.dat")));
  // The damaged file is renamed with its content intact, not deleted, which also frees the name
  // for a new list.
  EXPECT_EQ(ReadBytes(File("Map1.dat.damaged-1")), "not a list");
  EXPECT_TRUE(fs::exists(File("Map1Star.dat.damaged-1")));

  // The next completion starts a new list under the original name.
  store.AddLevelUnlockData(0);
  EXPECT_EQ(ReadList("Map1.dat"), std::vector<int32_t>{0});
}

TEST_F(MapFixture, AFileNameThatIsNotAPlainNameKeepsProgressInMemory) {
  // These names could lead out of the data folder or name no file in it, so the store must not
  // build a path from them.
  for (std::string name : {"../Map1", "sub/Map1", "..", ""}) {
    SCOPED_TRACE(name);
    config.fileName = name;
    platform::log::Clear();
    auto& store = OpenMap();
    store.AddLevelUnlockData(0);
    store.AddStarLevelUnlockData(0, 3);
    EXPECT_EQ(store.levelUnlockData, std::vector<int32_t>{0});
    EXPECT_TRUE(platform::log::Contains("kept in memory only"));
    // The rfind call with position 0 is a test for a prefix, so companion files that SQLite puts
    // beside the database pass as well.
    for (const auto& entry : fs::directory_iterator(folder))  // the completion counted in the store only
      EXPECT_EQ(entry.path().filename().string().rfind("settings.sqlite", 0), 0u) << entry.path();
    // This is where ../Map1 would have ended up if the name had been joined to the folder.
    EXPECT_FALSE(fs::exists(folder.parent_path() / "Map1.dat"));
  }
}

TEST_F(MapFixture, TheStoreOutlivesItsMapAndTheNextMapRereadsTheFiles) {
  auto& store = OpenMap();
  store.SetQuestionIndex(0);
  ASSERT_TRUE(world->LoadSceneNow("game"));
  world->Step();
  ASSERT_EQ(LevelSelectionUnlock::Instance(), &store);
  // The level nodes went with the map scene while the store stayed, so the two records below are
  // made with no node to paint.
  EXPECT_EQ(world->FindByName("Levels"), nullptr);
  // SetQuestionIndex put the chosen index into the settings under the store's own key, where it is
  // still readable after the scene change.
  EXPECT_EQ(world->Get<SettingsStore>().GetInt(store.playerPrefName), 0);
  store.AddLevelUnlockData(0);
  store.AddStarLevelUnlockData(0, 2);
  world->Step();

  // A Ref turns false once its object is gone, so it can be tested after the map has been
  // reopened; the plain reference could not.
  platform::Ref<LevelSelectionUnlock> old = &store;
  auto& again = OpenMap();
  EXPECT_NE(&again, old.Get());
  EXPECT_FALSE(old);  // replaced, and its kept node is gone
  EXPECT_EQ(world->FindComponents<LevelSelectionUnlock>().size(), 1u);
  // What was recorded in the game scene shows on the new map: level 0 completed with two stars, so
  // level 1 is current and the third star stays unlit.
  EXPECT_EQ(MainTint(0), kCompletedColor);
  EXPECT_TRUE(IsCurrent(1));
  EXPECT_EQ(StarTint(0, 1), LevelSelectionUnlock::kStarGold);
  EXPECT_EQ(StarTint(0, 2), TestPicture::kUntouched);
}

TEST_F(MapFixture, DeletingTheFilesReturnsTheMapToItsFirstState) {
  WriteList("Map1.dat", {0, 1});
  WriteList("Map1Star.dat", {1, 1});
  auto& store = OpenMap();
  store.DeleteLevelUnlockData();
  store.DeleteStarLevelUnlockData();
  // Deleting removes the files but leaves the list in memory. The first state appears when the
  // next OpenMap finds no files.
  EXPECT_EQ(store.levelUnlockData, (std::vector<int32_t>{0, 1}));
  EXPECT_FALSE(fs::exists(File("Map1.dat")));
  EXPECT_FALSE(fs::exists(File("Map1Star.dat")));
  OpenMap();
  EXPECT_TRUE(IsCurrent(0));
  EXPECT_EQ(StarTint(0, 0), TestPicture::kUntouched);
}

// A data folder that cannot be written: the map shows what was saved before, and what the
// child does now lasts for the rest of the run (the next map reads it), is reported, and is
// written as soon as the folder takes it again.
TEST_F(MapFixture, ProgressThatCannotBeSavedIsKeptForTheRunAndReported) {
  WriteList("Map1.dat", {0});
  world->Get<SettingsStore>();  // opened while it can be written: only the level files fail
  fs::permissions(folder, fs::perms(0555));
  // Root ignores permission bits, so a run as root must give up that right for the read-only
  // folder to refuse writes.
  testsupport::WithoutFileRights noRights;
  if (!noRights.Active()) GTEST_SKIP() << "cannot give up root's file rights here";
  auto& store = OpenMap();
  EXPECT_TRUE(IsCurrent(1));
  // Opening the map reads the list but has nothing to save, so no loss is reported until progress
  // is added.
  EXPECT_FALSE(platform::storage::ProgressNotKept());
  store.AddLevelUnlockData(1);
  store.AddStarLevelUnlockData(1, 2);
  EXPECT_TRUE(platform::storage::ProgressNotKept());
  EXPECT_TRUE(world->Get<SettingsStore>().ProgressKeptForThisRunOnly());

  OpenMap();
  EXPECT_EQ(MainTint(1), kCompletedColor);
  EXPECT_TRUE(IsCurrent(2));
  EXPECT_EQ(StarTint(1, 1), LevelSelectionUnlock::kStarGold);
  // The disk still holds the old list, which shows that the second map was painted from what the
  // run remembered.
  EXPECT_EQ(ReadList("Map1.dat"), std::vector<int32_t>{0});
  EXPECT_FALSE(fs::exists(File("Map1Star.dat")));
  fs::permissions(folder, fs::perms(0755));
  // Room again: the next frame keeps what the child did.
  world->StepFrames(1);
  // No level was added since the folder became writable, so stepping a frame is enough to retry
  // the pending writes.
  EXPECT_EQ(ReadList("Map1.dat"), (std::vector<int32_t>{0, 1}));
  // Level 0 gets a zero because the count for level 1 needs index 1 to exist.
  EXPECT_EQ(ReadList("Map1Star.dat"), (std::vector<int32_t>{0, 2}));
}

TEST_F(MapFixture, TemporaryFilesOfAKilledSaveAreRemovedWhenTheMapLoads) {
  WriteList("Map1.dat", {0});
  // One leftover with a random ending, one with none, and one of another map; the cleanup goes by
  // the map's own file names.
  for (const char* name : {"Map1.dat.tmp-k1lled00", "Map1Star.dat.tmp", "Map2.dat.tmp-k1lled00"}) {
    std::ofstream(File(name), std::ios::binary) << "half a list";
  }
  OpenMap();
  EXPECT_FALSE(fs::exists(File("Map1.dat.tmp-k1lled00")));
  EXPECT_FALSE(fs::exists(File("Map1Star.dat.tmp")));
  EXPECT_TRUE(fs::exists(File("Map2.dat.tmp-k1lled00")));  // another map's
  // The finished list beside the leftovers is still read, so level 0 counts as completed.
  EXPECT_TRUE(IsCurrent(1));
}

// A finished level pays the wallet, noting what it paid, before it writes the star file and the
// completion; a game stopped between them leaves the files behind the wallet, and the map's next
// start brings them up to it, so the level keeps what was paid for and is never paid twice.
TEST_F(MapFixture, AStartBringsTheFilesUpToTheStarsPaidFor) {
  struct Case {
    const char* name;
    std::optional<std::vector<int32_t>> completed, stars;  // the files as the stop left them
    std::vector<std::pair<int, int>> paid;                 // level, stars noted with the payment
    std::vector<int32_t> completedAfter, starsAfter;
  };
  // Missing entries are filled in from the notes: with {0} and {3} on disk and level 1 paid 2
  // stars, the files become {0, 1} and {3, 2}. A note never lowers a file, so 3 stars on disk stay
  // 3 against a note of 1, and level 1 stays completed without a note.
  const Case cases[] = {
      {"stopped before the star file",
       std::vector<int32_t>{0},
       std::vector<int32_t>{3},
       {{0, 3}, {1, 2}},
       {0, 1},
       {3, 2}},
      {"stopped before the completion",
       std::vector<int32_t>{0},
       std::vector<int32_t>{3, 2},
       {{0, 3}, {1, 2}},
       {0, 1},
       {3, 2}},
      {"no files yet", std::nullopt, std::nullopt, {{0, 1}}, {0}, {1}},
      {"files ahead of the note: left as they are",
       std::vector<int32_t>{0, 1},
       std::vector<int32_t>{3, 3},
       {{0, 1}},
       {0, 1},
       {3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(File("Map1.dat"));
    fs::remove(File("Map1Star.dat"));
    auto& settings = world->Get<SettingsStore>();
    // Removes the payment notes of the previous case, which would otherwise complete levels in
    // this one.
    settings.DeleteAll();
    // A note is keyed by the map's file name and the level. It must be in the settings before
    // OpenMap, since the files are brought up to it when the map starts.
    for (auto [level, stars] : c.paid)
      settings.SetInt(keys::LevelStarsPaidKey(config.fileName, level), stars);
    if (c.completed) WriteList("Map1.dat", *c.completed);
    if (c.stars) WriteList("Map1Star.dat", *c.stars);
    OpenMap();
    EXPECT_EQ(ReadList("Map1.dat"), c.completedAfter);
    EXPECT_EQ(ReadList("Map1Star.dat"), c.starsAfter);
    for (int32_t level : c.completedAfter) EXPECT_EQ(MainTint(level), kCompletedColor) << "painted completed";
  }
}

}  // namespace
}  // namespace jejak::testing

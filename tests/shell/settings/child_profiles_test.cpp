/*
 * Plays real worlds over a temporary data folder to check that progress stays with its own child
 * through adding, switching, removing and restarting. A table of progress kinds, each with its own
 * write and read function, lets one loop cover settings keys and a level file alike. SwitchTo
 * points the world's one SettingsStore at another file, so a store reference taken before a switch
 * reads the new child afterwards. Slot 1 keeps its files in the data folder itself, slot 2 in the
 * folder child-2 beside them. Ending one World and making another over the same folder stands for
 * a later run of the game.
 */
#include "shell/settings/child_profiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "maps/level_files/int_list_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/key_value_store.h"
#include "shell/settings/settings_keys.h"
#include "shell/settings/settings_store.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

namespace fs = std::filesystem;

// Every kind of a child's progress, as the game keeps it: a value written for one child, checked
// for the other.
struct Progress {
  // Names the kind in a failure message through SCOPED_TRACE, since the loops share their checks.
  const char* kind;
  // A plain function pointer: the table's lambdas capture nothing, so they convert to it, and the
  // store is passed in at each call.
  void (*write)(SettingsStore&, int value);
  int (*read)(const SettingsStore&);  // -1: absent
};

// GetInt reads 0 for an absent key, so HasKey is asked first; otherwise a stored 0 and no value
// would look the same.
int IntOrAbsent(const SettingsStore& s, std::string_view key) {
  return s.HasKey(key) ? s.GetInt(key) : -1;
}

// The path is looked up at each call, so the list read is that of the child in play. An absent or
// unreadable file gives an empty list, which the level file's reader turns into -1.
std::vector<int32_t> LevelFile(const char* name) {
  std::vector<int32_t> list;
  std::string error;
  auto path = platform::storage::PathInDataFolder(name);
  if (!fs::exists(path) || !ReadIntListFile(path, list, error)) return {};
  return list;
}

// The loops below run over this table, so a new kind of progress is covered by adding one entry.
// Values must be 1 or 2: the tracing band stores 1 as "wide" and anything else as "narrow", which
// reads back as 2.
const std::vector<Progress>& EveryKind() {
  static const std::vector<Progress> kinds{
      {"wallet", [](SettingsStore& s, int v) { s.SetInt(keys::kTotalStarCollected, v); },
       [](const SettingsStore& s) { return IntOrAbsent(s, keys::kTotalStarCollected); }},
      {"outfit worn", [](SettingsStore& s, int v) { s.SetInt(keys::CurrentSkinIdKey("Owl"), v); },
       [](const SettingsStore& s) { return IntOrAbsent(s, keys::CurrentSkinIdKey("Owl")); }},
      {"outfit owned", [](SettingsStore& s, int v) { s.SetInt(keys::SkinIdKey("Hat", 3), v); },
       [](const SettingsStore& s) { return IntOrAbsent(s, keys::SkinIdKey("Hat", 3)); }},
      {"older map level", [](SettingsStore& s, int v) { s.SetInt(keys::LevelTotalStarKey(7), v); },
       [](const SettingsStore& s) { return IntOrAbsent(s, keys::LevelTotalStarKey(7)); }},
      {"album letter", [](SettingsStore& s, int v) { s.SetInt(keys::ShapeStarsKey(2), v); },
       [](const SettingsStore& s) { return IntOrAbsent(s, keys::ShapeStarsKey(2)); }},
      {"own word", [](SettingsStore& s, int v) { s.SetString(keys::OwnWordKey(10001), std::to_string(v)); },
       [](const SettingsStore& s) {
         // The number is kept as the word's text, so 2 is stored as "2" and stoi brings it back.
         return s.HasKey(keys::OwnWordKey(10001)) ? std::stoi(s.GetString(keys::OwnWordKey(10001))) : -1;
       }},
      {"tracing band",
       [](SettingsStore& s, int v) { s.SetString(keys::kTracingBand, v == 1 ? "wide" : "narrow"); },
       [](const SettingsStore& s) {
         // An absent band reads as an empty string, which stands for -1 here.
         auto band = s.GetString(keys::kTracingBand);
         return band.empty() ? -1 : band == "wide" ? 1 : 2;
       }},
      {"level file",
       [](SettingsStore&, int v) {
         std::string error;
         // ASSERT_TRUE returns from this lambda only, which it can do because the lambda returns
         // void; the test calling it goes on after a failure.
         ASSERT_TRUE(
             WriteIntListFile(platform::storage::PathInDataFolder("Peta Abc Besar.dat"), {0, 1, v}, error))
             << error;
       },
       [](const SettingsStore&) {
         auto list = LevelFile("Peta Abc Besar.dat");
         // The writer puts the value third, so {0, 1, 2} reads as 2; a list of another length
         // counts as absent.
         return list.size() == 3 ? int(list[2]) : -1;
       }},
  };
  return kinds;
}

// What an earlier version of the game left: the settings store and a level file in the data
// folder itself, written without any list of children.
void WriteOneChildsProgress(const fs::path& folder) {
  // Opened directly, without a World, so that ChildProfiles has no part in what is written. The
  // handle ends with this function, before a world opens the same file.
  auto store = platform::KeyValueStore::Open(folder / "settings.sqlite");
  ASSERT_TRUE(store);
  store->SetInt(keys::kTotalStarCollected, 137);
  store->SetInt(keys::CurrentSkinIdKey("Owl"), 2);
  store->SetString(keys::OwnWordKey(10000), "sai");
  store->SetInt(keys::ShapeStarsKey(1), 3);
  ASSERT_TRUE(store->Save());
  std::string error;
  ASSERT_TRUE(WriteIntListFile(folder / "Peta Abc Besar.dat", {0, 1, 2}, error)) << error;
}

// Lists one level only: a child's folder appears as a name, its contents do not. The set makes the
// comparison independent of the order in which the file system gives the entries.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The first world only reads, which must leave the folder as it was; the second adds a child and
// switches there and back, which may add the list and the new folder but must not touch the first
// child's files.
TEST(ChildProfiles, TheFirstChildTakesOverWhatWasPlayedBeforeUnmovedAndUnchanged) {
  testsupport::TempDataFolder data{"jejak_children"};
  WriteOneChildsProgress(data.path);
  // Taken before any world exists, so a file made merely by starting the game would show up as a
  // difference.
  std::set<std::string> before = Names(data.path);
  {
    platform::World world;
    auto& profiles = world.Get<ChildProfiles>();
    ASSERT_EQ(profiles.Children().size(), 1u);
    EXPECT_EQ(profiles.CurrentSlot(), 1);
    auto& store = world.Get<SettingsStore>();
    EXPECT_EQ(store.File(), data.path / "settings.sqlite");
    EXPECT_EQ(store.GetInt(keys::kTotalStarCollected), 137);
    EXPECT_EQ(store.GetInt(keys::CurrentSkinIdKey("Owl")), 2);
    EXPECT_EQ(store.GetString(keys::OwnWordKey(10000)), "sai");
    EXPECT_EQ(LevelFile("Peta Abc Besar.dat"), (std::vector<int32_t>{0, 1, 2}));
  }
  // One child, never named: the folder holds what it held, and no list of children.
  EXPECT_EQ(Names(data.path), before);

  {
    platform::World world;
    auto& profiles = world.Get<ChildProfiles>();
    ASSERT_EQ(profiles.Add("Aisyah", ChildProfiles::Pictures()[1]), 2);
    ASSERT_TRUE(profiles.SwitchTo(2));
    EXPECT_EQ(world.Get<SettingsStore>().File(), data.path / "child-2" / "settings.sqlite");
    ASSERT_TRUE(profiles.SwitchTo(1));
    EXPECT_EQ(world.Get<SettingsStore>().GetInt(keys::kTotalStarCollected), 137);
  }
  // The first child's files stay where they were; the list and the second child sit beside them.
  std::set<std::string> after = before;
  // Adding a child is what brings the list into being; until then one unnamed child needs none.
  after.insert({"children.sqlite", "child-2"});
  for (const auto& name : Names(data.path)) {
    // SQLite may keep -wal and -shm files beside a database, and whether they remain is no concern
    // of this test.
    if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
      EXPECT_TRUE(after.count(name)) << name;
    }
  }
  // Read by its full path and not through LevelFile, so the result does not hang on which child is
  // in play.
  std::vector<int32_t> list;
  std::string error;
  ASSERT_TRUE(ReadIntListFile(data.path / "Peta Abc Besar.dat", list, error)) << error;
  EXPECT_EQ(list, (std::vector<int32_t>{0, 1, 2}));
}

// Child 1 writes 1 and child 2 writes 2 for each kind, so a value that leaked through a switch is
// seen at once: child 1 would read 2, or a new child would read something other than -1.
TEST(ChildProfiles, EachChildKeepsEveryKindOfProgressApartAcrossSwitchesAndRuns) {
  testsupport::TempDataFolder data{"jejak_children"};
  {
    platform::World world;
    auto& profiles = world.Get<ChildProfiles>();
    auto& store = world.Get<SettingsStore>();
    store.SetFloat(keys::kMusicVolume, 0.3f);  // the parent's sound and prompts go with a new child
    store.SetString(keys::kReviewClicked, "Done");
    for (const auto& kind : EveryKind()) kind.write(store, 1);

    ASSERT_EQ(profiles.Add("Adam", ChildProfiles::Pictures()[2]), 2);
    ASSERT_TRUE(profiles.SwitchTo(2));
    EXPECT_FLOAT_EQ(store.GetFloat(keys::kMusicVolume), 0.3f);
    EXPECT_EQ(store.GetString(keys::kReviewClicked), "Done");
    for (const auto& kind : EveryKind()) {
      SCOPED_TRACE(kind.kind);
      EXPECT_EQ(kind.read(store), -1) << "a new child starts afresh";
      kind.write(store, 2);
    }
    ASSERT_TRUE(profiles.SwitchTo(1));
    for (const auto& kind : EveryKind()) {
      SCOPED_TRACE(kind.kind);
      EXPECT_EQ(kind.read(store), 1);
    }
    // Ends the run on child 2, so the next world cannot pass by falling back to the first child.
    ASSERT_TRUE(profiles.SwitchTo(2));
  }
  // A later run starts with the child last chosen, names and pictures kept.
  platform::World world;
  auto& profiles = world.Get<ChildProfiles>();
  ASSERT_EQ(profiles.Children().size(), 2u);
  EXPECT_EQ(profiles.CurrentSlot(), 2);
  EXPECT_EQ(profiles.Current().name, "Adam");
  EXPECT_EQ(profiles.Current().picture, ChildProfiles::Pictures()[2]);
  auto& store = world.Get<SettingsStore>();
  // The first run's last values must come from disk here, as this is a new world with a new store.
  for (const auto& kind : EveryKind()) {
    SCOPED_TRACE(kind.kind);
    EXPECT_EQ(kind.read(store), 2);
  }
}

// Slot 1 is taken from the start, so Add gives 2, 3 and 4, then 0 for a full list.
TEST(ChildProfiles, FourChildrenAtMostAndAnUnreadableListMeansTheFirstChild) {
  testsupport::TempDataFolder data{"jejak_children"};
  {
    platform::World world;
    auto& profiles = world.Get<ChildProfiles>();
    EXPECT_EQ(profiles.Add("B", ""), 2);
    EXPECT_EQ(profiles.Add("C", "../../etc/passwd"), 3);  // not one of the pictures: the first one
    // Index 2 is the third child, slot 3, as no slot has been freed yet.
    EXPECT_EQ(profiles.Children()[2].picture, ChildProfiles::Pictures()[0]);
    EXPECT_EQ(profiles.Add("D", ""), 4);
    EXPECT_EQ(profiles.Add("E", ""), 0);
    EXPECT_FALSE(profiles.CanAdd());
    EXPECT_FALSE(profiles.SwitchTo(5));
    // Leaves slot 4 as the last choice, so slot 1 after the list is spoiled can only come from the
    // fallback.
    ASSERT_TRUE(profiles.SwitchTo(4));
  }
  { std::ofstream(data.path / "children.sqlite", std::ios::trunc) << "not a database at all, not at all"; }
  // The stream above has closed by now, so this world meets the spoiled list complete.
  platform::World world;
  auto& profiles = world.Get<ChildProfiles>();
  EXPECT_EQ(profiles.CurrentSlot(), 1);
  EXPECT_EQ(world.Get<SettingsStore>().File(), data.path / "settings.sqlite");
}

// Each child holds a different star count (111, 102 and 103), so a wrong file after a removal or a
// switch shows in the number read.
TEST(ChildProfiles, ARemovedChildTakesItsFolderWithItAndTheOthersKeepTheirs) {
  testsupport::TempDataFolder data{"jejak_children"};
  platform::World world;
  auto& profiles = world.Get<ChildProfiles>();
  auto& store = world.Get<SettingsStore>();
  store.SetInt(keys::kTotalStarCollected, 111);
  ASSERT_EQ(profiles.Add("B", ""), 2);
  ASSERT_EQ(profiles.Add("C", ""), 3);
  // Slot 2 comes last so that it is the child in play when it is removed.
  for (int slot : {3, 2}) {
    ASSERT_TRUE(profiles.SwitchTo(slot));
    store.SetInt(keys::kTotalStarCollected, 100 + slot);
  }
  EXPECT_FALSE(profiles.Remove(1)) << "the first child's progress is the data folder: a reset empties it";
  ASSERT_TRUE(profiles.Remove(2));  // the current child
  EXPECT_EQ(profiles.CurrentSlot(), 1);
  // The same store reference now reads the first child's file: removing the child in play switches
  // to slot 1.
  EXPECT_EQ(store.GetInt(keys::kTotalStarCollected), 111);
  EXPECT_FALSE(fs::exists(data.path / "child-2"));
  // Slots 1 and 3 remain: a removal shortens the list but does not renumber the others, whose
  // folders go by slot.
  ASSERT_EQ(profiles.Children().size(), 2u);
  EXPECT_EQ(profiles.Children()[1].slot, 3);
  ASSERT_TRUE(profiles.SwitchTo(3));
  EXPECT_EQ(store.GetInt(keys::kTotalStarCollected), 103);
  // The free slot is given again, to a child who starts afresh.
  ASSERT_EQ(profiles.Add("D", ""), 2);
  // HasKey and not GetInt, since a leftover count and a fresh store must be told apart even at 0.
  ASSERT_TRUE(profiles.SwitchTo(2));
  EXPECT_FALSE(store.HasKey(keys::kTotalStarCollected));
}

}  // namespace
}  // namespace jejak

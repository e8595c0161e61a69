// The level buttons of the file-based maps, on a map painted by its level-unlock store.
#include <gtest/gtest.h>

#include "content/content_paths.h"
#include "maps/level_unlock/level_keys_import.h"
#include "maps/level_unlock/map_fixture.h"
#include "platform/assets/json.h"
#include "platform/input/input.h"
#include "shell/settings/level_keys.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"

namespace jejak::testing {
namespace {

// One default event serves for each pointer call, so the results depend on the order of the
// handler calls, not on a position.
const platform::PointerEvent kAt{};

// A failed load is recorded with EXPECT and the pointer is still returned, because ASSERT cannot
// be used in a function that returns a value. Data folders are located before GeneratedRoot() is
// asked for.
std::shared_ptr<platform::AudioClip> Clip(const std::string& path) {
  std::string error;
  EXPECT_TRUE(content::LocateDataFolders(error)) << error;
  auto clip = platform::AudioClip::LoadAsset((content::GeneratedRoot() / path).string(), error);
  EXPECT_TRUE(clip) << error;
  return clip;
}

std::shared_ptr<platform::Template> ATemplate() {
  std::string error;
  auto t = platform::Template::FromJson(platform::Json::parse(R"({"nodes": [{"name": "Picture"}]})"),
                                        "p.json", error);
  EXPECT_TRUE(t) << error;
  return t;
}

// Tests write the list files and change config first, then call OpenMap, then fetch a button by
// its zero-based level index.
class FileLevelButtonTest : public MapFixture {
 protected:
  FileLevelButtonTest() {
    config.managers = true;
    buttonClip = Clip("audio/sfx/click.ogg");
  }
  SettingsStore& Settings() { return world->Get<SettingsStore>(); }
  // Dereferences the component unchecked, so the map must have been opened with tracing buttons.
  // Call it again after the map is reloaded instead of keeping the old reference.
  ButtonLevelSelectionClickNewUnlockable& Tracing(int i) {
    auto& b = *Level(i).GetComponent<ButtonLevelSelectionClickNewUnlockable>();
    b.goPanelTransition = &Panel();
    return b;
  }
  // Needs config.gameType set to Membaca before OpenMap, otherwise the component looked up here is
  // not the one the levels carry.
  MembacaButtonLevelSelectionClickNew& Reading(int i) {
    auto& b = *Level(i).GetComponent<MembacaButtonLevelSelectionClickNew>();
    b.goPanelTransition = &Panel();
    return b;
  }
  // Sends down, over, an optional exit, then up. With leaveFirst the exit comes before the
  // release, so the button must not take it as a click. It is a template so that both button
  // classes share the same sequence.
  template <class B>
  static void PressAndRelease(B& b, bool leaveFirst = false) {
    b.OnPointerDown(kAt);
    b.OnPointerOver(kAt);
    if (leaveFirst) b.OnPointerExit(kAt);
    b.OnPointerUp(kAt);
  }
  // Counts root nodes named "TempAudio". Callers compare against an earlier count, so sounds
  // already present do not matter.
  size_t SoundsPlaying() {
    size_t n = 0;
    for (Node* node : world->Roots()) n += node->Name() == "TempAudio";
    return n;
  }
  std::string IndexKey() const { return config.fileName + " Question Index"; }
};

TEST_F(FileLevelButtonTest, AClickOnTheCurrentTracingLevelHandsItOverAndOpensTheGame) {
  // Levels 0 and 1 are completed, which makes level 2 the current one; hence the word "w2" and the
  // index 2 below.
  WriteList("Map1.dat", {0, 1});
  OpenMap();
  auto word = Clip("audio/sfx/click.ogg"), second = Clip("audio/sfx/pop.ogg");
  auto picture = ATemplate();
  WordPassInfo::Instance()->clipLetter = word;  // a member the button has no value for stays
  auto& b = Tracing(2);
  ASSERT_TRUE(b.clickable && b.isCurrentlyUnlockable);
  b.clipWord = word;
  b.clipSecondWord = second;
  b.imageWordPrefab = picture;
  b.imageWordColor = {10, 20, 30, 255};
  b.clipClick = Clip("audio/sfx/sparkle.ogg");
  const size_t soundsBefore = SoundsPlaying();
  PressAndRelease(b);

  EXPECT_EQ(Settings().GetString(keys::kWordToTrace), "w2");
  EXPECT_EQ(Settings().GetInt(IndexKey()), 2);
  EXPECT_FALSE(Settings().HasKey(keys::kCurrentLevelId));  // the key scheme's level is not touched
  const WordPassInfo& carrier = *WordPassInfo::Instance();
  EXPECT_EQ(carrier.clipWord, word);
  EXPECT_EQ(carrier.clipSecondWord, second);
  EXPECT_EQ(carrier.clipLetter, word);
  EXPECT_EQ(carrier.imageWordPrefab, picture);
  EXPECT_EQ(carrier.imageWordColor.g, 20);
  EXPECT_EQ(LoadScene::instance->sceneName, "game");
  EXPECT_TRUE(Loading());
  EXPECT_EQ(SoundsPlaying(), soundsBefore + 2);  // the button sound, then clipClick
  // No exit was sent, so both flags are still set after the click.
  EXPECT_TRUE(b.flagMouseDown && b.flagMouseOver);

  // A completed level opens again too.
  ASSERT_TRUE(world->LoadSceneNow("map", nullptr));
  world->StepFrames(2);
  // Level 0 is in the completed list, and its index 0 must replace the 2 stored by the first
  // click.
  PressAndRelease(Tracing(0));
  EXPECT_EQ(Settings().GetInt(IndexKey()), 0);
  EXPECT_EQ(Settings().GetString(keys::kWordToTrace), "w0");
}

TEST_F(FileLevelButtonTest, ALevelTheStoreLeftUnclickableIgnoresTheClickAfterTheClickTest) {
  struct Case {
    const char* name;
    bool leaveFirst;  // dragged off before the release: no click at all
    bool flagsKept;
  };
  for (const Case& c : {Case{"a click", false, true}, Case{"a release off the node", true, false}}) {
    SCOPED_TRACE(c.name);
    OpenMap();
    // No list has been written, so level 0 is the current one and level 3 is still locked.
    auto& b = Tracing(3);
    ASSERT_FALSE(b.clickable);
    PressAndRelease(b, c.leaveFirst);
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(Settings().HasKey(keys::kWordToTrace));
    EXPECT_FALSE(Settings().HasKey(IndexKey()));
    // The two checks together demand that the flags agree. With one set and one clear, && gives
    // false and || gives true, so one of the checks fails whichever value flagsKept has.
    EXPECT_EQ(b.flagMouseDown && b.flagMouseOver, c.flagsKept);
    EXPECT_EQ(b.flagMouseDown || b.flagMouseOver, c.flagsKept);
    EXPECT_FLOAT_EQ(Level(3).LocalScale().x, b.scaleX + b.scaleOffsetX);  // hovered size either way
  }
}

TEST_F(FileLevelButtonTest, HoveringTheCurrentLevelPausesEveryPulseAndLeavingRestartsItsOwn) {
  // With level 0 completed, level 1 is current and is the one that pulses.
  WriteList("Map1.dat", {0});
  OpenMap();
  platform::tweens::Restart(Level(3), "in out");  // some other pulse in the map
  auto& b = Tracing(1);
  ASSERT_TRUE(Pulsing(1));
  b.OnPointerOver(kAt);
  EXPECT_FALSE(Pulsing(1));
  EXPECT_FALSE(Pulsing(3));
  b.OnPointerExit(kAt);
  EXPECT_TRUE(Pulsing(1));
  // Hovering stopped both pulses, but leaving restarts just the button's own, so level 3 stays
  // still.
  EXPECT_FALSE(Pulsing(3));
  // A level that is not current does not touch the pulses.
  Tracing(0).OnPointerOver(kAt);
  EXPECT_TRUE(Pulsing(1));
}

TEST_F(FileLevelButtonTest, AReadingLevelGivesTheStoreItsIndexAndTheCarrierItsWordAndLetter) {
  config.gameType = GameType::Membaca;
  OpenMap();
  auto letter = Clip("audio/sfx/pop.ogg");
  // Seeded so that a carrier left with its old word would be noticed.
  WordPassInfo::Instance()->strWord = "earlier";
  auto& b = Reading(0);
  b.word = "";  // an empty word is still the level's word
  b.clipLetter = letter;
  b.imageWordPrefab = ATemplate();
  PressAndRelease(b);
  EXPECT_TRUE(Loading());
  EXPECT_EQ(Settings().GetInt(IndexKey()), 0);
  // Checked besides the value, since an index of 0 could not be told from a missing key that reads
  // as 0.
  EXPECT_TRUE(Settings().HasKey(IndexKey()));
  EXPECT_FALSE(Settings().HasKey(keys::kWordToTrace));
  EXPECT_FALSE(Settings().HasKey(keys::kCurrentMembacaLevelId));
  EXPECT_EQ(WordPassInfo::Instance()->strWord, "");
  EXPECT_EQ(WordPassInfo::Instance()->clipLetter, letter);

  ASSERT_TRUE(world->LoadSceneNow("map", nullptr));
  world->StepFrames(2);
  PressAndRelease(Reading(1));  // not clickable
  EXPECT_FALSE(Loading());
}

// A map that kept its progress in level keys before it had a store keeps it.
TEST_F(FileLevelButtonTest, LevelKeysAreCarriedIntoTheStoreOnceAndStayInPlace) {
  // Keys are numbered from firstLevelId, which is 100 below: key 100 is level 0 and key 101 is
  // level 1. Key 7 lies below that range.
  Settings().SetString(keys::LevelCompletedKey(100), "true");
  Settings().SetString(keys::LevelCompletedKey(101), "true");
  Settings().SetInt(keys::LevelTotalStarKey(100), 3);
  Settings().SetInt(keys::LevelTotalStarKey(101), 2);
  // Level 102 has a star key but no completed key, so it must add nothing to either list.
  Settings().SetInt(keys::LevelTotalStarKey(102), 0);
  Settings().SetString(keys::LevelCompletedKey(7), "true");  // another map's level
  // The import sits on the map's managers, loaded with the map before any node starts.
  world->SetSceneBuilder([this](platform::World& w, const std::string& name,
                                std::vector<std::unique_ptr<Node>>& roots, std::string&) {
    // The click tests' target scene needs no map, so any other name gets a single bare node.
    if (name != "map") {
      roots.push_back(w.NewDetachedNode("Game"));
      return true;
    }
    BuildMap(w, roots);
    Node* storeNode = nullptr;
    for (auto& r : roots)
      if (r->Name() == "Level Selection Unlock") storeNode = r.get();
    Node* managers = nullptr;
    for (auto& r : roots)
      if (r->Name() == "Managers") managers = r.get();
    auto& import = managers->AddComponent<LevelKeysImport>();
    import.store = storeNode->GetComponent<LevelSelectionUnlock>();
    import.firstLevelId = 100;
    return true;
  });
  OpenMap();
  EXPECT_EQ(ReadList("Map1.dat"), (std::vector<int32_t>{0, 1}));
  // Stars line up with the completed list by position: 3 for level 0, 2 for level 1.
  EXPECT_EQ(ReadList("Map1Star.dat"), (std::vector<int32_t>{3, 2}));
  EXPECT_EQ(MainTint(0), kCompletedColor);
  EXPECT_EQ(StarTint(0, 2), LevelSelectionUnlock::kStarGold);
  EXPECT_TRUE(IsCurrent(2));
  EXPECT_TRUE(Settings().HasKey(keys::LevelCompletedKey(100)));  // the keys stay where they are

  // A reset of the files later is not undone by the old keys.
  fs::remove(File("Map1.dat"));
  fs::remove(File("Map1Star.dat"));
  // The scene builder is still set, so the import is attached again on this opening and the old
  // keys are still there to be found.
  OpenMap();
  EXPECT_FALSE(fs::exists(File("Map1.dat")));
  EXPECT_TRUE(IsCurrent(0));
}

}  // namespace
}  // namespace jejak::testing

// The levels of the shipped maps as a child and a teacher see them: each syllable level shows and says
// its own syllable, and a level that traces a catalogue word hands that word's Rumi to the game scene.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/game_registration.h"
#include "content/content_paths.h"
#include "content/handoff/word_pass_info.h"
#include "content/letter_code_text.h"
#include "content/word_catalogue.h"
#include "maps/level_buttons/button_level_selection_click.h"
#include "maps/level_buttons/button_level_selection_click_new_unlockable.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/text_mesh.h"
#include "shell/settings/settings_store.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

class MapLevelsTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"jejak_map_levels"};

  void SetUp() override {
    platform::SetAssetRoots({content::AssetsRoot(), content::GeneratedRoot()});
    RegisterGameComponents(platform::ComponentRegistry::Global());
    platform::log::SetEcho(false);
  }
  void TearDown() override {
    world.reset();
    platform::log::SetEcho(true);
  }
  void Open(const std::string& map) {
    world.reset();
    world = std::make_unique<platform::World>();
    world->SetScreenSize({1920, 1080});
    world->SetSceneBuilder(platform::MakeSceneBuilder());
    world->Get<SettingsStore>();
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow(map, &error)) << error;
    world->StepFrames(2);
  }
  std::vector<ButtonLevelSelectionClickNewUnlockable*> Levels() {
    return world->FindComponents<ButtonLevelSelectionClickNewUnlockable>(true);
  }
  /// The levels of a map of either kind: its node, letter codes and Rumi word.
  struct Level {
    platform::Component* button;
    std::string word, rumi;
  };
  std::vector<Level> AnyLevels() {
    std::vector<Level> levels;
    for (auto* b : world->FindComponents<ButtonLevelSelectionClick>(true))
      levels.push_back({b, b->word, b->strWord});
    for (auto* b : Levels()) levels.push_back({b, b->word, b->strWord});
    return levels;
  }

  std::unique_ptr<platform::World> world;
};

TEST_F(MapLevelsTest, EachSyllableLevelShowsItsSyllableJoined) {
  Open("Peta Abc Kecil");
  std::set<std::string> shown;
  for (auto* level : Levels()) {
    std::string jawi = content::JawiTextOfCodes(level->word, content::AssetsRoot());
    platform::Node* label = level->GetNode().Find("Syllable/Text");
    ASSERT_TRUE(label) << level->GetNode().Name();
    auto* text = label->GetComponent<platform::TextMesh>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, jawi) << level->GetNode().Name();
    EXPECT_GT(text->color.a, 0.9f);
    shown.insert(text->text);
    // And says it: bi says "bi", not its consonant's "ba".
    ASSERT_TRUE(level->clipWord) << level->GetNode().Name();
    EXPECT_EQ(level->clipWord->AssetPath(), "audio/syllables/" + level->strWord + ".ogg")
        << level->GetNode().Name();
    EXPECT_GT(level->clipWord->Length(), 0.1f) << level->GetNode().Name();
  }
  EXPECT_EQ(shown.size(), Levels().size()) << "no two levels look alike";
  EXPECT_TRUE(shown.count("\u0628\u0627") && shown.count("\u0628\u064A") && shown.count("\u0628\u0648"))
      << "ba bi bu";
}

TEST_F(MapLevelsTest, EveryLevelOfACatalogueWordHandsItsRumiOver) {
  content::WordCatalogue catalogue;
  std::string error;
  ASSERT_TRUE(content::LoadWordCatalogue(content::AssetsRoot() / "content" / "words.json", catalogue, error))
      << error;
  std::map<std::string, std::string> rumiOfJawi;
  for (const content::CatalogueWord* w : catalogue.AllWords()) rumiOfJawi[w->jawi] = w->rumi;
  for (const char* map : {"Peta Abc Konsonan", "Peta Abc Vokal", "Peta Abc Kecil"}) {
    Open(map);
    std::vector<Level> levels = AnyLevels();
    ASSERT_FALSE(levels.empty()) << map;
    for (const Level& level : levels) {
      std::string jawi = content::JawiTextOfCodes(level.word, content::AssetsRoot());
      if (std::string(map) == "Peta Abc Kecil")
        EXPECT_FALSE(level.rumi.empty()) << map << " " << jawi;  // the syllable: ba, bi, bu
      else
        EXPECT_EQ(level.rumi, rumiOfJawi[jawi]) << map << " " << jawi;
    }
    // What the first level's tap hands over, over a carrier an earlier level left behind.
    WordPassInfo* carrier = WordPassInfo::Instance();
    ASSERT_TRUE(carrier) << map;
    carrier->strWord = "earlier";
    platform::Component* first = levels.front().button;
    first->OnPointerDown({});
    first->OnPointerOver({});
    first->OnPointerUp({});
    EXPECT_EQ(carrier->strWord, levels.front().rumi) << map;
  }
}

}  // namespace
}  // namespace jejak

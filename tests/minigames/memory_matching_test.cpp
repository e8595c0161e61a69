// Memory matching on the smallest scene that shows each rule: a catalogue of names made in code, a
// card template with its cover, a wallet and the game-over panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/libraries/library_registration.h"
#include "minigames/minigames_registration.h"
#include "minigames/padan_kad/mini_game_memory_matching.h"
#include "platform/assets/json.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/template.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/platform_registration.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/text.h"
#include "rewards/wallet/star_manager.h"
#include "shell/settings/settings_keys.h"
#include "shell/settings/settings_store.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

using platform::Node;
using platform::Vec3;

std::shared_ptr<platform::Template> MakeTemplate(const std::string& json) {
  std::string error;
  auto t = platform::Template::FromJson(platform::Json::parse(json), "test template", error);
  EXPECT_TRUE(t) << error;
  return t;
}

const char* kCard = R"({"nodes": [{"name": "Card", "scale": [0.6, 0.6, 1], "components": [
    {"type": "FlashCardMemoryMatching"}, {"type": "BoxCollider2D", "size": [3, 3.6]}],
  "children": [{"name": "Face"}, {"name": "Picture"}, {"name": "Name", "components": [{"type": "TextMesh"}]},
               {"name": "Name Picture"}, {"name": "Cover"}]}]})";

class MemoryMatchingTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"jejak_memory"};
  std::unique_ptr<platform::World> world;
  MiniGameMemoryMatching* game = nullptr;
  Vec3 parentAt{0.5f, -1, 0};
  int walletBefore = 0;

  void SetUp() override {
    platform::log::SetEcho(false);
    auto& registry = platform::ComponentRegistry::Global();
    platform::RegisterPlatformComponents(registry);
    RegisterMiniGameComponents(registry);
    MiniGameMemoryMatching::instance.Reset();
    StarManager::instance.Reset();
  }
  void TearDown() override {
    world.reset();
    platform::log::SetEcho(true);
  }

  void Start(int firstPairs, int levels, int entries) {
    world = std::make_unique<platform::World>();
    world->SetBuildList({"game"});
    world->SetSceneBuilder([=, this](platform::World& w, const std::string&,
                                     std::vector<std::unique_ptr<Node>>& roots, std::string&) {
      auto add = [&](const std::string& name) -> Node& {
        roots.push_back(w.NewDetachedNode(name));
        return *roots.back();
      };
      Node& cards = add("Cards");
      cards.SetLocalPosition(parentAt);
      auto& text = add("Counter").AddComponent<platform::Text>();
      Node& panel = add("Panel Game Over");
      panel.SetActive(false);
      std::vector<platform::Ref<Node>> stars;
      for (int i = 0; i < 3; ++i) {
        auto s = w.NewDetachedNode("Star " + std::to_string(i));
        s->SetActive(false);
        stars.push_back(s.get());
        panel.AdoptChild(std::move(s));
      }
      Node& restart = add("Restart");
      restart.SetActive(false);
      Node& home = add("Button Home");
      for (const char* c : {"Base", "Plain", "Bright"}) home.AdoptChild(w.NewDetachedNode(c));
      add("Wallet").AddComponent<StarManager>();
      auto& g = add("Managers").AddComponent<MiniGameMemoryMatching>();
      g.parent = &cards;
      g.flashCardPrefabs = MakeTemplate(kCard);
      for (int i = 0; i < entries; ++i) {
        g.memoryMatchingPrefabs.emplace_back();
        g.questionNames.push_back("name " + std::to_string(i));
        g.svgQuestionNames.emplace_back();
      }
      g.xPosMultiplier = 3.5f;
      g.yPosMultiplier = 4.5f;
      g.totalMatch = firstPairs;
      g.maxMatchLevel = levels;
      g.textCurrentTotalQuestionAnswered = &text;
      g.btnRestart = &restart;
      g.star = stars;
      g.starPrefab = MakeTemplate(R"({"nodes": [{"name": "Flying Star"}]})");
      g.panelGameOver = &panel;
      return true;
    });
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("game", &error)) << error;
    world->Step();  // the scene starts: the first level is dealt
    game = MiniGameMemoryMatching::instance.Get();
    ASSERT_TRUE(game);
    walletBefore = StarManager::instance ? StarManager::instance->totalStar : 0;
  }

  void Play(float seconds) {
    const double end = world->GetTime().time + seconds;
    while (world->GetTime().time < end) world->Step();
  }
  Node& Card(int i) { return *game->listOfMemoryMatchingGo[size_t(i)]; }
  FlashCardMemoryMatching& Flash(int i) { return *Card(i).GetComponent<FlashCardMemoryMatching>(); }
  bool FaceUp(int i) { return !Card(i).Child(4)->ActiveSelf(); }
  void Tap(int i) { Flash(i).OnPointerDown({}); }
  /// The two cards of each picture, by picture.
  std::map<int, std::vector<int>> Pairs() {
    std::map<int, std::vector<int>> pairs;
    for (int i = 0; i < int(game->listOfMemoryMatchingGo.size()); ++i) pairs[Flash(i).id].push_back(i);
    return pairs;
  }
  /// Finds every pair of the level, one after another.
  void ClearLevel() {
    for (auto& [id, cards] : Pairs()) {
      Tap(cards[0]);
      Play(0.3f);
      Tap(cards[1]);
      Play(1.1f);
    }
  }
};

// Level j of a game that starts with k pairs deals k + j - 1 pairs: 2m cards, every picture of the
// level its own and exactly twice, in two rows of m around the parent (the grid of the cards' scale
// times the multipliers), mixed by the shuffle; the counter says the level; after the last, 3 stars.
TEST_F(MemoryMatchingTest, EachLevelDealsTwoRowsOfPairsOneMoreEachLevel) {
  struct Case {
    int firstPairs, levels;
  };
  for (Case c : {Case{1, 3}, Case{3, 2}, Case{5, 1}}) {
    SCOPED_TRACE("first level of " + std::to_string(c.firstPairs) + " pairs, " + std::to_string(c.levels) +
                 " levels");
    Start(c.firstPairs, c.levels, c.firstPairs + c.levels - 1);
    for (int level = 1; level <= c.levels; ++level) {
      const int m = c.firstPairs + level - 1;
      ASSERT_EQ(game->listOfMemoryMatchingGo.size(), size_t(2 * m));
      EXPECT_EQ(game->textCurrentTotalQuestionAnswered->text,
                std::to_string(level) + " / " + std::to_string(c.levels));
      auto pairs = Pairs();
      EXPECT_EQ(pairs.size(), size_t(m)) << "a picture per pair";
      for (auto& [id, cards] : pairs) EXPECT_EQ(cards.size(), 2u) << "picture " << id;
      // The places of the grid, whatever card stands where.
      const float dx = 0.6f * 3.5f, dy = 0.6f * 4.5f;
      std::multiset<std::pair<int, int>> expected, dealt;
      for (int k = 0; k < 2 * m; ++k) {
        const float x = parentAt.x + dx * (float(k % m) - float(m - 1) / 2);
        const float y = parentAt.y + 0.3f + (k < m ? dy / 2 : -dy / 2);
        expected.insert({int(std::lround(x * 100)), int(std::lround(y * 100))});
        const Vec3 p = Card(k).WorldPosition();
        dealt.insert({int(std::lround(p.x * 100)), int(std::lround(p.y * 100))});
      }
      EXPECT_EQ(dealt, expected);
      Play(1.1f);  // the cards pop in
      EXPECT_NEAR(Card(0).LocalScale().x, 0.6f, 1e-4f);
      ClearLevel();
    }
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(game->totalStar, 3);
  }
}

// A deal never waits for a picture that is not there: a level with more pairs than the catalogue has
// pictures deals what there is.
TEST_F(MemoryMatchingTest, ADealWithTooFewPicturesEnds) {
  Start(2, 2, 3);
  game->GenerateMemoryMatching(5);
  EXPECT_EQ(game->listOfMemoryMatchingGo.size(), 6u);
  EXPECT_EQ(Pairs().size(), 3u);
}

// What taps do: a pair vanishes, a mismatch turns both back for another try, and a tap on a card that
// is up, during the comparison or on a vanished card does nothing.
TEST_F(MemoryMatchingTest, TapsOnTurnedOrVanishedCardsAndDuringTheComparisonDoNothing) {
  // Taps by picture and card: "a" the first card of picture a, "A" its partner; "." waits 0.3 s,
  // "|" waits out the comparison.
  struct Case {
    std::string taps;
    int wrong, found;
    std::string faceUp;  ///< the cards up at the end
  };
  const std::vector<Case> table = {
      {"a.a.", 0, 0, "a"},      // the card that is up, again
      {"a.A|", 0, 1, ""},       // a pair vanishes
      {"a.b|", 1, 0, ""},       // a mismatch turns both back
      {"a.b.B.A|", 1, 0, ""},   // taps during the comparison are ignored
      {"a.b|b.B|", 1, 1, ""},   // after a mismatch both can be chosen again
      {"a.A|A.b.", 0, 1, "b"},  // a vanished card does nothing
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.taps);
    Start(3, 2, 6);
    Play(1.1f);
    auto pairs = Pairs();
    std::vector<std::vector<int>> byLetter;
    for (auto& [id, cards] : pairs) byLetter.push_back(cards);
    auto card = [&](char t) { return byLetter[size_t(std::tolower(t) - 'a')][std::isupper(t) ? 1 : 0]; };
    for (char t : c.taps) {
      if (t == '.')
        Play(0.3f);
      else if (t == '|')
        Play(1.2f);
      else
        Tap(card(t));
    }
    EXPECT_EQ(game->totalWrongAnswer, c.wrong);
    EXPECT_EQ(game->totalCorrectAnswer, c.found);
    std::set<int> up;
    for (char t : c.faceUp) up.insert(card(t));
    for (int i = 0; i < 6; ++i)
      if (Card(i).ActiveSelf()) {
        EXPECT_EQ(FaceUp(i), up.count(i) == 1) << "card " << i;
      }
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(Flash(i).flagSelected, !Card(i).ActiveSelf() || up.count(i) == 1) << i;
  }
}

// However many mismatches, the last level's last pair ends the game with 3 stars paid into the wallet.
TEST_F(MemoryMatchingTest, TheLastLevelEndsWithThreeStarsHoweverManyMismatches) {
  Start(2, 2, 3);
  for (int level = 0; level < 2; ++level) {
    Play(1.1f);
    auto pairs = Pairs();
    for (int n = 0; n < 4; ++n) {  // four mismatches a level
      Tap(pairs.begin()->second[0]);
      Play(0.3f);
      Tap(std::next(pairs.begin())->second[0]);
      Play(1.5f);
    }
    ClearLevel();
  }
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_EQ(game->totalWrongAnswer, 8);
  EXPECT_EQ(game->totalStar, 3);
  EXPECT_EQ(world->Get<SettingsStore>().GetInt(keys::kTotalStarCollected), walletBefore + 3);
}

// A scene whose catalogue cannot give its last level a picture per pair is refused when it loads,
// naming the scene and what is short.
TEST(MemoryMatchingScene, ACatalogueTooSmallForTheLastLevelRefusesTheScene) {
  auto& registry = platform::ComponentRegistry::Global();
  platform::RegisterPlatformComponents(registry);
  RegisterMiniGameComponents(registry);
  RegisterLibraryComponents(registry);
  struct Case {
    int firstPairs, levels, words;
    bool loads;
  };
  const std::vector<Case> table = {
      {3, 4, 6, true},  {3, 4, 5, false}, {1, 1, 1, true},
      {2, 1, 1, false}, {0, 2, 9, false}, {2, 0, 9, false},
  };
  for (const Case& c : table) {
    platform::Json words = platform::Json::array();
    for (int i = 0; i < c.words; ++i) words.push_back({{"word", "w" + std::to_string(i)}});
    platform::Json scene = {
        {"nodes",
         {{{"name", "Word Library"}, {"components", {{{"type", "WordsLibrary"}, {"setOfWords", words}}}}},
          {{"name", "Managers"},
           {"components",
            {{{"type", "MiniGameMemoryMatching"},
              {"totalMatch", c.firstPairs},
              {"maxMatchLevel", c.levels}}}}}}}};
    platform::World world;
    std::vector<std::unique_ptr<Node>> roots;
    std::string error;
    const bool built = platform::BuildSceneJson(world, scene, "scenes/Padan Kad.json", roots, error);
    EXPECT_EQ(built, c.loads) << c.firstPairs << " " << c.levels << " " << c.words << ": " << error;
    if (!c.loads) {
      EXPECT_NE(error.find("scenes/Padan Kad.json"), std::string::npos) << error;
      EXPECT_NE(error.find("MiniGameMemoryMatching"), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace jejak

// Reading Jawi letters on a small scene made in code: eight card points, a wallet, the hand-off of a level
// and, for the file-based scheme, the map's level-unlock store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/content_paths.h"
#include "content/handoff/word_pass_info.h"
#include "content/libraries/library_registration.h"
#include "maps/level_unlock/level_selection_unlock.h"
#include "minigames/membaca/membaca_huruf_jawi.h"
#include "minigames/minigames_registration.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/json.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/template.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/platform_registration.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tweens.h"
#include "rewards/wallet/star_manager.h"
#include "shell/settings/level_settings.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/wallet_keys.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

using platform::Node;

std::shared_ptr<platform::Template> MakeTemplate(const std::string& json) {
  std::string error;
  auto t = platform::Template::FromJson(platform::Json::parse(json), "test template", error);
  EXPECT_TRUE(t) << error;
  return t;
}

std::shared_ptr<platform::Picture> Square() {
  std::string error;
  return platform::Picture::FromSvg(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)",
      error);
}

// A card as the scene's: child 0 holds the tinted background, child 1 the picture, 2 and 3 the texts.
const char* kCard = R"({"nodes": [{"name": "%s", "components": [{"type": "ClickableMembacaHuruf"},
  {"type": "BoxCollider2D", "size": [3, 3]}, {"type": "TweenAnimation", "id": "pulse", "kind": "Scale",
  "from": [1, 1, 1], "to": [1.1, 1.1, 1], "duration": 0.4, "loops": 2, "loopType": "Yoyo"}], "children": [{"name": "Background", "children": [
  {"name": "Colour", "components": [{"type": "SpriteRenderer"}]}]}, {"name": "Content",
  "components": [{"type": "SpriteRenderer"}]}, {"name": "Text", "components": [{"type": "TextMesh"}]},
  {"name": "Jawi", "components": [{"type": "SpriteRenderer"}]}]}]})";

std::shared_ptr<platform::Template> Card(const std::string& name) {
  std::string json = kCard;
  json.replace(json.find("%s"), 2, name);
  return MakeTemplate(json);
}

struct Level {
  bool store = false;
  int id = 4;
  bool handOff = true;  ///< the carrier holds the letter and the word
};

void UseGameAssets() {
  platform::SetAssetRoots({content::AssetsRoot(), content::GeneratedRoot()});
}

class MembacaTest : public ::testing::Test {
 protected:
  bool assetsSet_ = (UseGameAssets(), true);
  testsupport::TempDataFolder data{"jejak_membaca"};
  std::unique_ptr<platform::World> world;
  MembacaHurufJawi* game = nullptr;
  std::shared_ptr<platform::AudioClip> letterClip = Clip("audio/letters/dzal.ogg");
  std::shared_ptr<platform::AudioClip> wordClip = Clip("audio/words/azan.ogg");

  static std::shared_ptr<platform::AudioClip> Clip(const std::string& path) {
    std::string error;
    auto clip = platform::AssetCache::Global().Load<platform::AudioClip>(path, error);
    EXPECT_TRUE(clip) << error;
    return clip;
  }

  void SetUp() override {
    platform::log::SetEcho(false);
    auto& registry = platform::ComponentRegistry::Global();
    platform::RegisterPlatformComponents(registry);
    RegisterMiniGameComponents(registry);
    RegisterLibraryComponents(registry);
    MembacaHurufJawi::instance.Reset();
    StarManager::instance.Reset();
    WordPassInfo::instance.Reset();
    LevelSelectionUnlock::instance.Reset();
  }
  void TearDown() override {
    world.reset();
    platform::log::SetEcho(true);
  }

  SettingsStore& Settings() { return world->Get<SettingsStore>(); }

  void Start(const Level& level) {
    world.reset();  // each case on a fresh store and fresh level files
    for (auto& entry : std::filesystem::directory_iterator(data.path))
      std::filesystem::remove_all(entry.path());
    world = std::make_unique<platform::World>();
    world->SetBuildList({"game", "map"});
    world->SetSceneBuilder([=, this](platform::World& w, const std::string& name,
                                     std::vector<std::unique_ptr<Node>>& roots, std::string&) {
      auto add = [&](const std::string& n) -> Node& {
        roots.push_back(w.NewDetachedNode(n));
        return *roots.back();
      };
      if (name == "map") {
        add("Map");
        return true;
      }
      if (level.store) {
        auto& store = add("Level Store").AddComponent<LevelSelectionUnlock>();
        store.fileName = "PetaMembacaUji";
        store.playerPrefName = "Peta Membaca Uji Level Index";
        store.gameType = GameType::Membaca;
      }
      auto& carrier = add("WordPassInfo").AddComponent<WordPassInfo>();
      if (level.handOff) {
        carrier.strWord = "azan";
        carrier.svgImageWord = Square();
        carrier.svgImageLetter = Square();
        carrier.clipLetter = letterClip;
        carrier.clipWord = wordClip;
        carrier.imageWordPrefab = MakeTemplate(R"({"nodes": [{"name": "Word Picture"}]})");
        carrier.wordLetters = {"ا", "ذ", "ا", "ن"};
        carrier.letterIndex = 1;
        carrier.letterForm = "isolated";
      }
      Node& points = add("Card Points");
      std::vector<platform::Ref<Node>> spawn;
      for (int i = 0; i < 8; ++i) {
        auto p = w.NewDetachedNode("Point " + std::to_string(i));
        p->SetLocalPosition({8.0f - 4.0f * float(i % 4), i < 4 ? 2.0f : -2.0f, 0});
        spawn.push_back(p.get());
        points.AdoptChild(std::move(p));
      }
      Node& panel = add("Panel Game Over");
      panel.SetActive(false);
      std::vector<platform::Ref<Node>> stars;
      for (int i = 0; i < 3; ++i) {
        auto s = w.NewDetachedNode("Star " + std::to_string(i));
        s->SetActive(false);
        stars.push_back(s.get());
        panel.AdoptChild(std::move(s));
      }
      Node& home = add("Button Home");
      for (const char* c : {"Base", "Plain", "Bright"}) home.AdoptChild(w.NewDetachedNode(c));
      add("Wallet").AddComponent<StarManager>();
      auto& g = add("Managers").AddComponent<MembacaHurufJawi>();
      g.isNewUnlockStructure = level.store;
      g.spawnAnswerPoints = spawn;
      g.listOfAnswerGo.resize(8);
      g.parentGameplay = &points;
      g.hurufPrefabs = Card("Letter Card");
      g.wordPrefabs = Card("Word Card");
      g.flashCardPrefabs = Card("Picture Card");
      g.star = stars;
      g.starPrefab = MakeTemplate(R"({"nodes": [{"name": "Flying Star"}]})");
      g.panelGameOver = &panel;
      return true;
    });
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("map", &error)) << error;
    auto& settings = Settings();
    settings.SetString(keys::kCurrentScene, "map");
    if (level.store)
      settings.SetInt("Peta Membaca Uji Level Index", level.id);
    else
      settings.SetInt(keys::kCurrentMembacaLevelId, level.id);
    ASSERT_TRUE(world->LoadSceneNow("game", &error)) << error;
    game = MembacaHurufJawi::instance.Get();
    ASSERT_TRUE(game);
  }
  void Play(float seconds) {
    const double end = world->GetTime().time + seconds;
    while (world->GetTime().time < end) world->Step();
  }
  Node& CardNode(size_t i) { return *game->listOfAnswerGo[i]; }
  platform::Color Colour(size_t i) {
    return CardNode(i).Child(0)->Child(0)->GetComponent<platform::SpriteRenderer>()->color;
  }
  bool Live(size_t i) { return CardNode(i).GetComponent<platform::Collider2D>()->Enabled(); }
  /// A tap as the pointer gives it: only a card whose collider is on takes it.
  void Tap(size_t i) {
    if (Live(i)) CardNode(i).GetComponent<ClickableMembacaHuruf>()->OnPointerDown({});
  }
  int Wallet() { return Settings().GetInt(keys::kTotalStarCollected); }
};

// The eight cards in their order, each with its sound; only the orange one is live.
TEST_F(MembacaTest, TheSequenceIsFourLettersWordLetterWordPicture) {
  Start({});
  Play(1.2f);
  const std::string expected = "LLLLWLWP";
  std::string kinds;
  for (size_t i = 0; i < 8; ++i) {
    const auto kind = MembacaHurufJawi::CardAt(i);
    kinds += kind == MembacaHurufJawi::Card::Letter ? 'L' : kind == MembacaHurufJawi::Card::Word ? 'W' : 'P';
    auto* clickable = CardNode(i).GetComponent<ClickableMembacaHuruf>();
    EXPECT_EQ(clickable->childIndex, int(i));
    EXPECT_EQ(clickable->clipAudio, kind == MembacaHurufJawi::Card::Letter ? letterClip : wordClip) << i;
    EXPECT_EQ(CardNode(i).Parent(), game->spawnAnswerPoints[i].Get());
    EXPECT_EQ(Live(i), i == 0) << i;
    EXPECT_EQ(Colour(i), i == 0 ? MembacaHurufJawi::kNextColor : MembacaHurufJawi::kWaitingColor) << i;
  }
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(MembacaHurufJawi::CardAt(9), MembacaHurufJawi::Card::Picture);
  EXPECT_EQ(MembacaHurufJawi::kWaitingColor, platform::Color::FromBytes(149, 164, 166, 255));
  EXPECT_EQ(MembacaHurufJawi::kNextColor, platform::Color::FromBytes(230, 126, 34, 255));
  EXPECT_EQ(MembacaHurufJawi::kReadColor, platform::Color::FromBytes(46, 204, 113, 255));
  // The word card: the word joined, dzal marked through its own (isolated) form; the picture card: the
  // word's picture under child 1, its text and its Jawi.
  auto* marked = CardNode(4).Child(2)->GetComponent<platform::TextMesh>();
  EXPECT_EQ(marked->text, "اذان");
  ASSERT_EQ(marked->leads.size(), 2u);
  EXPECT_EQ(marked->leads[0].text, "اذ");
  EXPECT_EQ(marked->leads[1].text, "ا");
  EXPECT_FALSE(CardNode(4).Child(1)->ActiveSelf());
  EXPECT_EQ(CardNode(7).Child(1)->ChildCount(), 1u);
  EXPECT_EQ(CardNode(7).Child(2)->GetComponent<platform::TextMesh>()->text, "azan");
  EXPECT_TRUE(CardNode(7).Child(3)->GetComponent<platform::SpriteRenderer>()->sprite);
}

// The letter's place in the word gives the text measured through it and before it, joiners included.
TEST_F(MembacaTest, TheMarkedLetterIsMeasuredInItsJoinedForm) {
  struct Case {
    std::vector<std::string> letters;
    int index;
    const char* form;
    std::string through, before;
  };
  const std::string zwj = "\xE2\x80\x8D";
  const std::vector<Case> table = {
      {{"ع", "ش", "ا", "ء"}, 0, "initial", "ع" + zwj, ""},
      {{"ع", "ش", "ا", "ء"}, 1, "medial", "عش" + zwj, "ع" + zwj},
      {{"ه", "د", "ى"}, 2, "isolated", "هدى", "هد"},
      {{"ک", "ع", "ب", "ة"}, 3, "final", "کعبة", "کعب" + zwj},
      {{"ک", "ع", "ب", "ة"}, 7, "final", "", ""},  // no such letter: nothing marked
  };
  Start({});
  for (const Case& c : table) {
    game->wordLetters = c.letters;
    game->letterIndex = c.index;
    game->letterForm = c.form;
    EXPECT_EQ(game->WordThroughLetter(), c.through) << c.index << " " << c.form;
    EXPECT_EQ(game->WordBeforeLetter(), c.before) << c.index << " " << c.form;
  }
}

// Taps in turn, on a waiting card, after the last one; the level's bookkeeping on both schemes.
TEST_F(MembacaTest, TapsReadInOrderAndTheLastCardRecordsTheLevelOnce) {
  struct Case {
    Level level;
    const char* taps;  ///< card indices tapped in this order
    int read;          ///< cards read after the taps
  };
  const std::vector<Case> table = {
      {{false, 4}, "0", 1},         {{false, 4}, "1", 0},  // a waiting card takes no tap
      {{false, 4}, "00", 1},                               // a read card takes none either
      {{false, 4}, "01234567", 8},                         // the level ends at the last card
      {{false, 4}, "012345670", 8},                        // nothing after game over
      {{false, 12}, "01234567", 8},                        // the keys for id 12 (decimal, no leading zeros)
      {{true, 3}, "01234567", 8},  // the level-unlock store: index 3 completed with 3 stars
      {{true, 0}, "0123456", 7},   // not the last card: nothing recorded yet
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::string(c.level.store ? "store " : "keys ") + std::to_string(c.level.id) + " " + c.taps);
    Start(c.level);
    Play(1.2f);
    const int before = Wallet() ? Wallet() : 100;
    for (const char* t = c.taps; *t; ++t) Tap(size_t(*t - '0'));
    EXPECT_EQ(game->totalCorrectAnswer, c.read);
    for (size_t i = 0; i < 8; ++i) {
      const bool read = int(i) < c.read;
      const bool next = int(i) == c.read;
      EXPECT_EQ(Colour(i), read   ? MembacaHurufJawi::kReadColor
                           : next ? MembacaHurufJawi::kNextColor
                                  : MembacaHurufJawi::kWaitingColor)
          << i;
      EXPECT_EQ(Live(i), next) << i;
    }
    const bool over = c.read == 8;
    EXPECT_EQ(game->IsGameOver(), over);
    world->Step();  // the frame's writes are committed at its end
    auto& settings = Settings();
    const int id = c.level.id;
    if (!c.level.store) {
      EXPECT_EQ(settings.HasKey("Membaca Level " + std::to_string(id) + " completed"), over);
      if (over) {
        EXPECT_EQ(settings.GetString("Membaca Level " + std::to_string(id) + " completed"), "true");
        EXPECT_EQ(settings.GetInt("Membaca Level " + std::to_string(id + 1)), 1);
        EXPECT_EQ(settings.GetInt("Membaca Level " + std::to_string(id) + " total star"), 3);
      }
    } else {
      LevelSelectionUnlock* store = LevelSelectionUnlock::Instance();
      ASSERT_TRUE(store);
      EXPECT_EQ(store->levelUnlockData, over ? std::vector<int32_t>{id} : std::vector<int32_t>{});
      if (over) {
        ASSERT_GT(store->starLevelUnlockData.size(), size_t(id));
        EXPECT_EQ(store->starLevelUnlockData[size_t(id)], 3);
      }
      EXPECT_EQ(std::filesystem::exists(data.path / "PetaMembacaUji.dat"), over);
      // The payment is noted with the wallet, for the map to bring its files up to after a stop.
      EXPECT_EQ(settings.GetInt(keys::LevelStarsPaidKey("PetaMembacaUji", id)), over ? 3 : 0);
    }
    EXPECT_EQ(Wallet() ? Wallet() : 100, before + (over ? 3 : 0));
    EXPECT_EQ(game->totalStar, over ? 3 : 0);
  }
}

// A tap that finds no live card (a grey one, or beside the cards) makes the orange card pulse again; the
// restart button's reload plays the same level, from its first card, and records it again.
TEST_F(MembacaTest, AMissedTapPulsesTheNextCardAndAReloadPlaysTheLevelAgain) {
  Start({false, 4});
  Play(1.2f);
  Tap(0);
  Play(2);  // the pulse of card 1 has ended
  ASSERT_FALSE(platform::tweens::IsPlaying(CardNode(1), "pulse"));
  MembacaMissedTap catcher;
  catcher.OnPointerDown({});
  EXPECT_TRUE(platform::tweens::IsPlaying(CardNode(1), "pulse"));
  EXPECT_EQ(game->totalCorrectAnswer, 1);
  for (size_t i = 1; i < 8; ++i) Tap(i);
  ASSERT_TRUE(game->IsGameOver());
  world->Step();
  const int wallet = Wallet();
  world->LoadScene("game");  // LoadScene.RestartLevel
  world->StepFrames(2);
  game = MembacaHurufJawi::instance.Get();
  ASSERT_TRUE(game);
  EXPECT_EQ(game->questionIndex, 4);
  EXPECT_FALSE(game->IsGameOver());
  Play(1.2f);
  EXPECT_TRUE(Live(0));
  for (size_t i = 0; i < 8; ++i) Tap(i);
  world->Step();
  EXPECT_EQ(Wallet(), wallet + 3);
  EXPECT_EQ(Settings().GetInt("Membaca Level 4 total star"), 3);
}

// A hand-off without its letter or word shows the map again, never empty cards.
TEST_F(MembacaTest, AHandOffWithoutItsContentLeadsBackToTheMap) {
  platform::log::Clear();
  Start({false, 6, false});
  world->Step();
  EXPECT_EQ(world->ActiveSceneName(), "map");
  EXPECT_TRUE(
      platform::log::Contains("reading level 6 of \"map\": no letter picture, no word picture, no word"));
}

// Fewer spawn points than cards, or a card without its template, refuse the scene at load.
TEST(MembacaScene, TooFewPointsOrNoTemplateRefuseTheScene) {
  UseGameAssets();
  auto& registry = platform::ComponentRegistry::Global();
  platform::RegisterPlatformComponents(registry);
  RegisterMiniGameComponents(registry);
  struct Case {
    int cards, points;
    bool pictureCard;
    const char* says;  ///< empty: loads
  };
  const std::vector<Case> table = {
      {8, 8, true, ""},
      {8, 7, true, "spawnAnswerPoints: 7 points for 8 cards"},
      {7, 7, false, ""},  // no picture card in a sequence of seven
      {8, 8, false, "flashCardPrefabs"},
      {0, 8, true, "listOfAnswerGo"},
  };
  const std::string card = R"({"nodes": [{"name": "Card"}]})";
  for (const Case& c : table) {
    platform::Json points = platform::Json::array(), names = platform::Json::array(),
                   cards = platform::Json::array();
    for (int i = 0; i < c.points; ++i) {
      points.push_back({{"name", "P" + std::to_string(i)}});
      names.push_back("Points/P" + std::to_string(i));
    }
    for (int i = 0; i < c.cards; ++i) cards.push_back(nullptr);
    platform::Json game = {{"type", "MembacaHurufJawi"},
                           {"spawnAnswerPoints", names},
                           {"listOfAnswerGo", cards},
                           {"hurufPrefabs", "templates/minigames/membaca/letter_card.json"},
                           {"wordPrefabs", "templates/minigames/membaca/word_card.json"}};
    if (c.pictureCard) game["flashCardPrefabs"] = "templates/minigames/membaca/picture_card.json";
    platform::Json scene = {
        {"nodes",
         {{{"name", "Points"}, {"children", points}}, {{"name", "Managers"}, {"components", {game}}}}}};
    platform::World world;
    std::vector<std::unique_ptr<Node>> roots;
    std::string error;
    const bool built = platform::BuildSceneJson(world, scene, "scenes/Membaca Huruf Jawi.json", roots, error);
    EXPECT_EQ(built, std::string(c.says).empty()) << c.cards << " " << c.points << ": " << error;
    if (!built) {
      EXPECT_NE(error.find("scenes/Membaca Huruf Jawi.json"), std::string::npos) << error;
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace jejak

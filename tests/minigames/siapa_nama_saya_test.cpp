// What is my name on a small scene made in code: a catalogue of names, three answer points, a wallet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/libraries/library_registration.h"
#include "minigames/minigames_registration.h"
#include "minigames/siapa_nama_saya/mini_game_siapa_nama_saya.h"
#include "platform/assets/json.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/template.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/platform_registration.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/text.h"
#include "rewards/wallet/star_manager.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

using platform::Node;

// Plays a picture-and-names quiz in a scene assembled in code and checks its cards, its wrong-tap
// count, its stars and its load rules. Start builds and loads the world and leaves the game
// component in a pointer; ToQuestion then steps frames until the counter shows the wanted
// question, and Tap answers it through Flash, RightCard and WrongCard. The tests read results
// straight from the game's public fields. The last test uses no fixture: it builds JSON scenes and
// looks only at whether they load and what the error says.
std::shared_ptr<platform::Template> MakeTemplate(const std::string& json) {
  std::string error;
  auto t = platform::Template::FromJson(platform::Json::parse(json), "test template", error);
  EXPECT_TRUE(t) << error;
  return t;
}

class SiapaNamaSayaTest : public ::testing::Test {
 protected:
  // Declared before the world, so it is constructed first and destroyed after it.
  testsupport::TempDataFolder data{"jejak_siapa_nama"};
  std::unique_ptr<platform::World> world;
  // Borrowed from the scene that the world owns. It is valid from a successful Start until the
  // world is reset or the next Start replaces it.
  MiniGameSiapaNamaSaya* game = nullptr;

  void SetUp() override {
    platform::log::SetEcho(false);
    auto& registry = platform::ComponentRegistry::Global();
    platform::RegisterPlatformComponents(registry);
    RegisterMiniGameComponents(registry);
    // The instance handles are static and outlast a test's world, so they are cleared before a new
    // scene is loaded.
    MiniGameSiapaNamaSaya::instance.Reset();
    StarManager::instance.Reset();
  }
  void TearDown() override {
    // The world goes while echo is still off, so whatever its destruction logs stays out of the
    // test output.
    world.reset();
    platform::log::SetEcho(true);
  }

  void Start(int entries) {
    // Tests call Start repeatedly in a loop. The new world is constructed before the assignment
    // destroys the old one, so both exist for a moment.
    world = std::make_unique<platform::World>();
    world->SetBuildList({"game"});
    world->SetSceneBuilder(
        [=](platform::World& w, const std::string&, std::vector<std::unique_ptr<Node>>& roots, std::string&) {
          auto add = [&](const std::string& name) -> Node& {
            // The vector holds pointers to the nodes, so the returned reference stays good when
            // later calls make the vector grow.
            roots.push_back(w.NewDetachedNode(name));
            return *roots.back();
          };
          Node& questions = add("Question Cards");
          Node& answers = add("Answer Cards");
          Node& middle = add("Middle");
          std::vector<platform::Ref<Node>> points;
          for (int i = 0; i < 3; ++i) {
            Node& p = add("Point " + std::to_string(i));
            // The three points stand at x = -4, 0 and 4, all at y = -3.
            p.SetLocalPosition({-4.0f + 4.0f * float(i), -3, 0});
            points.push_back(&p);
          }
          auto& text = add("Counter").AddComponent<platform::Text>();
          Node& panel = add("Panel Game Over");
          panel.SetActive(false);
          std::vector<platform::Ref<Node>> stars;
          for (int i = 0; i < 3; ++i) {
            auto s = w.NewDetachedNode("Star " + std::to_string(i));
            s->SetActive(false);
            // The pointer must be taken before the move below, which leaves s empty.
            stars.push_back(s.get());
            panel.AdoptChild(std::move(s));
          }
          Node& home = add("Button Home");
          for (const char* c : {"Base", "Plain", "Bright"}) home.AdoptChild(w.NewDetachedNode(c));
          add("Wallet").AddComponent<StarManager>();
          auto& g = add("Managers").AddComponent<MiniGameSiapaNamaSaya>();
          g.parentQuestion = &questions;
          g.parentAnswer = &answers;
          g.middlePoint = &middle;
          g.spawnAnswerPoints = points;
          g.totalSetOfAnswer = 3;
          // The order of the children matters: the tests read the shown name through Child(2),
          // which is the node with the TextMesh.
          g.flashCardQuestionPrefabs = MakeTemplate(R"({"nodes": [{"name": "Q", "children": [{"name": "Face"},
          {"name": "Picture"}, {"name": "Name", "components": [{"type": "TextMesh"}]}, {"name": "Name Picture"}]}]})");
          g.flashCardAnswerPrefabs = MakeTemplate(R"({"nodes": [{"name": "A", "components": [
          {"type": "FlashCardSiapaNamaSaya"}, {"type": "BoxCollider2D", "size": [4, 1.8]}],
          "children": [{"name": "Face"}, {"name": "Name", "components": [{"type": "TextMesh"}]}, {"name": "Name Picture"}]}]})");
          // The three lists grow together, so index i means the same entry in each. The names
          // differ, so a shown name identifies its entry.
          for (int i = 0; i < entries; ++i) {
            g.questionPrefabs.emplace_back();
            g.questionNames.push_back("name " + std::to_string(i));
            g.svgQuestionNames.emplace_back();
          }
          g.textCurrentTotalQuestionAnswered = &text;
          g.star = stars;
          g.starPrefab = MakeTemplate(R"({"nodes": [{"name": "Flying Star"}]})");
          g.panelGameOver = &panel;
          return true;
        });
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("game", &error)) << error;
    game = MiniGameSiapaNamaSaya::instance.Get();
    ASSERT_TRUE(game);
  }
  void Play(float seconds) {
    const double end = world->GetTime().time + seconds;
    while (world->GetTime().time < end) world->Step();
  }
  /// Plays until question n's cards stand shuffled.
  bool ToQuestion(int n) {
    // The limit of 600 frames turns a game that never reaches the question into a false result
    // instead of an endless loop.
    for (int frame = 0; frame < 600; ++frame) {
      world->Step();
      // The whole text is compared, so waiting for question 1 does not stop at "10 / 10".
      if (game->textCurrentTotalQuestionAnswered->text == std::to_string(n) + " / 10") {
        world->Step();
        return true;
      }
    }
    return false;
  }
  FlashCardSiapaNamaSaya& Flash(size_t i) {
    return *game->listOfAnswerGo[i]->GetComponent<FlashCardSiapaNamaSaya>();
  }
  size_t RightCard() {
    for (size_t i = 0; i < 3; ++i)
      if (Flash(i).id == game->questionId) return i;
    // 99 lies outside the three cards and stands for no match.
    return 99;
  }
  // Relies on exactly one card being right, so any other index is wrong: with the right card at 0
  // this gives 1, otherwise 0.
  size_t WrongCard() { return RightCard() == 0 ? 1 : 0; }
  /// A tap as the pointer gives it: only a card whose collider is on takes it.
  void Tap(size_t i) {
    if (game->listOfAnswerGo[i]->GetComponent<platform::Collider2D>()->Enabled()) Flash(i).OnPointerDown({});
  }
};

// Exactly one card carries the picture's name, and it is card 0 as made; the others are drawn apart from
// it, from a catalogue as small as two names too.
TEST_F(SiapaNamaSayaTest, OneCardCarriesTheNameAndItIsCardZero) {
  // With two names and three cards, both wrong cards have to share the one remaining name, the
  // tightest catalogue the load rule allows.
  for (int entries : {2, 5}) {
    Start(entries);
    for (int n = 1; n <= 10; ++n) {
      ASSERT_TRUE(ToQuestion(n)) << n;
      int right = 0;
      for (size_t i = 0; i < 3; ++i) right += Flash(i).id == game->questionId;
      // The count comes before the check of card 0, because a second card with the same id would
      // leave that check passing.
      EXPECT_EQ(right, 1) << "question " << n;
      EXPECT_EQ(Flash(0).id, game->questionId);
      // Read before the tap, since the right answer replaces the question mark with the name.
      EXPECT_EQ(game->parentQuestion->Child(0)->Child(2)->GetComponent<platform::TextMesh>()->text, "?");
      Tap(RightCard());
    }
  }
}

// The taps of a question and what they count; ten questions then, by the wrong-answer rule.
TEST_F(SiapaNamaSayaTest, WrongTapsCountAndSetTheStars) {
  struct Case {
    std::string taps;  ///< in the first question: w a wrong card, r the right one, in this order
    int wrong, stars;
  };
  // The stars follow the wrong taps of the whole game: 0 gives three, 1 or 2 give two, 3 gives
  // one.
  const std::vector<Case> table = {
      {"r", 0, 3},    {"wr", 1, 2}, {"wwr", 2, 2},  // the same wrong card twice counts twice
      {"rr", 0, 3},                                 // the right card takes one tap
      {"rw", 1, 2},                                 // a wrong card tapped after the right answer still counts
      {"wwwr", 3, 1},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.taps);
    Start(6);
    ASSERT_TRUE(ToQuestion(1));
    // Both indices are fixed before the first tap, so each letter keeps meaning the same card
    // through the sequence.
    const size_t wrong = WrongCard(), right = RightCard();
    // No frame passes between the taps, so in "rw" the wrong card is tapped while the answered
    // question's cards are still there.
    for (char t : c.taps) Tap(t == 'w' ? wrong : right);
    EXPECT_EQ(game->totalCorrectAnswer, 1);
    // Also read without a step: the name has to appear within the tap itself.
    EXPECT_EQ(game->parentQuestion->Child(0)->Child(2)->GetComponent<platform::TextMesh>()->text,
              game->questionNames[size_t(game->questionId)]);
    // Questions 2 to 10 are answered right at once, so the final wrong count comes from the first
    // question alone. "wwr" therefore ends with 2.
    for (int n = 2; n <= 10; ++n) {
      ASSERT_TRUE(ToQuestion(n)) << n;
      Tap(RightCard());
    }
    // The end follows the tenth answer with a delay, so time has to run before the game-over state
    // and stars are read.
    Play(2);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(game->totalWrongAnswer, c.wrong);
    EXPECT_EQ(game->totalStar, c.stars);
  }
}

// Fewer names than answer cards (or than two), or fewer answer points, refuse the scene at load.
TEST(SiapaNamaSayaScene, TooFewNamesOrPointsRefuseTheScene) {
  // Without the fixture the test registers the components itself, including the library ones,
  // because these scenes get their names from a WordsLibrary.
  auto& registry = platform::ComponentRegistry::Global();
  platform::RegisterPlatformComponents(registry);
  RegisterMiniGameComponents(registry);
  RegisterLibraryComponents(registry);
  struct Case {
    int answers, words, points;
    bool loads;
    const char* says;
  };
  // A scene loads with at least one answer card, as many points as cards, and as many words as
  // cards but no fewer than two. So 1 card with 1 word is refused, while 1 card with 2 words
  // loads.
  const std::vector<Case> table = {
      {3, 3, 3, true, ""}, {3, 2, 3, false, "catalogue"},         {1, 1, 1, false, "catalogue"},
      {1, 2, 1, true, ""}, {3, 9, 2, false, "spawnAnswerPoints"}, {0, 9, 3, false, "totalSetOfAnswer"},
  };
  for (const Case& c : table) {
    platform::Json words = platform::Json::array(), points = platform::Json::array(),
                   names = platform::Json::array();
    for (int i = 0; i < c.words; ++i) words.push_back({{"word", "w" + std::to_string(i)}});
    for (int i = 0; i < c.points; ++i) {
      points.push_back({{"name", "P" + std::to_string(i)}});
      // Each path must match a child made in the line above: "Points/P0" is child P0 of the root
      // Points.
      names.push_back("Points/P" + std::to_string(i));
    }
    platform::Json scene = {
        {"nodes",
         {{{"name", "Word Library"}, {"components", {{{"type", "WordsLibrary"}, {"setOfWords", words}}}}},
          {{"name", "Points"}, {"children", points}},
          {{"name", "Managers"},
           {"components",
            {{{"type", "MiniGameSiapaNamaSaya"},
              {"totalSetOfAnswer", c.answers},
              {"spawnAnswerPoints", names}}}}}}}};
    platform::World world;
    // Declared after the world, so the nodes are destroyed before the world that made them.
    std::vector<std::unique_ptr<Node>> roots;
    std::string error;
    const bool built = platform::BuildSceneJson(world, scene, "scenes/Siapa Nama Saya.json", roots, error);
    EXPECT_EQ(built, c.loads) << c.answers << " " << c.words << " " << c.points << ": " << error;
    if (!c.loads) {
      EXPECT_NE(error.find("scenes/Siapa Nama Saya.json"), std::string::npos) << error;
      // Checking for the particular word shows that the scene was refused for the reason the row
      // is about, not for some other error.
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace jejak

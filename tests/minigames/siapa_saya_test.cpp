// Who am I on a small scene made in code: a catalogue of named pictures, a start and an end point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/minigames_registration.h"
#include "minigames/siapa_saya/mini_game_siapa_saya.h"
#include "platform/assets/json.h"
#include "platform/assets/template.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/platform_registration.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "rewards/wallet/star_manager.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

using platform::Node;

// Checks a quiz in which answer cards glide past in a stream while the question picture shows as a
// black silhouette. Start builds and loads a scene in code and fetches the game component; Play
// advances the world by game time, and Flash, X and Silhouette read the state after it. One test
// calls the shuffle directly and needs no frames. The other follows a single question from its
// set-up to just after the right tap, so its waits build on each other and must keep their order.
std::shared_ptr<platform::Template> MakeTemplate(const std::string& json) {
  std::string error;
  auto t = platform::Template::FromJson(platform::Json::parse(json), "test template", error);
  EXPECT_TRUE(t) << error;
  return t;
}

class SiapaSayaTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"jejak_siapa_saya"};
  std::unique_ptr<platform::World> world;
  MiniGameSiapaSayaController* game = nullptr;

  void SetUp() override {
    platform::log::SetEcho(false);
    auto& registry = platform::ComponentRegistry::Global();
    platform::RegisterPlatformComponents(registry);
    RegisterMiniGameComponents(registry);
    MiniGameSiapaSayaController::instance.Reset();
    StarManager::instance.Reset();
  }
  void TearDown() override {
    // Destroys the scene, and with it the component that game points to, before log echo returns.
    world.reset();
    platform::log::SetEcho(true);
  }

  void Start(int entries) {
    world = std::make_unique<platform::World>();
    world->SetBuildList({"game"});
    world->SetSceneBuilder(
        [=](platform::World& w, const std::string&, std::vector<std::unique_ptr<Node>>& roots, std::string&) {
          auto add = [&](const std::string& name) -> Node& {
            roots.push_back(w.NewDetachedNode(name));
            return *roots.back();
          };
          Node& questions = add("Question Cards");
          Node& answers = add("Answer Cards");
          Node& middle = add("Middle");
          // At y = -1 the middle differs from the cards' row at y = -3, so a card's height alone
          // tells whether it has flown there.
          middle.SetLocalPosition({0, -1, 0});
          Node& start = add("Start");
          // From x = 10 to x = -10 is 20 units, 10 s at 2 units a second. The stream test ends
          // before that, so no card reaches the end point while it is measured.
          start.SetLocalPosition({10, -3, 0});
          Node& end = add("End");
          end.SetLocalPosition({-10, -3, 0});
          auto& text = add("Counter").AddComponent<platform::Text>();
          Node& panel = add("Panel Game Over");
          panel.SetActive(false);
          add("Wallet").AddComponent<StarManager>();
          auto& g = add("Managers").AddComponent<MiniGameSiapaSayaController>();
          g.parentQuestion = &questions;
          g.parentAnswer = &answers;
          g.middlePoint = &middle;
          g.startPoint = &start;
          g.endPoint = &end;
          g.totalSetOfAnswer = 4;
          g.flashCardQuestionPrefabs = MakeTemplate(R"({"nodes": [{"name": "Q", "children": [{"name": "Face"},
          {"name": "Picture", "components": [{"type": "SpriteRenderer"}]}, {"name": "Name"}, {"name": "Name Picture"}]}]})");
          g.flashCardAnswerPrefabs = MakeTemplate(R"({"nodes": [{"name": "A", "components": [
          {"type": "FlashCardSiapaSaya"}, {"type": "BoxCollider2D", "size": [2.6, 3.2]}],
          "children": [{"name": "Face"}, {"name": "Picture"}, {"name": "Name"}, {"name": "Name Picture"}]}]})");
          for (int i = 0; i < entries; ++i) {
            // The paths are built from the same number as the name, as in "picture 3" and "name 3"
            // for entry "3". Any entry can thus be checked against its own name, wherever it has
            // moved.
            g.questionPrefabs.push_back(
                platform::LazyAsset<platform::Picture>::Named("picture " + std::to_string(i)));
            g.questionNames.push_back(std::to_string(i));
            g.svgQuestionNames.push_back(
                platform::LazyAsset<platform::Picture>::Named("name " + std::to_string(i)));
          }
          g.textCurrentTotalQuestionAnswered = &text;
          g.panelGameOver = &panel;
          return true;
        });
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("game", &error)) << error;
    game = MiniGameSiapaSayaController::instance.Get();
    ASSERT_TRUE(game);
  }
  void Play(float seconds) {
    // Stops at the first frame at or past the end time, so it can run up to one frame long. The
    // tolerances of the position checks have to allow for that.
    const double end = world->GetTime().time + seconds;
    while (world->GetTime().time < end) world->Step();
  }
  FlashCardSiapaSaya& Flash(size_t i) { return *game->listOfAnswerGo[i]->GetComponent<FlashCardSiapaSaya>(); }
  float X(size_t i) { return game->listOfAnswerGo[i]->WorldPosition().x; }
  platform::Color Silhouette() {
    // The renderer is fetched from currentQuestionGo itself, so that must be the question's
    // Picture child, the node in the template that has a SpriteRenderer.
    return game->currentQuestionGo->GetComponent<platform::SpriteRenderer>()->color;
  }
};

// The catalogue's lists are reordered in step: entry i of each still belongs together.
TEST_F(SiapaSayaTest, TheShuffleKeepsTheCatalogueInStep) {
  Start(9);
  // Each round shuffles the lists as the last one left them, so a slip in any round would still
  // show in the later ones.
  for (int round = 0; round < 5; ++round) {
    game->Shuffle();
    for (size_t i = 0; i < 9; ++i) {
      EXPECT_EQ(game->questionPrefabs[i].Path(), "picture " + game->questionNames[i]);
      EXPECT_EQ(game->svgQuestionNames[i].Path(), "name " + game->questionNames[i]);
    }
  }
}

// The stream: every card from the start point at 2 units a second, 1.5 s (3 units) after the one before;
// the hidden picture on exactly one card, black until the right tap; the right tap stops every other card
// where it is, shows the colours, and the chosen card flies to the middle.
TEST_F(SiapaSayaTest, TheStreamGlidesSpacedAndStopsAtTheRightTap) {
  Start(6);
  Play(1.0f + 1.0f / 60);  // the first question is set up
  ASSERT_EQ(game->listOfAnswerGo.size(), 4u);
  int right = 0;
  for (size_t i = 0; i < 4; ++i) right += Flash(i).id == game->questionId;
  EXPECT_EQ(right, 1);
  // Red stands for the whole colour here: 0 while the picture is black, 1 once its colours are
  // shown.
  EXPECT_FLOAT_EQ(Silhouette().r, 0);
  Play(5);  // all four are under way
  // Card 3 starts 4.5 s after card 0, so after 5 s it has gone only about 1 unit, but all the gaps
  // are already 3. A frame moves a card about 0.03 units, well inside the tolerance.
  for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(X(i) - X(i - 1), 3, 0.1f) << "card " << i;
  const float before = X(0);
  Play(0.5f);
  EXPECT_NEAR(before - X(0), 1, 0.05f) << "2 units a second";
  // The right card's place in the stream is not fixed, so it is searched for by id.
  size_t chosen = 0;
  for (size_t i = 0; i < 4; ++i)
    if (Flash(i).id == game->questionId) chosen = i;
  // Called directly, without a pointer position, so it does not matter where the card has glided
  // to.
  Flash(chosen).OnPointerDown({});
  std::vector<float> stopped;
  // Recorded before any frame runs after the tap, so even one frame of further gliding would show.
  for (size_t i = 0; i < 4; ++i) stopped.push_back(X(i));
  // A card still gliding would move 2.7 units in this time, and the chosen card needs it to finish
  // its flight.
  Play(1.35f);
  for (size_t i = 0; i < 4; ++i)
    if (i != chosen) {
      EXPECT_FLOAT_EQ(X(i), stopped[i]) << "card " << i;
    }
  // The chosen card is left out of the loop above because it does move, from y = -3 up to -1.
  EXPECT_NEAR(game->listOfAnswerGo[chosen]->WorldPosition().y, -1, 0.01f) << "in the middle";
  EXPECT_FLOAT_EQ(Silhouette().r, 1);
  EXPECT_EQ(game->totalWrongAnswer, 0);
}

}  // namespace
}  // namespace jejak

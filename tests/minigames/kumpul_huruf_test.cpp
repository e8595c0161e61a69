// Collecting letters and the frame under it, on the smallest scene that shows each rule: a word library
// and a letter library made in code, small card templates, a wallet, and a fish that touches cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/libraries/library_registration.h"
#include "content/libraries/words_library.h"
#include "minigames/kumpul_huruf/mini_game_kumpul_huruf.h"
#include "minigames/minigames_registration.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/template.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/physics2d/rigidbody_2d.h"
#include "platform/platform_registration.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text.h"
#include "rewards/wallet/star_manager.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

using L = JawiLibrary::JawiLetter;
using platform::Node;
using platform::Vec3;

// A failed build is reported with EXPECT and the null is still returned, because ASSERT cannot be
// used in a function that returns a value.
std::shared_ptr<platform::Template> MakeTemplate(const std::string& json) {
  std::string error;
  auto t = platform::Template::FromJson(platform::Json::parse(json), "test template", error);
  EXPECT_TRUE(t) << error;
  return t;
}

// Children are found by index: the letter is child 2 here and in the slot below, and the spare
// node fills the place where the slot has its name. The collider is what the tests read to tell a
// live card from a taken one.
const char* kCard = R"({"nodes": [{"name": "Card", "components": [
    {"type": "FlashCardKumpulHuruf"}, {"type": "BoxCollider2D", "size": [1.3, 1.3], "isTrigger": true}],
  "children": [{"name": "Back", "children": [{"name": "Colour", "components": [{"type": "SpriteRenderer"}]}]},
               {"name": "Spare"}, {"name": "Letter", "components": [{"type": "SpriteRenderer"}]}]}]})";
const char* kSlot = R"({"nodes": [{"name": "Slot", "children": [
  {"name": "Back", "children": [{"name": "Colour", "components": [{"type": "SpriteRenderer"}]}]},
  {"name": "Name", "components": [{"type": "TextMesh"}]}, {"name": "Letter", "components": [{"type": "SpriteRenderer"}]}]}]})";

// Plays the game on a scene built in code. A test changes words, letters, points or questionAt
// first and then calls Start, because the scene builder reads them while the scene loads.
// PlayToQuestion runs frames until a word can be played, and Touch or CollectWord stand in for the
// fish. Start may be called again in the same test; it replaces the world and sets game and fish
// anew, so node pointers kept from the earlier round must not be used.
class KumpulHurufTest : public ::testing::Test {
 protected:
  // Declared before the world, so that the folder outlives it when the members are destroyed.
  testsupport::TempDataFolder data{"jejak_kumpul"};
  std::unique_ptr<platform::World> world;
  // With a single entry in the library each question asks the same word, so a test knows its
  // letters whatever the game picks.
  std::vector<Words> words = {Entry("saya", {L::sin, L::alif, L::ya})};
  // The letter nya is left out, which the missing-letter test depends on.
  std::vector<std::pair<L, std::string>> letters = {
      {L::sin, "sin"}, {L::alif, "alif"}, {L::ya, "ya"}, {L::ba, "ba"}};
  // The longest word in these tests has eight letters, and each letter's card needs a spawn point.
  int points = 8;
  // Off the origin on purpose of the slot test: slots centred on x 0 instead of on this point
  // would fail it.
  Vec3 questionAt{0.5f, 3, 0};
  MiniGameKumpulHuruf* game = nullptr;
  Node* fish = nullptr;

  static Words Entry(std::string word, std::vector<L> jawi) {
    Words w;
    w.word = std::move(word);
    w.jawiLetters = std::move(jawi);
    return w;
  }

  void SetUp() override {
    platform::log::SetEcho(false);
    // The templates and scenes are made without naming a registry, so the types have to be in the
    // global one before Start or a test parses them.
    auto& registry = platform::ComponentRegistry::Global();
    platform::RegisterPlatformComponents(registry);
    RegisterMiniGameComponents(registry);
    // These instances are static and outlast a test; clearing them keeps Start from finding an
    // object of an earlier test's world.
    MiniGameKumpulHuruf::instance.Reset();
    WordsLibrary::instance.Reset();
    JawiLibrary::instance.Reset();
    StarManager::instance.Reset();
  }
  void TearDown() override {
    // The world goes while the log echo is still off, so whatever its teardown logs stays quiet
    // too.
    world.reset();
    platform::log::SetEcho(true);
  }

  void Start() {
    // On a repeated Start the new world is constructed first and the old one destroyed by the
    // assignment, still before the scene is loaded below.
    world = std::make_unique<platform::World>();
    world->SetBuildList({"game"});
    // Only stored here; it runs inside LoadSceneNow, which is when the fixture's fields are read.
    world->SetSceneBuilder([this](platform::World& w, const std::string&,
                                  std::vector<std::unique_ptr<Node>>& roots, std::string&) {
      auto add = [&](const std::string& name) -> Node& {
        roots.push_back(w.NewDetachedNode(name));
        // The reference is to the node, not to the vector's element, so it stays valid when later
        // calls make the vector grow.
        return *roots.back();
      };
      auto& library = add(WordsLibrary::kNodeName).AddComponent<WordsLibrary>();
      library.flagUseWordsLibrary = true;
      library.setOfWords = words;
      auto& alphabet = add("Jawi Library").AddComponent<JawiLibrary>();
      for (auto& [letter, name] : letters) alphabet.setOfLetters.push_back({name, letter, {}, {}});
      Node& point = add("Question Point");
      point.SetLocalPosition(questionAt);
      Node& questions = add("Question Cards");
      Node& answers = add("Letter Cards");
      Node& spawn = add("Spawn Points");
      std::vector<platform::Ref<Node>> spawnPoints;
      for (int i = 0; i < points; ++i) {
        auto p = w.NewDetachedNode("Point " + std::to_string(i));
        // No two points share a place: point 0 is at (-7, -1) and point 7 at (7, -2.75). The
        // shuffle test compares sets of positions and needs them distinct.
        p->SetLocalPosition({-7.0f + 2.0f * float(i), -1.0f - 0.25f * float(i), 0});
        // The pointer has to be taken before the next line moves the ownership to the parent.
        spawnPoints.push_back(p.get());
        spawn.AdoptChild(std::move(p));
      }
      Node& counter = add("Counter");
      auto& text = counter.AddComponent<platform::Text>();
      Node& wordCard = add("Word Card");
      wordCard.SetActive(false);
      wordCard.AdoptChild(w.NewDetachedNode("Shade"));
      auto jawi = w.NewDetachedNode("Jawi");
      jawi->AddComponent<platform::SpriteRenderer>();
      wordCard.AdoptChild(std::move(jawi));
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
      Node& flying = add("Flying Stars");
      Node& home = add("Button Home");
      // The award test reads these by index: child 1 is lit off and child 2 on once the stars are
      // in, so the bright one starts hidden.
      for (const char* c : {"Base", "Plain", "Bright"}) home.AdoptChild(w.NewDetachedNode(c));
      home.Child(2)->SetActive(false);
      add("Wallet").AddComponent<StarManager>();

      auto& g = add("Managers").AddComponent<MiniGameKumpulHuruf>();
      g.parentQuestion = &questions;
      g.questionPoint = &point;
      g.parentAnswer = &answers;
      g.flashCardQuestionPrefabs = MakeTemplate(kSlot);
      g.flashCardAnswerPrefabs = MakeTemplate(kCard);
      g.spawnAnswerPoints = spawnPoints;
      g.textCurrentTotalQuestionAnswered = &text;
      g.flashCardAnswerWord = &wordCard;
      g.btnRestart = &restart;
      g.star = stars;
      g.starPrefab = MakeTemplate(R"({"nodes": [{"name": "Flying Star"}]})");
      g.goFlyingStarParent = &flying;
      g.panelGameOver = &panel;
      g.questionFlashColor = {{200, 100, 50, 255}};

      auto f = w.NewDetachedNode("Fish");
      f->SetTag("Player");
      // Two units left of and three below point 0, the nearest one. The fish has no body in this
      // scene; its contacts come from Touch.
      f->SetLocalPosition({-9, -4, 0});
      f->AddComponent<platform::CircleCollider2D>();
      fish = f.get();
      roots.push_back(std::move(f));
      return true;
    });
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("game", &error)) << error;
    game = MiniGameKumpulHuruf::instance.Get();
    ASSERT_TRUE(game);
  }

  /// Plays until question `n` is on show with its cards live (at most 5 s); with `settle`, one
  /// frame more, as the fish needs at least that to reach a card.
  bool PlayToQuestion(int n, bool settle = true) {
    for (int frame = 0; frame < 300; ++frame) {
      // Steps before looking, so each call takes at least one frame even when the question is
      // already up.
      world->Step();
      // The question number alone is not enough, as its cards may not be there or not be touchable
      // yet. The empty check is needed because CardsLive is true for an empty list.
      if (game->totalCurrentQuestion == n && !game->listOfAnswerGo.empty() && CardsLive()) {
        if (settle) world->Step();
        return true;
      }
    }
    return false;
  }
  // A card that is gone or has its collider off makes this false, so it also turns false once one
  // card of the word is taken.
  bool CardsLive() {
    for (auto& card : game->listOfAnswerGo)
      if (!card || !card->GetComponent<platform::Collider2D>()->Enabled()) return false;
    return true;
  }
  // The index is the letter's place in the word, not where the card lies after the shuffle. Valid
  // only once PlayToQuestion has returned true.
  Node& Card(size_t i) { return *game->listOfAnswerGo[i]; }
  /// Cards accepted in this word: their colliders are off.
  size_t Taken() {
    // Cards that have not come alive yet have their colliders off as well, so the count means
    // something only after PlayToQuestion.
    size_t n = 0;
    for (auto& card : game->listOfAnswerGo) n += !card->GetComponent<platform::Collider2D>()->Enabled();
    return n;
  }
  /// The fish swims into card i (its trigger contact).
  void Touch(size_t i) {
    // Calls the handler directly, without the physics step, so a disabled collider does not stop
    // it; callers check that themselves.
    Card(i).GetComponent<FlashCardKumpulHuruf>()->OnTriggerEnter(*fish->GetComponent<platform::Collider2D>());
  }
  /// Touches the cards of the current word in writing order.
  void CollectWord() {
    // The game moves currentQuestionLetter on after an accepted card, so each round looks for a
    // new letter and stops at the first live match. In "bab" the rounds take card 0, card 1 and
    // then card 2, since card 0 is off by then. A card touched wrongly before is still live and is
    // found here.
    for (size_t k = 0; k < game->questionLetters.size(); ++k) {
      for (size_t i = 0; i < game->listOfAnswerGo.size(); ++i) {
        auto* flash = Card(i).GetComponent<FlashCardKumpulHuruf>();
        if (flash->letter == game->currentQuestionLetter &&
            Card(i).GetComponent<platform::Collider2D>()->Enabled()) {
          Touch(i);
          break;
        }
      }
    }
  }
};

// Ten wrong contacts still give three stars in this game, although the table in
// StarsByWrongAnswers gives one star from three wrong answers on.
TEST_F(KumpulHurufTest, TenWordsAreCountedAndTheLastOneEndsTheGameAtOnceWithThreeStars) {
  Start();
  int before = 0;
  for (int q = 1; q <= 10; ++q) {
    ASSERT_TRUE(PlayToQuestion(q)) << q;
    // Taken before any award and compared as a difference, so the balance the wallet starts with
    // does not matter.
    if (q == 1) before = StarManager::instance->totalStar;
    EXPECT_EQ(game->textCurrentTotalQuestionAnswered->text, std::to_string(q) + " / 10");
    // Card 1 is alif while sin is due, so it counts as wrong and stays in play for CollectWord.
    Touch(1);  // out of order: one wrong contact each word, which never costs a star here
    CollectWord();
    EXPECT_EQ(Taken(), 3u);
    // The word's last letter starts the generator, whose first step starts the letter count afresh.
    EXPECT_EQ(game->totalCorrectAnswer, 0);
    EXPECT_TRUE(game->flashCardAnswerWord->ActiveSelf());
    EXPECT_EQ(game->IsGameOver(), q == 10) << q;  // in the same call as the last letter
  }
  EXPECT_EQ(game->totalWrongAnswer, 10);
  EXPECT_EQ(game->totalStar, 3);
  EXPECT_TRUE(game->btnRestart->ActiveSelf());
  EXPECT_TRUE(game->panelGameOver->ActiveSelf());  // no wait before the panel
  EXPECT_EQ(StarManager::instance->totalStar, before + 3);
  EXPECT_EQ(game->textCurrentTotalQuestionAnswered->text, "10 / 10");

  // The award: three panel stars a second apart, three flying stars, then the home button lit.
  std::set<const Node*> flyers;
  int shown = 0;
  // Six seconds at 60 frames each. The flying stars need not all be present at once, so the
  // children are gathered in each frame, and the set counts a star once however long it flies.
  for (int frame = 0; frame < 6 * 60; ++frame) {
    world->Step();
    for (size_t i = 0; i < game->goFlyingStarParent->ChildCount(); ++i)
      flyers.insert(game->goFlyingStarParent->Child(i));
  }
  for (auto& s : game->star) shown += s->ActiveSelf();
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(flyers.size(), 3u);
  Node* home = world->FindByName("Button Home");
  EXPECT_FALSE(home->Child(1)->ActiveSelf());
  EXPECT_TRUE(home->Child(2)->ActiveSelf());
  // The count was ten while the tenth word was up and went to eleven with its last letter; another
  // run would have raised it again.
  EXPECT_EQ(game->totalCurrentQuestion, 11);  // the generator never ran again
}

// Slots are 1.6 apart, the first letter rightmost. With five letters around x 0.5 they stand at
// 3.7, 2.1, 0.5, -1.1 and -2.7; with one letter the slot is on the point itself.
TEST_F(KumpulHurufTest, SlotsStandRightToLeftCentredOnTheQuestionPoint) {
  for (size_t n : {1u, 2u, 5u, 8u}) {
    std::vector<L> jawi(n, L::ba);
    words = {Entry("kata", jawi)};
    Start();
    ASSERT_TRUE(PlayToQuestion(1));
    ASSERT_EQ(game->listOfQuestionGo.size(), n);
    ASSERT_EQ(game->listOfAnswerGo.size(), n);
    EXPECT_EQ(game->parentQuestion->ChildCount(), n);
    for (size_t i = 0; i < n; ++i) {
      Vec3 p = game->listOfQuestionGo[i]->WorldPosition();
      EXPECT_NEAR(p.x, questionAt.x + 0.8f * float(n - 1) - 1.6f * float(i), 1e-4)
          << n << " letters, slot " << i;
      EXPECT_FLOAT_EQ(p.y, questionAt.y);
    }
  }
}

TEST_F(KumpulHurufTest, TheShuffleMovesOnlyPositionsAndTheOldCardsAreGoneBeforeTheNextInput) {
  words = {Entry("kata", {L::sin, L::alif, L::ya, L::ba})};
  // The shuffle is random, so several rounds give a wrong order more chances to show.
  for (int run = 0; run < 5; ++run) {
    Start();
    ASSERT_TRUE(PlayToQuestion(1));
    std::set<std::pair<float, float>> spawned, now;
    for (size_t i = 0; i < 4; ++i) {
      Vec3 p = game->spawnAnswerPoints[i]->WorldPosition();
      spawned.insert({p.x, p.y});
      Vec3 c = Card(i).WorldPosition();
      now.insert({c.x, c.y});
      auto* flash = Card(i).GetComponent<FlashCardKumpulHuruf>();
      EXPECT_EQ(flash->childIndex, int(i));
      EXPECT_EQ(flash->letter, game->questionLetters[i]);
      EXPECT_EQ(game->parentAnswer->Child(i), &Card(i));
    }
    // Four cards take exactly the first four of the eight points. Two cards on one point would
    // leave this set smaller, and the comparison is exact, with no tolerance.
    EXPECT_EQ(now, spawned);
    // The next word: in the frame its cards are made the old ones still stand; one frame later only
    // the new ones are children, card i at child i.
    CollectWord();
    ASSERT_TRUE(PlayToQuestion(2));
    EXPECT_EQ(game->parentAnswer->ChildCount(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(game->parentAnswer->Child(i), &Card(i));
    EXPECT_EQ(game->parentQuestion->ChildCount(), 4u);
  }
}

TEST_F(KumpulHurufTest, ContactsInAWordWithARepeatedLetter) {
  // "bab": ba, alif, ba. Each case touches cards by index; what is counted and which slot each
  // accepted card flies to.
  struct Case {
    std::string name;
    std::vector<size_t> touches;
    int correct, wrong;
    std::vector<std::pair<size_t, size_t>> cardToSlot;
  };
  // Cards are matched by letter and slots fill in writing order, so in the second case card 2 is
  // accepted as the first ba and goes to slot 0, leaving slot 2 for card 0. In the third, alif is
  // touched twice while ba is due, giving two wrong and one correct.
  const std::vector<Case> cases = {
      {"in order", {0, 1, 2}, 3, 0, {{0, 0}, {1, 1}, {2, 2}}},
      {"the second ba first", {2, 1, 0}, 3, 0, {{2, 0}, {1, 1}, {0, 2}}},
      {"alif out of order", {1, 1, 0}, 1, 2, {{0, 0}}},
      {"the same ba twice", {0, 0, 1}, 2, 0, {{0, 0}, {1, 1}}},
  };
  for (const Case& c : cases) {
    words = {Entry("bab", {L::ba, L::alif, L::ba})};
    Start();
    ASSERT_TRUE(PlayToQuestion(1)) << c.name;
    std::vector<Vec3> before;
    // Resting places after the shuffle, to show later that cards not taken have not moved.
    for (size_t i = 0; i < 3; ++i) before.push_back(Card(i).WorldPosition());
    for (size_t i : c.touches) {
      // A card already taken has its collider off, so the fish can no longer touch it.
      if (!Card(i).GetComponent<platform::Collider2D>()->Enabled()) continue;
      Touch(i);
    }
    EXPECT_EQ(Taken(), size_t(c.correct)) << c.name;
    EXPECT_EQ(game->totalWrongAnswer, c.wrong) << c.name;
    // Wait and flight take 60 frames, the other ten are margin. The first two cases complete the
    // word, so the checks below also need its cards not to have been replaced within this time.
    world->StepFrames(70);  // the taken cards fly to their slots (0.5 s wait, 0.5 s flight)
    std::set<size_t> taken;
    for (auto [card, slot] : c.cardToSlot) {
      taken.insert(card);
      Vec3 at = Card(card).WorldPosition(), want = game->listOfQuestionGo[slot]->WorldPosition();
      EXPECT_NEAR(at.x, want.x, 1e-3) << c.name << " card " << card;
      EXPECT_FALSE(Card(card).GetComponent<platform::Collider2D>()->Enabled()) << c.name;
    }
    for (size_t i = 0; i < 3; ++i)
      if (!taken.count(i)) {
        EXPECT_NEAR(Card(i).WorldPosition().x, before[i].x, 1e-4) << c.name << ": a wrong card stays";
        EXPECT_TRUE(Card(i).GetComponent<platform::Collider2D>()->Enabled()) << c.name;
      }
  }
}

TEST_F(KumpulHurufTest, AWrongCardComingAliveUnderTheRestingFishIsNotCounted) {
  words = {Entry("bab", {L::ba, L::alif, L::ba})};
  Start();
  // Without the settling frame the next touch falls in the very frame the colliders came on, which
  // is the case under test.
  ASSERT_TRUE(PlayToQuestion(1, false));
  Touch(1);  // in the frame the cards went live: the fish was resting where alif landed
  EXPECT_EQ(game->totalWrongAnswer, 0);
  world->Step();
  Touch(1);  // swum into afterwards: counted
  EXPECT_EQ(game->totalWrongAnswer, 1);
}

TEST_F(KumpulHurufTest, ALetterMissingFromTheLetterLibraryLeavesItsSlotBlankAndTheGameGoesOn) {
  words = {Entry("banya", {L::ba, L::nya})};
  Start();
  ASSERT_TRUE(PlayToQuestion(1));
  // The letter without an entry gets an empty name but keeps its place, so slot and card counts
  // still match the word. CollectWord then pairs the empty letter with the empty card like any
  // other, and the word can be finished.
  EXPECT_EQ(game->questionLetters, (std::vector<std::string>{"ba", ""}));
  EXPECT_EQ(game->listOfQuestionGo[1]->Child(1)->GetComponent<platform::TextMesh>()->text, "");
  EXPECT_EQ(Card(1).GetComponent<FlashCardKumpulHuruf>()->letter, "");
  CollectWord();
  EXPECT_EQ(Taken(), 2u);
  EXPECT_TRUE(PlayToQuestion(2));
}

TEST(MiniGameFrame, StarsByWrongAnswers) {
  // Covers both sides of each step: none or fewer gives three stars, one or two give two, three or
  // more give one and never zero.
  const std::vector<std::pair<int, int>> table = {{-1, 3}, {0, 3}, {1, 2}, {2, 2}, {3, 1}, {40, 1}};
  for (auto [wrong, stars] : table) EXPECT_EQ(MiniGameFrame::StarsForWrongAnswers(wrong), stars) << wrong;
}

// The scene file is refused when it has fewer spawn points than its longest word has letters.
TEST(KumpulHurufScene, TooFewSpawnPointsRefuseTheScene) {
  auto& registry = platform::ComponentRegistry::Global();
  platform::RegisterPlatformComponents(registry);
  RegisterMiniGameComponents(registry);
  // The fixture adds its libraries in code and does without this call; here WordsLibrary is made
  // from its type name in the JSON.
  RegisterLibraryComponents(registry);
  // The longest word, "ibu", has three letters, so two points are one too few and three are just
  // enough.
  for (int points : {2, 3}) {
    // Nested braces of key and value pairs become JSON objects. The empty lists are written as
    // array() because bare braces would not make an array, and the loop below appends to them.
    platform::Json scene = {
        {"nodes",
         {{{"name", "Word Library"},
           {"components",
            {{{"type", "WordsLibrary"},
              {"setOfWords",
               {{{"word", "ibu"}, {"jawiLetters", {"alif", "ya", "wau"}}},
                {{"word", "mi"}, {"jawiLetters", {"mim", "ya"}}}}}}}}},
          {{"name", "Points"}, {"children", platform::Json::array()}},
          {{"name", "Managers"},
           {"components",
            {{{"type", "MiniGameKumpulHuruf"}, {"spawnAnswerPoints", platform::Json::array()}}}}}}}};
    for (int i = 0; i < points; ++i) {
      // Nodes are reached by position: 1 is the parent of the points and 2 holds the game, whose
      // list names each point by its path.
      scene["nodes"][1]["children"].push_back({{"name", "P" + std::to_string(i)}});
      scene["nodes"][2]["components"][0]["spawnAnswerPoints"].push_back("Points/P" + std::to_string(i));
    }
    platform::World world;
    std::vector<std::unique_ptr<Node>> roots;
    std::string error;
    bool built = platform::BuildSceneJson(world, scene, "scenes/Kumpul Huruf.json", roots, error);
    EXPECT_EQ(built, points == 3) << error;
    if (points < 3) {
      // The message has to lead to the mistake: the scene file, the field that is too short and
      // the word that does not fit. "mi" needs only two points, so it is not the one named. No
      // half-built nodes may be left either.
      EXPECT_NE(error.find("scenes/Kumpul Huruf.json"), std::string::npos) << error;
      EXPECT_NE(error.find("spawnAnswerPoints"), std::string::npos) << error;
      EXPECT_NE(error.find("\"ibu\""), std::string::npos) << error;
      EXPECT_TRUE(roots.empty());
    }
  }
}

// The fish is a dynamic body that a tween moves; the cards are still triggers without a body.
class ContactRecorder : public platform::Component {
 public:
  // One entry for each contact that begins, repeats included, so comparing with a single name also
  // proves the card was touched once.
  std::vector<std::string> touched;
  void OnTriggerEnter(platform::Collider2D& other) override { touched.push_back(other.GetNode().Name()); }
};

// Unlike Touch above, the contacts here come from the physics step itself. Going right, the fish
// swims from -6 to 4 past cards at -2 and 2; going left, everything is mirrored in x.
TEST(FishContacts, ATweenMovedFishTouchesStillCardTriggersOnceEach) {
  // Both ways: swimming left the fish is turned over about x, as the tap-to-steer turns it.
  for (bool left : {false, true}) {
    platform::World world;
    auto tree = world.NewDetachedNode("Fish");
    tree->SetTag("Player");
    tree->SetLocalPosition({left ? 6.0f : -6.0f, 0, 0});
    if (left) tree->SetLocalEulerAngles({-180, 0, -20});
    // With gravity the dynamic body would sink away from the straight path while the tween moves
    // it.
    tree->AddComponent<platform::Rigidbody2D>().gravityScale = 0;
    tree->AddComponent<platform::CircleCollider2D>().SetTrigger(true);
    Node& fish = world.Attach(std::move(tree));
    std::vector<ContactRecorder*> cards;
    for (float x : {-2.0f, 2.0f, 5.0f}) {
      Node& card = world.CreateNode("Card " + std::to_string(int(x)));
      card.SetWorldPosition(
          {left ? -x : x, x == 5.0f ? 3.0f : 0.0f, 0});  // the last one is off the fish's way
      card.AddComponent<platform::BoxCollider2D>().SetTrigger(true);
      cards.push_back(&card.AddComponent<ContactRecorder>());
    }
    platform::tweens::MoveAtSpeed(fish, {left ? -4.0f : 4.0f, 0, 0}, 3);
    if (left) {  // a second steer mid-way, as the robot's taps
      // Half a second at three units a second brings the fish from 6 to 4.5. The first move is
      // paused before the second starts, so that two tweens do not drive the same node.
      world.StepFrames(30);
      platform::tweens::Pause(fish);
      platform::tweens::MoveAtSpeed(fish, {-4.0f, 0, 0}, 3);
    }
    // The whole way is ten units, about 3.3 seconds, so five seconds leave time for a late second
    // contact to show.
    world.StepFrames(5 * 60);
    EXPECT_NEAR(fish.WorldPosition().x, left ? -4 : 4, 1e-3) << left;
    EXPECT_NEAR(fish.WorldPosition().y, 0, 1e-3) << left;  // no gravity, no push
    EXPECT_EQ(cards[0]->touched, std::vector<std::string>{"Fish"}) << left;
    EXPECT_EQ(cards[1]->touched, std::vector<std::string>{"Fish"}) << left;
    EXPECT_TRUE(cards[2]->touched.empty()) << left;
  }
}

}  // namespace
}  // namespace jejak

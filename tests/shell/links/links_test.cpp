// Outside links: only safe https addresses leave the game, and only through the parent
// gate's right answer; the gate asks a new question in Malay words every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "platform/random/random.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/url/url_opener.h"
#include "shell/links/open_url.h"
#include "shell/links/parent_gate.h"
#include "shell/shell_world.h"

namespace jejak::shelltest {
namespace {

using platform::Node;
using platform::UrlOpener;

// Follows a link from the address check to the record of opened addresses, first in single pieces
// and then through a whole scene. The early tests call the address check, the number words and the
// question maker directly. The later ones mostly build on GateScene, which wires a link, a gate, a
// digit pad and a refusal panel under "home". A request activates the gate, Answer presses its
// keys, and the outcome shows in the opener's record, the panels or the active scene. GateScene
// must run before the helpers that reach the gate, and Right must be read once the question is up.
TEST(UrlOpenerTest, OnlyWellFormedHttpsAddressesAreOpened) {
  struct Case {
    const char* url;
    bool safe;
  } cases[] = {
      {"https://play.google.com/store/apps/details?id=my.jejak.jawi", true},
      {"HTTPS://example.org", true},
      {"https://example.org/a#b", true},
      {"http://example.org", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user@evil.example", false},
      {"https://exa mple.org", false},
      {"https://example.org/\n", false},
      {"https://example.org\\@evil", false},
      {"https://ex\xc3\xa4mple.org", false},
      {"", false},
      // Hosts of this machine or its network: loopback, private, link-local, in every spelling.
      {"https://localhost/admin", false},
      {"https://LOCALHOST./", false},
      {"https://printer.local/", false},
      {"https://127.0.0.1/", false},
      {"https://127.1:8443/", false},
      {"https://2130706433/", false},
      {"https://0x7f.0.0.1/", false},
      {"https://0/", false},
      {"https://10.0.0.8/", false},
      {"https://172.16.4.1/", false},
      {"https://192.168.1.1/setup", false},
      {"https://169.254.169.254/latest/meta-data", false},
      {"https://100.64.0.1/", false},
      {"https://[::1]/", false},
      {"https://[fe80::1%25eth0]/", false},
      {"https://[fd12:3456::1]/", false},
      {"https://[::ffff:192.168.0.1]/", false},
      {"https://[::1", false},
      {"https://1.2.3.4.5/", false},
      {"https://172.32.0.1/", true},
      {"https://8.8.8.8/", true},
      {"https://[2001:db8::1]/", true},
      {"https://local.example.org/", true},
  };
  for (auto c : cases) EXPECT_EQ(UrlOpener::IsSafeAddress(c.url), c.safe) << c.url;

  platform::World world;
  // Echo is a setting outside the world, so it is put back at the end. Turning it off does not
  // stop the log from being kept, as the search for the refusal below relies on it.
  platform::log::SetEcho(false);
  auto& opener = world.Get<UrlOpener>();
  EXPECT_FALSE(opener.OpensForReal()) << "nothing opens a browser unless the window asks for it";
  EXPECT_FALSE(opener.Open("http://example.org"));
  EXPECT_TRUE(platform::log::Contains("refused to open \"http://example.org\""));
  EXPECT_TRUE(opener.Open("https://example.org"));
  // The refused http address must leave no entry, so the record holds the second call alone.
  EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://example.org"});
  platform::log::SetEcho(true);
}

// The cases sit where the wording changes: "se-" for 10 and 11, "belas" up to 19, "puluh" for the
// tens. 81 joins both parts: "lapan puluh" and "satu".
TEST(ParentGateQuestionTest, NumbersAreWrittenInMalayWords) {
  struct Case {
    int n;
    const char* words;
  } cases[] = {{0, "kosong"},          {3, "tiga"},       {9, "sembilan"},
               {10, "sepuluh"},        {11, "sebelas"},   {12, "dua belas"},
               {19, "sembilan belas"}, {20, "dua puluh"}, {81, "lapan puluh satu"}};
  for (auto c : cases) EXPECT_EQ(ParentGate::MalayNumber(c.n), c.words) << c.n;
}

// English has its own breaks: single words up to nineteen, then a hyphen between tens and units,
// as in 49, "forty-nine".
TEST(ParentGateQuestionTest, NumbersAreWrittenInEnglishWordsForAnEnglishParent) {
  struct Case {
    int n;
    const char* words;
  } cases[] = {{0, "zero"},      {3, "three"},   {10, "ten"},        {11, "eleven"},
               {19, "nineteen"}, {20, "twenty"}, {49, "forty-nine"}, {81, "eighty-one"}};
  for (auto c : cases) EXPECT_EQ(ParentGate::EnglishNumber(c.n), c.words) << c.n;
}

TEST(ParentGateQuestionTest, EveryQuestionIsInWordsWithATwoDigitAnswer) {
  std::set<std::string> texts;
  std::set<int> answers;
  // A fixed seed makes the 500 questions repeatable, so the limits on distinct texts and answers
  // below do not pass or fail by luck.
  platform::random::Seed(7);
  for (int i = 0; i < 500; ++i) {
    ParentGate::Question q = ParentGate::MakeQuestion();
    texts.insert(q.text);
    answers.insert(q.answer);
    EXPECT_TRUE(q.answer >= 10 && q.answer <= 99) << q.text << " = " << q.answer;
    EXPECT_EQ(q.text.find_first_of("0123456789"), std::string::npos) << "numbers in words: " << q.text;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(q.text.rfind("Berapakah ", 0), 0u) << q.text;
  }
  EXPECT_GT(texts.size(), 60u) << "a new question each time";
  // The set drops duplicates, so its size counts distinct answers. With few of them, a child could
  // pass by repeating one number.
  EXPECT_GT(answers.size(), 30u) << "no answer worth guessing";
}

class LinksTest : public ShellWorldTest {
 protected:
  // A gate panel with its question, its digit pad, the refusal panel and backdrop.
  void GateScene() {
    Scene("home", [](Node& n) {
      Node& link = n.CreateChild("Link");
      auto& l = link.AddComponent<OpenUrlLink>();
      l.urlLink = "https://example.org/review";
      Node& gate = n.CreateChild("Gate");
      // The panels start hidden, so a later check that one is active proves that the code under
      // test showed it.
      gate.SetActive(false);
      l.panelParentGate = &gate;
      Node& refusal = n.CreateChild("Refusal");
      refusal.SetActive(false);
      l.panelParentGuardWrongAnswer = &refusal;
      Node& backdrop = n.CreateChild("Backdrop");
      backdrop.SetActive(false);
      l.backdropParentGate = &backdrop;
      auto& g = gate.AddComponent<ParentGate>();
      g.link = &l;
      g.questionText = &gate.CreateChild("Question").AddComponent<platform::Text>();
      g.answerText = &gate.CreateChild("Typed").AddComponent<platform::Text>();
      // The keys are added in order, so the index in digitButtons is the digit itself. Answer
      // depends on this.
      for (int d = 0; d < 10; ++d)
        g.digitButtons.emplace_back(
            &gate.CreateChild("Key " + std::to_string(d)).AddComponent<platform::Button>());
      g.deleteButton = &gate.CreateChild("Key Delete").AddComponent<platform::Button>();
      g.okButton = &gate.CreateChild("Key OK").AddComponent<platform::Button>();
    });
    Start("home");
  }
  // Both lookups are dereferenced unchecked: "home" must be in the world and the path must exist
  // below it, or the test crashes instead of failing.
  Node& At(const std::string& path) { return *world->FindByName("home")->Find(path); }
  ParentGate& Gate() { return *At("Gate").GetComponent<ParentGate>(); }
  const std::vector<std::string>& Opened() { return world->Get<UrlOpener>().Opened(); }
  // Invokes the click event directly; no touch is simulated and no frame is stepped.
  void Press(platform::Ref<platform::Button>& key) { key->onClick.Invoke(); }
  /// Types `number` on the pad and hands it in, as a parent does.
  void Answer(int number) {
    // Sends the decimal digits from left to right: 42 presses keys 4 and 2, then OK. The number
    // must not be negative, because a minus sign would give an index outside the pad. Digits typed
    // earlier are not cleared here, so they would become part of the answer.
    for (char c : std::to_string(number)) Press(Gate().digitButtons[size_t(c - '0')]);
    Press(Gate().okButton);
  }
  // Reads the question now showing. A value kept from before the gate was reopened may belong to
  // an older question.
  int Right() { return Gate().Current().answer; }
};

TEST_F(LinksTest, AWrongAnswerOpensNothingAndShowsTheRefusal) {
  GateScene();
  Gate().AskFor("https://example.org/game");
  ASSERT_TRUE(At("Gate").ActiveSelf());
  EXPECT_EQ(Gate().questionText->text, Gate().Current().text);
  Press(Gate().digitButtons[1]);
  Press(Gate().digitButtons[2]);
  EXPECT_EQ(Gate().answerText->text, "12");
  Press(Gate().deleteButton);
  EXPECT_EQ(Gate().answerText->text, "1");
  // Removes the last digit, so the OK that follows is pressed with nothing typed. It must leave
  // the gate up, whereas a wrong answer closes it.
  Press(Gate().deleteButton);
  Press(Gate().okButton);
  EXPECT_TRUE(At("Gate").ActiveSelf()) << "nothing typed, nothing handed in";
  // One more than the right answer is wrong whatever the question: 42 becomes 43, and 99 becomes
  // 100.
  Answer(Right() + 1);
  EXPECT_TRUE(Opened().empty());
  EXPECT_FALSE(At("Gate").ActiveSelf());
  EXPECT_TRUE(At("Refusal").ActiveSelf());
  EXPECT_TRUE(At("Backdrop").ActiveSelf());
}

TEST_F(LinksTest, TheRightAnswerOpensTheAddressItWasAskedFor) {
  GateScene();
  Gate().AskFor("https://example.org/game");
  std::string first = Gate().Current().text;
  Answer(Right());
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://example.org/game"});
  // AskFor has replaced the address GateScene gave the link, ending in "review". The loop below
  // relies on this when the gate's own address is cleared.
  EXPECT_EQ(At("Link").GetComponent<OpenUrlLink>()->urlLink, "https://example.org/game");
  EXPECT_FALSE(At("Gate").ActiveSelf());
  EXPECT_FALSE(At("Refusal").ActiveSelf());

  // Each time the gate comes up it asks again; without an address of its own the link's is opened.
  platform::random::Seed(1);
  int differentQuestions = 0;
  for (int i = 0; i < 10; ++i) {
    // With the gate's address emptied, the opener must receive the one held by the link.
    Gate().urlLink.clear();
    At("Gate").SetActive(true);
    // The comparison counts as 0 or 1, and the next line makes this question the one to compare
    // with in the next round.
    differentQuestions += Gate().Current().text != first;
    first = Gate().Current().text;
    Answer(Right());
  }
  // Two repeats in ten are allowed, since a random draw may give the same question twice running.
  EXPECT_GE(differentQuestions, 8);
  // One opening from the first answer and ten from the loop.
  EXPECT_EQ(Opened().size(), 11u);
  EXPECT_EQ(Opened().back(), "https://example.org/game");
}

TEST_F(LinksTest, AGateAskedForASceneForParentsLoadsItOnTheRightAnswerAndOpensNoAddress) {
  // The target scene is set up before the gate's, because GateScene also starts "home".
  Scene("corner");
  GateScene();
  Gate().AskForScene("corner");
  Answer(Right() + 1);
  EXPECT_EQ(world->ActiveSceneName(), "home") << "a wrong answer goes nowhere";
  EXPECT_TRUE(At("Refusal").ActiveSelf());
  Gate().AskFor("https://example.org/game");  // a link asked for after it: the scene is forgotten
  Answer(Right());
  // Gives a scene load time to take effect. Without these frames, a load wrongly left pending
  // could go unnoticed by the next check.
  Run(0.1f);
  EXPECT_EQ(world->ActiveSceneName(), "home");
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://example.org/game"});
  Gate().AskForScene("corner");
  Answer(Right());
  Run(0.1f);
  EXPECT_EQ(world->ActiveSceneName(), "corner");
  // Still the one address from the earlier request: going to the scene must not open it again.
  EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(LinksTest, StoreLinksOpenOnlyWhenTheyHaveAnAddressAndAParentAnswers) {
  Scene("home", [](Node& n) {
    n.CreateChild("Empty").AddComponent<OpenUrlGameLink>();
    n.CreateChild("Store").AddComponent<OpenUrlGameLink>().urlPlayStore = "https://play.google.com/store";
  });
  Start("home");
  platform::log::SetEcho(false);
  At("Empty").GetComponent<OpenUrlGameLink>()->OpenURL();
  At("Store").GetComponent<OpenUrlGameLink>()->OpenURL();
  EXPECT_TRUE(Opened().empty()) << "no gate in the scene: nothing opens";
  EXPECT_TRUE(platform::log::Contains("no parent gate"));
  platform::log::SetEcho(true);

  // Sets up and starts "home" anew, this time with a gate. The node is looked up afterwards so
  // that the links are added to the new scene.
  GateScene();
  Node& home = *world->FindByName("home");
  home.CreateChild("Store").AddComponent<OpenUrlGameLink>().urlPlayStore = "https://play.google.com/store";
  home.CreateChild("Bad").AddComponent<OpenUrl>();
  At("Store").GetComponent<OpenUrlGameLink>()->OpenURL();
  ASSERT_TRUE(At("Gate").ActiveSelf()) << "the gate asks first";
  EXPECT_TRUE(Opened().empty());
  Answer(Right());
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://play.google.com/store"});
  // The gate takes the right answer for this address too. The refusal comes after it, at the
  // opener, so the record stays at one entry.
  At("Bad").GetComponent<OpenUrl>()->OpenURL("market://details?id=x");
  Answer(Right());
  EXPECT_EQ(Opened().size(), 1u) << "an unsafe address stays shut even after the right answer";
}

// Every way a scene can bind a link goes through the gate: OpenUrl, and the gate's own end
// (OpenUrlLink.OpenURL or CorrectAnswerParentGate) bound straight to a button.
TEST_F(LinksTest, ALinkBoundStraightToAButtonAsksTheGateFirst) {
  GateScene();
  Node& home = *world->FindByName("home");
  home.CreateChild("Plain").AddComponent<OpenUrl>();
  auto& link = *At("Link").GetComponent<OpenUrlLink>();
  // Each entry names a binding and holds the call a button would make. The lambdas capture by
  // reference and look up their nodes when pressed, so they must not outlive this test.
  const std::vector<std::pair<const char*, std::function<void()>>> bindings = {
      {"OpenUrl.OpenURL", [&] { At("Plain").GetComponent<OpenUrl>()->OpenURL("https://example.org/a"); }},
      {"OpenUrlLink.OpenURL", [&] { link.OpenURL("https://example.org/a"); }},
      {"OpenUrlLink.CorrectAnswerParentGate",
       [&] {
         // CorrectAnswerParentGate takes no address, so the link's own field has to be set first.
         link.urlLink = "https://example.org/a";
         link.CorrectAnswerParentGate();
       }},
  };
  for (auto& [name, press] : bindings) {
    SCOPED_TRACE(name);
    // A fresh opener empties the record. The world is shared by the three bindings, and an address
    // opened by one would spoil the check for the next.
    world->Get<UrlOpener>() = UrlOpener(*world);
    // Closed first, so that finding it active after the press shows that this binding opened it.
    At("Gate").SetActive(false);
    press();
    EXPECT_TRUE(Opened().empty());
    ASSERT_TRUE(At("Gate").ActiveSelf());
    Answer(Right() + 1);
    EXPECT_TRUE(Opened().empty()) << "a wrong answer";
    At("Refusal").SetActive(false);
    press();
    Answer(Right());
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://example.org/a"});
  }
}

}  // namespace
}  // namespace jejak::shelltest

namespace jejak::shelltest {
namespace {

TEST_F(LinksTest, AGateInFrontOfAnActionTellsItsListenersInsteadOfOpening) {
  GateScene();
  int resets = 0;
  // With a listener added, a right answer must call it once and leave the opener's record empty,
  // although the link still holds an address.
  Gate().onRightAnswer.AddListener([&] { ++resets; });
  At("Gate").SetActive(true);
  Answer(Right() * 10);  // three digits are never right
  EXPECT_EQ(resets, 0);
  EXPECT_TRUE(At("Refusal").ActiveSelf());
  At("Gate").SetActive(true);
  Answer(Right());
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(At("Gate").ActiveSelf());
  EXPECT_TRUE(Opened().empty());
}

}  // namespace
}  // namespace jejak::shelltest

namespace jejak::shelltest {
namespace {

// A child who cannot read taps keys at random: digits, delete and the ✓ alike, until a ✓ hands
// something in. Such a try must pass less than once in a hundred.
TEST_F(LinksTest, AChildTappingAtRandomPassesFarLessThanOnceInAHundredTries) {
  GateScene();
  int passes = 0;
  Gate().onRightAnswer.AddListener([&] { ++passes; });
  Gate().pauseSeconds = 0;  // the pause is tested below; here every try counts
  // The taps come from their own generator, apart from the one that makes the questions. The fixed
  // seed repeats the same taps on each run with the same standard library.
  std::mt19937 child(2027);
  std::uniform_int_distribution<int> anyKey(0, 11);  // ten digits, delete, ✓
  constexpr int kTries = 20000;
  // Only an answer handed in counts as a try. Digits, deletes and OK on an empty field pass
  // without raising the counter.
  for (int tries = 0; tries < kTries;) {
    // A handed-in answer closes the gate whether right or wrong, so it is opened again for the
    // next try.
    if (!At("Gate").ActiveSelf()) At("Gate").SetActive(true);
    world->Step();
    int k = anyKey(child);
    if (k < 10) {
      Press(Gate().digitButtons[size_t(k)]);
    } else if (k == 10) {
      Press(Gate().deleteButton);
    } else if (!Gate().Typed().empty()) {
      Press(Gate().okButton);
      ++tries;
    }
  }
  double rate = double(passes) / kTries;
  RecordProperty("random_pass_rate_percent", std::to_string(rate * 100));
  // The limit is 200 of the 20000 tries: 199 passes are accepted and 200 are not.
  EXPECT_LT(rate, 0.01) << passes << " of " << kTries;
  // Guards the other side: a gate that refused everything would also meet the limit above.
  EXPECT_GT(passes, 0) << "a right answer typed by chance still opens";
}

TEST_F(LinksTest, AfterThreeWrongAnswersTheGateWaitsBeforeItAsksAgain) {
  GateScene();
  Gate().pauseSeconds = 10;
  for (int i = 0; i < 3; ++i) {
    At("Gate").SetActive(true);
    // Checked before each answer, so the first two wrong answers must not start the pause and the
    // third may ask normally.
    EXPECT_FALSE(Gate().Waiting()) << "answer " << i + 1;
    Answer(Right() + 1);
  }
  At("Gate").SetActive(true);  // opened again at once
  EXPECT_TRUE(Gate().Waiting());
  EXPECT_EQ(Gate().questionText->text, Gate().waitText);
  EXPECT_FALSE(Gate().okButton->interactable);
  // The presses reach the gate although the OK button is not interactable, so the gate itself must
  // ignore them. Digits kept from here would also spoil the answer given after the pause.
  Answer(Right());
  EXPECT_TRUE(Opened().empty()) << "no answer is taken while it waits";
  // At 60 frames a second this is 540 frames, or 9 of the 10 seconds. The 61 frames that follow
  // make 601, just past the end.
  world->StepFrames(9 * 60);
  EXPECT_TRUE(Gate().Waiting());
  world->StepFrames(61);
  EXPECT_FALSE(Gate().Waiting());
  EXPECT_EQ(Gate().questionText->text, Gate().Current().text) << "a new question after the pause";
  EXPECT_TRUE(Gate().okButton->interactable);
  Answer(Right());
  EXPECT_EQ(Opened().size(), 1u);
}

}  // namespace
}  // namespace jejak::shelltest

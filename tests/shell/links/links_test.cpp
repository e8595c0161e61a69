// Outside links: only safe https addresses leave the game, and only through the parent
// gate's right answer; the gate asks a new question in Malay words every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
  platform::log::SetEcho(false);
  auto& opener = world.Get<UrlOpener>();
  EXPECT_FALSE(opener.OpensForReal()) << "nothing opens a browser unless the window asks for it";
  EXPECT_FALSE(opener.Open("http://example.org"));
  EXPECT_TRUE(platform::log::Contains("refused to open \"http://example.org\""));
  EXPECT_TRUE(opener.Open("https://example.org"));
  EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://example.org"});
  platform::log::SetEcho(true);
}

TEST(ParentGateQuestionTest, NumbersAreWrittenInMalayWords) {
  struct Case {
    int n;
    const char* words;
  } cases[] = {{0, "kosong"},          {3, "tiga"},       {9, "sembilan"},
               {10, "sepuluh"},        {11, "sebelas"},   {12, "dua belas"},
               {19, "sembilan belas"}, {20, "dua puluh"}, {81, "lapan puluh satu"}};
  for (auto c : cases) EXPECT_EQ(ParentGate::MalayNumber(c.n), c.words) << c.n;
}

TEST(ParentGateQuestionTest, EveryQuestionHasItsAnswerAmongFourDifferentPositiveNumbers) {
  std::set<std::string> texts;
  std::set<int> answerPositions;
  platform::random::Seed(7);
  for (int i = 0; i < 500; ++i) {
    ParentGate::Question q = ParentGate::MakeQuestion();
    texts.insert(q.text);
    std::set<int> distinct(q.choices.begin(), q.choices.end());
    EXPECT_EQ(distinct.size(), 4u) << q.text;
    EXPECT_GT(*distinct.begin(), 0) << q.text;
    auto at = std::find(q.choices.begin(), q.choices.end(), q.answer);
    ASSERT_NE(at, q.choices.end()) << q.text;
    answerPositions.insert(int(at - q.choices.begin()));
    EXPECT_EQ(q.text.find_first_of("0123456789"), std::string::npos) << "numbers in words: " << q.text;
    EXPECT_EQ(q.text.rfind("Berapakah ", 0), 0u) << q.text;
  }
  EXPECT_GT(texts.size(), 60u) << "a new question each time";
  EXPECT_EQ(answerPositions.size(), 4u) << "the right answer is not always in the same place";
}

class LinksTest : public ShellWorldTest {
 protected:
  // A gate panel with its question, four answer buttons, the refusal panel and backdrop.
  void GateScene() {
    Scene("home", [](Node& n) {
      Node& link = n.CreateChild("Link");
      auto& l = link.AddComponent<OpenUrlLink>();
      l.urlLink = "https://example.org/review";
      Node& gate = n.CreateChild("Gate");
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
      for (int i = 0; i < 4; ++i) {
        Node& b = gate.CreateChild("Answer " + std::to_string(i));
        g.answerButtons.emplace_back(&b.AddComponent<platform::Button>());
        b.CreateChild("Label").AddComponent<platform::Text>();
      }
    });
    Start("home");
  }
  Node& At(const std::string& path) { return *world->FindByName("home")->Find(path); }
  ParentGate& Gate() { return *At("Gate").GetComponent<ParentGate>(); }
  const std::vector<std::string>& Opened() { return world->Get<UrlOpener>().Opened(); }
  int RightChoice() {
    auto& q = Gate().Current();
    return int(std::find(q.choices.begin(), q.choices.end(), q.answer) - q.choices.begin());
  }
  void Click(int choice) { Gate().answerButtons[size_t(choice)]->onClick.Invoke(); }
};

TEST_F(LinksTest, AWrongAnswerOpensNothingAndShowsTheRefusal) {
  GateScene();
  Gate().AskFor("https://example.org/game");
  ASSERT_TRUE(At("Gate").ActiveSelf());
  EXPECT_EQ(Gate().questionText->text, Gate().Current().text);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(At("Gate/Answer " + std::to_string(i) + "/Label").GetComponent<platform::Text>()->text,
              std::to_string(Gate().Current().choices[size_t(i)]));
  Click((RightChoice() + 1) % 4);
  EXPECT_TRUE(Opened().empty());
  EXPECT_FALSE(At("Gate").ActiveSelf());
  EXPECT_TRUE(At("Refusal").ActiveSelf());
  EXPECT_TRUE(At("Backdrop").ActiveSelf());
}

TEST_F(LinksTest, TheRightAnswerOpensTheAddressItWasAskedFor) {
  GateScene();
  Gate().AskFor("https://example.org/game");
  std::string first = Gate().Current().text;
  Click(RightChoice());
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://example.org/game"});
  EXPECT_EQ(At("Link").GetComponent<OpenUrlLink>()->urlLink, "https://example.org/game");
  EXPECT_FALSE(At("Gate").ActiveSelf());
  EXPECT_FALSE(At("Refusal").ActiveSelf());

  // Each time the gate comes up it asks again; without an address of its own the link's is opened.
  platform::random::Seed(1);
  int differentQuestions = 0;
  for (int i = 0; i < 10; ++i) {
    Gate().urlLink.clear();
    At("Gate").SetActive(true);
    differentQuestions += Gate().Current().text != first;
    first = Gate().Current().text;
    Click(RightChoice());
  }
  EXPECT_GE(differentQuestions, 8);
  EXPECT_EQ(Opened().size(), 11u);
  EXPECT_EQ(Opened().back(), "https://example.org/game");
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

  GateScene();
  Node& home = *world->FindByName("home");
  home.CreateChild("Store").AddComponent<OpenUrlGameLink>().urlPlayStore = "https://play.google.com/store";
  home.CreateChild("Bad").AddComponent<OpenUrl>();
  At("Store").GetComponent<OpenUrlGameLink>()->OpenURL();
  ASSERT_TRUE(At("Gate").ActiveSelf()) << "the gate asks first";
  EXPECT_TRUE(Opened().empty());
  Click(RightChoice());
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://play.google.com/store"});
  At("Bad").GetComponent<OpenUrl>()->OpenURL("market://details?id=x");
  Click(RightChoice());
  EXPECT_EQ(Opened().size(), 1u) << "an unsafe address stays shut even after the right answer";
}

// Every way a scene can bind a link goes through the gate: OpenUrl, and the gate's own end
// (OpenUrlLink.OpenURL or CorrectAnswerParentGate) bound straight to a button.
TEST_F(LinksTest, ALinkBoundStraightToAButtonAsksTheGateFirst) {
  GateScene();
  Node& home = *world->FindByName("home");
  home.CreateChild("Plain").AddComponent<OpenUrl>();
  auto& link = *At("Link").GetComponent<OpenUrlLink>();
  const std::vector<std::pair<const char*, std::function<void()>>> bindings = {
      {"OpenUrl.OpenURL", [&] { At("Plain").GetComponent<OpenUrl>()->OpenURL("https://example.org/a"); }},
      {"OpenUrlLink.OpenURL", [&] { link.OpenURL("https://example.org/a"); }},
      {"OpenUrlLink.CorrectAnswerParentGate",
       [&] {
         link.urlLink = "https://example.org/a";
         link.CorrectAnswerParentGate();
       }},
  };
  for (auto& [name, press] : bindings) {
    SCOPED_TRACE(name);
    world->Get<UrlOpener>() = UrlOpener(*world);
    At("Gate").SetActive(false);
    press();
    EXPECT_TRUE(Opened().empty());
    ASSERT_TRUE(At("Gate").ActiveSelf());
    Click((RightChoice() + 1) % 4);
    EXPECT_TRUE(Opened().empty()) << "a wrong answer";
    At("Refusal").SetActive(false);
    press();
    Click(RightChoice());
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
  Gate().onRightAnswer.AddListener([&] { ++resets; });
  At("Gate").SetActive(true);
  Click((RightChoice() + 2) % 4);
  EXPECT_EQ(resets, 0);
  EXPECT_TRUE(At("Refusal").ActiveSelf());
  At("Gate").SetActive(true);
  Click(RightChoice());
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(At("Gate").ActiveSelf());
  EXPECT_TRUE(Opened().empty());
}

}  // namespace
}  // namespace jejak::shelltest

// The review and message prompts over many starts, and nodes switched by a key's presence.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "shell/prompts/has_settings_key.h"
#include "shell/prompts/message_from_mavora_studio.h"
#include "shell/prompts/prompt.h"
#include "shell/prompts/review_manager.h"
#include "shell/settings/prompt_keys.h"
#include "shell/shell_world.h"

namespace jejak::shelltest {
namespace {

using platform::Node;

class PromptsTest : public ShellWorldTest {
 protected:
  /// Starts scene `name` again (each start is one counted start) and lets it stand untouched
  /// long enough for a due prompt to open.
  void Visit(const std::string& name) {
    Start(name);
    Run(Prompt::kSettleSeconds + 0.1f);
  }
  Node* Panel(const std::string& scene) { return world->FindByName(scene)->Find("Panel"); }

  void ReviewScene() {
    Scene("home", [](Node& n) {
      Node& panel = n.CreateChild("Panel");
      panel.SetActive(false);
      n.AddComponent<ReviewManager>().panelReview = &panel;
    });
  }
};

// The gaps between prompts are 11, 21 and 31 starts: the limit grows by ten each time and the
// prompt comes one start after it is reached. At start 11 the counter returns to 0 and the limit
// becomes 20, so the next prompt is at 11 + 21 = 32, then 32 + 31 = 63.
TEST_F(PromptsTest, TheReviewPromptComesAtThe11thStartThen21StartsLater) {
  ReviewScene();
  std::vector<int> prompts;
  for (int start = 1; start <= 70; ++start) {
    Visit("home");
    if (Panel("home")->ActiveSelf()) prompts.push_back(start);
    if (start == 11) {
      EXPECT_EQ(Settings().GetInt(keys::kReviewCounter), 0);
      EXPECT_EQ(Settings().GetInt(keys::kTotalReviewCounter), 20);
    }
  }
  EXPECT_EQ(prompts, (std::vector<int>{11, 32, 63}));
  EXPECT_TRUE(platform::log::Contains("counter = 1"));
}

TEST_F(PromptsTest, AfterTheReviewLinkNothingCountsOrPrompts) {
  ReviewScene();
  for (int i = 0; i < 3; ++i) Visit("home");
  Find<ReviewManager>().ReviewClicked();
  EXPECT_EQ(Settings().GetString(keys::kReviewClicked), "Done");
  // Thirty more starts would go well past the eleventh, where the prompt is otherwise due. The
  // counter stays at the 3 it had at the click.
  for (int i = 0; i < 30; ++i) {
    Visit("home");
    EXPECT_FALSE(Panel("home")->ActiveSelf());
  }
  EXPECT_EQ(Settings().GetInt(keys::kReviewCounter), 3);
}

// A fresh store counts as armed, so the first visit shows the message. With threshold 3, visits 2
// and 3 come after one and two counted starts and stay silent; the third count arms it again for
// visit 4.
TEST_F(PromptsTest, TheMessageShowsOncePerArming) {
  struct Case {
    int threshold;
    std::vector<bool> shownAtVisit;  // visits of the showing scene, each after one counted start
  } cases[] = {
      {3, {true, false, false, true, false, false, true}},
      {0, {true, true, true}},  // every counted start re-arms
  };
  for (const auto& c : cases) {
    SetUp();
    Settings().DeleteAll();  // a fresh store for each case
    // Copied into a plain int so the builders can hold it by value, as they run later, at Start.
    int threshold = c.threshold;
    Scene("counting", [threshold](Node& n) {
      auto& m = n.AddComponent<MessageFromMavoraStudio>();
      // flagReset marks the scene whose starts are counted; the showing scene leaves it unset and
      // has the panel instead.
      m.flagReset = true;
      m.totalCounterNeeded = threshold;
    });
    Scene("showing", [threshold](Node& n) {
      Node& panel = n.CreateChild("Panel");
      panel.SetActive(false);
      auto& m = n.AddComponent<MessageFromMavoraStudio>();
      m.totalCounterNeeded = threshold;
      m.panelMessages = &panel;
    });
    std::vector<bool> shown;
    for (size_t i = 0; i < c.shownAtVisit.size(); ++i) {
      Visit("showing");
      shown.push_back(Panel("showing")->ActiveSelf());
      Visit("counting");
    }
    EXPECT_EQ(shown, c.shownAtVisit) << "threshold " << c.threshold;
  }
}

// A prompt never opens over a screen the child is using: it waits for the screen to settle, a
// touch or a key before that keeps it for a later visit (nothing recorded as shown), and two
// prompts due on the same visit open one at a time, the second at a later visit.
TEST_F(PromptsTest, APromptOpensOnlyOnASettledUntouchedScreenAndOnePerVisit) {
  Scene("home", [](Node& n) {
    Node& review = n.CreateChild("Review");
    review.SetActive(false);
    n.AddComponent<ReviewManager>().panelReview = &review;
    Node& message = n.CreateChild("Message");
    message.SetActive(false);
    auto& m = n.AddComponent<MessageFromMavoraStudio>();
    m.totalCounterNeeded = 10;
    m.panelMessages = &message;
  });
  auto open = [&](const char* panel) { return world->FindByName("home")->Find(panel)->ActiveSelf(); };
  auto& input = world->Get<platform::Input>();

  Start("home");  // a first start: the message is due
  Run(Prompt::kSettleSeconds * 0.5f);
  EXPECT_FALSE(open("Message")) << "not while the screen is still coming in";
  input.QueuePointerDown({900, 500});  // the child taps at once
  world->Step();
  input.QueuePointerUp({900, 500});
  Run(3);
  EXPECT_FALSE(open("Message")) << "not over a screen the child has started using";
  EXPECT_EQ(Settings().GetInt(keys::kAlreadyShowMessage), 0) << "still due";

  Start("home");
  input.QueueKey(platform::Key::Back, true);  // a key counts as much as a touch
  world->Step();
  input.QueueKey(platform::Key::Back, false);
  Run(3);
  EXPECT_FALSE(open("Message"));

  Settings().SetInt(keys::kReviewCounter, 20);  // the review is due as well now
  Visit("home");
  EXPECT_NE(open("Message"), open("Review")) << "one prompt a visit";
  const bool messageFirst = open("Message");
  Visit("home");
  EXPECT_TRUE(open(messageFirst ? "Review" : "Message")) << "the other one at the next visit";
  EXPECT_EQ(Settings().GetInt(keys::kAlreadyShowMessage), 1);
  EXPECT_EQ(Settings().GetInt(keys::kTotalReviewCounter), 20) << "the review's threshold raised once";
}

TEST_F(PromptsTest, NodesFollowTheKeysPresenceFromTheNextFrame) {
  Scene("a", [](Node& n) {
    auto& h = n.AddComponent<HasSettingsKey>();
    h.keyName = "Review Clicked";
    h.haveKeySetActiveTrue = {&n.CreateChild("Thanks")};
    h.haveKeySetActiveFalse = {&n.CreateChild("Ask")};
    // The same two nodes appear in both pairs of lists with their roles swapped, so exactly one of
    // them is active whether the key is there or not.
    h.noKeySetActiveTrue = {h.haveKeySetActiveFalse[0]};
    h.noKeySetActiveFalse = {h.haveKeySetActiveTrue[0]};
  });
  Start("a");
  Node& thanks = *world->FindByName("a")->Find("Thanks");
  Node& ask = *world->FindByName("a")->Find("Ask");
  EXPECT_FALSE(thanks.ActiveSelf());
  EXPECT_TRUE(ask.ActiveSelf());
  // The scene is not started again: one step is enough, so presence is looked at while the scene
  // runs and not only at its start.
  Settings().SetString(keys::kReviewClicked, "Done");
  world->Step();
  EXPECT_TRUE(thanks.ActiveSelf());
  EXPECT_FALSE(ask.ActiveSelf());
}

}  // namespace
}  // namespace jejak::shelltest

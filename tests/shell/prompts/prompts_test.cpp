// The review and message prompts over many starts, and nodes switched by a key's presence.
#include <gtest/gtest.h>

#include "shell/prompts/has_settings_key.h"
#include "shell/prompts/message_from_mavora_studio.h"
#include "shell/prompts/review_manager.h"
#include "shell/settings/prompt_keys.h"
#include "shell/shell_world.h"

namespace jejak::shelltest {
namespace {

using platform::Node;

class PromptsTest : public ShellWorldTest {
 protected:
  /// Starts scene `name` again (each start is one counted start).
  void Visit(const std::string& name) { Start(name); }
  Node* Panel(const std::string& scene) { return world->FindByName(scene)->Find("Panel"); }

  void ReviewScene() {
    Scene("home", [](Node& n) {
      Node& panel = n.CreateChild("Panel");
      panel.SetActive(false);
      n.AddComponent<ReviewManager>().panelReview = &panel;
    });
  }
};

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
  for (int i = 0; i < 30; ++i) {
    Visit("home");
    EXPECT_FALSE(Panel("home")->ActiveSelf());
  }
  EXPECT_EQ(Settings().GetInt(keys::kReviewCounter), 3);
}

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
    int threshold = c.threshold;
    Scene("counting", [threshold](Node& n) {
      auto& m = n.AddComponent<MessageFromMavoraStudio>();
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

TEST_F(PromptsTest, NodesFollowTheKeysPresenceFromTheNextFrame) {
  Scene("a", [](Node& n) {
    auto& h = n.AddComponent<HasSettingsKey>();
    h.keyName = "Review Clicked";
    h.haveKeySetActiveTrue = {&n.CreateChild("Thanks")};
    h.haveKeySetActiveFalse = {&n.CreateChild("Ask")};
    h.noKeySetActiveTrue = {h.haveKeySetActiveFalse[0]};
    h.noKeySetActiveFalse = {h.haveKeySetActiveTrue[0]};
  });
  Start("a");
  Node& thanks = *world->FindByName("a")->Find("Thanks");
  Node& ask = *world->FindByName("a")->Find("Ask");
  EXPECT_FALSE(thanks.ActiveSelf());
  EXPECT_TRUE(ask.ActiveSelf());
  Settings().SetString(keys::kReviewClicked, "Done");
  world->Step();
  EXPECT_TRUE(thanks.ActiveSelf());
  EXPECT_FALSE(ask.ActiveSelf());
}

}  // namespace
}  // namespace jejak::shelltest

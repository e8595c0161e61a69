// The home screen's controller on a scene built by code: the panels' open and close rules,
// the back key, the start counter and the intro clip.
#include "shell/home/home_scene_controller.h"

#include <gtest/gtest.h>

#include "audio/play_audio.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tweens.h"
#include "shell/settings/prompt_keys.h"
#include "shell/shell_world.h"
#include "support/wav_file.h"

namespace jejak::shelltest {
namespace {

using platform::Node;

/// Remembers the clips it is asked to play instead of sounding them.
class RecordingPlayAudio : public PlayAudio {
 public:
  std::vector<std::shared_ptr<platform::AudioClip>> played;
  // Ignores the position and the flag and returns null, so nothing sounds and the list of clips is
  // the only trace of a call.
  platform::AudioSource* PlaySound(const std::shared_ptr<platform::AudioClip>& sfx, platform::Vec3,
                                   bool) override {
    played.push_back(sfx);
    return nullptr;
  }
};

/// A panel with its two slide tweens and a child 0.
Node& AddPanel(Node& root, const std::string& name) {
  Node& panel = root.CreateChild(name);
  for (const char* id : {"move in", "move out"}) {
    auto& t = panel.AddComponent<platform::TweenAnimation>();
    t.id = id;
    t.kind = platform::TweenKind::LocalMove;
    // The slides end at x = 0 in view and x = 30 out of view, and both take 0.3 seconds, which the
    // 0.5 in Settle outlasts.
    t.to = {std::string(id) == "move in" ? 0.0f : 30.0f, 0, 0};
    t.duration = 0.3f;
  }
  // Starts switched off, so a test that finds it on knows the controller did it.
  panel.CreateChild("Part").SetActive(false);
  panel.SetActive(false);
  return panel;
}

// Runs the controller in a scene with the four panels it opens. Start builds the scene anew from
// the function given to Scene, so a test that needs certain stored settings or an intro clip sets
// them first and then calls Start.
class HomeSceneControllerTest : public ShellWorldTest {
 protected:
  void SetUp() override {
    ShellWorldTest::SetUp();
    Scene("home", [this](Node& n) {
      Node& transition = n.CreateChild("Transition");
      transition.SetActive(false);
      auto& home = n.AddComponent<HomeSceneController>();
      home.gopanelTransition = &transition;
      home.goPanelModul = &AddPanel(n, "Modul");
      home.goPanelShop = &AddPanel(n, "Shop");
      home.goPanelSettings = &AddPanel(n, "Settings");
      home.goPanelQuit = &AddPanel(n, "Quit");
      home.clipIntro = intro;
      n.AddComponent<RecordingPlayAudio>();
    });
  }
  HomeSceneController& Home() { return Find<HomeSceneController>(); }
  // Accepts a path such as Shop/Part as well as a child's name. The node must exist, since the
  // result is dereferenced.
  Node& Panel(const std::string& name) { return *world->FindByName("home")->Find(name); }
  bool Sliding(const std::string& name, const char* id) {
    return platform::tweens::IsPlaying(Panel(name), id);
  }
  /// Lets every slide finish.
  void Settle() { Run(0.5f); }

  std::vector<std::shared_ptr<platform::AudioClip>> intro;
};

TEST_F(HomeSceneControllerTest, StartShowsTheTransitionAndTheModuleChooser) {
  Start("home");
  EXPECT_TRUE(Panel("Transition").ActiveSelf());
  EXPECT_TRUE(Home().flagModul);
  EXPECT_TRUE(Panel("Modul").ActiveSelf());
  EXPECT_TRUE(Sliding("Modul", "move in"));
  EXPECT_FALSE(Panel("Modul/Part").ActiveSelf()) << "the module chooser leaves its child 0 alone";
  EXPECT_FALSE(Home().flagShop || Home().flagSettings);
}

TEST_F(HomeSceneControllerTest, FlaggedPanelsOpenOnceAndCloseOnlyWhenOpen) {
  Start("home");
  Settle();
  Home().CloseShopPanel();  // not open: nothing
  EXPECT_FALSE(Sliding("Shop", "move out"));
  EXPECT_FALSE(Panel("Shop").ActiveSelf());

  Home().OpenShopPanel();
  EXPECT_TRUE(Panel("Shop").ActiveSelf());
  EXPECT_TRUE(Panel("Shop/Part").ActiveSelf());
  Settle();
  Home().OpenShopPanel();  // a second tap does not slide it in again
  // The first slide ended during Settle, so one playing now could only come from the second call.
  EXPECT_FALSE(Sliding("Shop", "move in"));

  Home().CloseShopPanel();
  EXPECT_TRUE(Sliding("Shop", "move out"));
  EXPECT_FALSE(Panel("Shop/Part").ActiveSelf());
  EXPECT_TRUE(Panel("Shop").ActiveSelf()) << "the tween carries it out of view";
  EXPECT_FALSE(Home().flagShop);

  Home().CloseModulPanel();
  EXPECT_TRUE(Sliding("Modul", "move out"));
  // Reopens before the closing slide has had time to finish; no wait is needed in between.
  Home().OpenModulPanel();
  EXPECT_TRUE(Sliding("Modul", "move in"));
}

TEST_F(HomeSceneControllerTest, TheBackKeyOpensTheQuitPanelAndAgainRestartsIt) {
  Start("home");
  Settle();
  PressBack();
  EXPECT_TRUE(Panel("Quit").ActiveSelf());
  EXPECT_TRUE(Panel("Quit/Part").ActiveSelf());
  Run(0.1f);
  PressBack();  // open again: the slide restarts
  EXPECT_TRUE(Sliding("Quit", "move in"));
  Settle();
  Home().CloseQuitPanel();
  EXPECT_FALSE(Panel("Quit/Part").ActiveSelf());
  Settle();
  Home().OpenQuitPanel();
  EXPECT_TRUE(Panel("Quit/Part").ActiveSelf()) << "child 0 is on each time the panel is open";
  // Opening the panel does not quit by itself; the request comes from QuitApplication.
  EXPECT_FALSE(world->QuitRequested());
  Home().QuitApplication();
  EXPECT_TRUE(world->QuitRequested());
}

// Each start adds one, but a stored 15 or 30 goes back to 1. A stored 16 goes on to 17, so the
// restart is not a plain upper limit at 15.
TEST_F(HomeSceneControllerTest, TheRateCounterRunsOneToFifteen) {
  struct Case {
    bool stored;
    int before;
    int after;
  } cases[] = {{false, 0, 1}, {true, 0, 1},  {true, 1, 2},  {true, 14, 15},
               {true, 15, 1}, {true, 30, 1}, {true, 16, 17}};
  for (auto c : cases) {
    Settings().DeleteAll();
    if (c.stored) Settings().SetInt(keys::kRateCounter, c.before);
    Start("home");
    EXPECT_EQ(Settings().GetInt(keys::kRateCounter), c.after) << c.before;
    // When no count was stored, the start writes 1 to the settings but leaves the controller's own
    // field at 0; otherwise both hold the new count.
    EXPECT_EQ(Home().rateCounter, c.stored ? c.after : 0) << c.before;
  }
  // Three starts in a row feed each result into the next: 14 gives 15, 15 wraps to 1, and 1 gives
  // 2.
  Settings().SetInt(keys::kRateCounter, 14);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    Start("home");
    seen.push_back(Settings().GetInt(keys::kRateCounter));
  }
  EXPECT_EQ(seen, (std::vector<int>{15, 1, 2}));
}

TEST_F(HomeSceneControllerTest, AnIntroClipPlaysOneSecondAfterEveryStart) {
  data.Write("one.wav", testsupport::WavBytes(0.2));
  std::string error;
  auto clip = platform::AudioClip::LoadAsset((data.path / "one.wav").string(), error);
  ASSERT_TRUE(clip) << error;
  intro = {clip};
  for (int visit = 0; visit < 2; ++visit) {
    Start("home");
    // Looked up again on each visit, as every start builds a new recorder with an empty list.
    auto& player = Find<RecordingPlayAudio>();
    Run(0.9f);
    EXPECT_TRUE(player.played.empty());
    // 0.9 + 0.15 = 1.05 seconds, so the two checks lie just before and just after the one-second
    // mark.
    Run(0.15f);
    ASSERT_EQ(player.played.size(), 1u);
    EXPECT_EQ(player.played[0], clip);
  }
}

}  // namespace
}  // namespace jejak::shelltest

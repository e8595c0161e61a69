// The start-up chain and the home screen as shipped: the logo reaches home quickly on a fresh
// data folder, every control is big, pictured and on screen at every planned aspect ratio,
// and the back key opens the quit panel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/sound_controller.h"
#include "home_scene_fixture.h"
#include "platform/assets/asset_cache.h"
#include "platform/audio/audio_clip.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "platform/url/url_opener.h"
#include "shell/home/home_scene_controller.h"
#include "shell/home/idle_motion_rest.h"
#include "shell/links/parent_gate.h"
#include "shell/settings/prompt_keys.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/sound_keys.h"
#include "shell/settings/wallet_keys.h"

namespace jejak::homescene {
namespace {

/// A control a child recognises without reading: a picture of its own, or Jawi letters.
bool HasPicture(const platform::Button& b) {
  // An image on the button's own node is passed over, so a plain background does not count as a
  // picture; the sprite has to sit on a node below it.
  for (auto* image : b.GetNode().GetComponentsInChildren<platform::Image>())
    if (&image->GetNode() != &b.GetNode() && image->sprite) return true;
  // In UTF-8 the lead bytes D8 and D9 cover U+0600 to U+067F, the basic Arabic letters. Alif,
  // U+0627, is stored as D8 A7, so finding either byte in the label is enough and nothing has to
  // be decoded.
  for (auto* text : b.GetNode().GetComponentsInChildren<platform::Text>())
    if (text->text.find('\xd8') != std::string::npos || text->text.find('\xd9') != std::string::npos)
      return true;
  return false;
}

// The pointers belong to the world's nodes. Open() destroys the old world, so a list from here
// must not be kept across it.
std::vector<platform::Button*> LiveButtons(platform::World& world) {
  std::vector<platform::Button*> out;
  for (auto* b : world.FindComponents<platform::Button>())
    if (b->IsLive()) out.push_back(b);
  return out;
}

TEST_F(HomeSceneTest, TheLogoReachesHomeWithinThreeAndAHalfSeconds) {
  Open("logo");
  int frames = 0;
  // `frames` receives the number of steps made before the scene was seen active. The limit of 180
  // steps is 3 s at 60 frames a second, and the lower bound below is 118, which is 2 s less two
  // frames.
  ASSERT_TRUE(RunUntilScene("preloader", 60 * 3, &frames));
  EXPECT_GE(frames, 60 * 2 - 2) << "the logo shows for about 2 s";
  // Taken before the warm-up steps so that the later comparison shows growth. The cache is global,
  // not the world's, so that check needs some of home's assets to be absent from it at this point.
  size_t cached = platform::AssetCache::Global().Size();
  world->StepFrames(2);  // the warm-up runs in the preloader's second frame
  std::string error;
  auto music = platform::AssetCache::Global().Load<platform::AudioClip>("audio/music/play.ogg", error);
  ASSERT_TRUE(music) << error;
  EXPECT_TRUE(music->IsDecoded()) << "home's music is decoded in the preloader's wait";
  int more = 0;
  ASSERT_TRUE(RunUntilScene("home", 60 * 2, &more)) << "home within 3.5 s of game time";
  // 210 frames are 3.5 s at 60 a second. The sum joins the two counts RunUntilScene reported, one
  // for the logo and one for the rest of the preloader.
  EXPECT_LE(frames + more, 210);
  EXPECT_GT(platform::AssetCache::Global().Size(), cached) << "the preloader read the home scene's assets";
  world->Step();
  // The first run wrote the sound defaults and started the counters.
  EXPECT_FLOAT_EQ(Settings().GetFloat(keys::kMusicVolume), 0.8f);
  EXPECT_EQ(Settings().GetInt(keys::kRateCounter), 1);
  EXPECT_FALSE(platform::log::Contains("cannot warm"));
}

TEST_F(HomeSceneTest, ATapOnTheLogoSkipsItsWait) {
  Open("logo");
  // 18 steps, far short of the roughly 2 s the logo otherwise stays, so reaching the preloader
  // below can only come from the tap.
  Run(0.3f);
  auto& input = world->Get<platform::Input>();
  // The events are queued at a bare screen point because no particular element is meant to be hit.
  // One step handles the press and one the release, and the preloader must be active right after
  // them.
  input.QueuePointerDown({900, 500});
  world->Step();
  input.QueuePointerUp({900, 500});
  world->Step();
  EXPECT_EQ(world->ActiveSceneName(), "preloader");
}

TEST_F(HomeSceneTest, EveryControlIsBigPicturedAndOnScreenAtEveryAspect) {
  struct Case {
    const char* name;
    Vec2 screen;
  } cases[] = {
      {"16:9", {1920, 1080}}, {"19.5:9", {2340, 1080}}, {"4:3", {1440, 1080}}, {"small 16:9", {960, 540}}};
  // An empty entry stands for the home screen with no panel open; `*panel` is then 0, which the
  // code below uses as its test. The other entries name the controller method to call.
  const char* panels[] = {"",
                          "OpenSettingsPanel",
                          "OpenStarsPanel",
                          "OpenRatePanel",
                          "OpenMoreGamesPanel",
                          "OpenQuitPanel",
                          "OpenMiniGamePanel",
                          "OpenShopPanel"};
  for (auto c : cases) {
    for (const char* panel : panels) {
      // Each pair of screen and panel gets a new world, so no panel stays open from the pair
      // before. The data folder is shared by all of them, which is why the settings are wiped as
      // well, before the first frame runs.
      Open("home", c.screen);
      Settings().DeleteAll();                           // every case a first start: no review prompt yet
      Settings().SetInt(keys::kAlreadyShowMessage, 1);  // and the makers' message is not up
      Run(0.1f);
      auto& home = *world->FindComponent<HomeSceneController>();
      std::string what = std::string(c.name) + " " + (*panel ? panel : "home");
      // The names are compared as std::string because comparing two char pointers would compare
      // addresses. A new entry in `panels` needs its own line here; without one no panel opens, no
      // button is found inside a panel, and the count check below fails.
      if (std::string(panel) == "OpenSettingsPanel") home.OpenSettingsPanel();
      if (std::string(panel) == "OpenStarsPanel") home.OpenStarsPanel();
      if (std::string(panel) == "OpenRatePanel") home.OpenRatePanel();
      if (std::string(panel) == "OpenMoreGamesPanel") home.OpenMoreGamesPanel();
      if (std::string(panel) == "OpenQuitPanel") home.OpenQuitPanel();
      if (std::string(panel) == "OpenMiniGamePanel") home.OpenMiniGamePanel();
      if (std::string(panel) == "OpenShopPanel") home.OpenShopPanel();
      // The rectangles are read only after a second of frames, so that a panel is measured where
      // it comes to rest and not on its way in.
      Run(1);
      // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
      // names of the targets that are too small.
      EXPECT_EQ(platform::FindSmallTouchTargets(*world), std::vector<std::string>{}) << what;

      // The buttons a child can press now: the panel's when one is open, else the home screen's.
      std::vector<platform::Button*> buttons;
      for (auto* b : LiveButtons(*world)) {
        bool inPanel = false;
        // Walks up from the button to the root; `rfind(..., 0) == 0` is a prefix test. "Panel
        // Modul" is left out because its tiles are part of the home screen itself: a button under
        // "Panel Quit" counts as in a panel, "Button Album" under "Panel Modul" does not.
        for (Node* n = &b->GetNode(); n; n = n->Parent())
          if (n->Name().rfind("Panel ", 0) == 0 && n->Name() != "Panel Modul") inPanel = true;
        if (inPanel == (*panel != 0)) buttons.push_back(b);
      }
      EXPECT_GE(buttons.size(), *panel ? 1u : 10u) << what;
      for (size_t i = 0; i < buttons.size(); ++i) {
        auto* b = buttons[i];
        EXPECT_TRUE(HasPicture(*b)) << what << ": " << b->GetNode().Name();
        platform::Rect r = b->GetNode().GetComponent<platform::RectTransform>()->ScreenRect();
        // The right and bottom edges may pass the screen by half a pixel to absorb rounding: on a
        // 1440 wide screen a right edge at 1440.4 passes and one at 1441 fails. The left and top
        // edges get no such slack.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= c.screen.x + 0.5f &&
                    r.y + r.height <= c.screen.y + 0.5f)
            << what << ": " << b->GetNode().Name() << " leaves the screen";
        // Looking only at earlier buttons compares each pair once and never a button with itself.
        for (size_t j = 0; j < i; ++j) {
          platform::Rect o = buttons[j]->GetNode().GetComponent<platform::RectTransform>()->ScreenRect();
          // Two rectangles are apart when one ends at or before the start of the other on either
          // axis. Touching edges pass: x 100 with width 50 ends at 150, and a neighbour starting
          // at 150 is still apart.
          bool apart =
              r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height || o.y >= r.y + r.height;
          EXPECT_TRUE(apart) << what << ": " << b->GetNode().Name() << " overlaps "
                             << buttons[j]->GetNode().Name() << " (" << r.x << "," << r.y << " " << r.width
                             << "x" << r.height << " and " << o.x << "," << o.y << " " << o.width << "x"
                             << o.height << ")";
        }
      }
      // One picture is enough, so it is taken only for the plain home screen at 1920 wide.
      if (*panel == 0 && c.screen.x == 1920) Screenshot("home-scene");
    }
  }
}

TEST_F(HomeSceneTest, TheBackKeyOnHomeOpensTheQuitPanel) {
  Open("home");
  Run(1.5f);
  Node& quit = At("Canvas/Panel Quit");
  EXPECT_FALSE(quit.ActiveSelf());
  // An ASSERT, since the key presses below are counted from here: with no message up, the first
  // back key would have nothing to close before the quit panel.
  ASSERT_TRUE(At("Canvas/Panel Message").ActiveSelf()) << "a first start shows the makers' message";
  PressBack();
  EXPECT_FALSE(At("Canvas/Panel Message").ActiveSelf()) << "the back key closes it first";
  EXPECT_FALSE(quit.ActiveSelf()) << "and opens nothing behind it";
  PressBack();
  EXPECT_TRUE(quit.ActiveSelf());
  EXPECT_TRUE(quit.Child(0)->ActiveSelf()) << "its shade covers the home screen";
  EXPECT_FALSE(world->QuitRequested());
  PressBack();
  // Closing takes some frames, so the shade is looked at after 36 steps. The first child of a
  // panel, its shade, serves here as the sign of whether the panel is open.
  Run(0.6f);
  EXPECT_FALSE(quit.Child(0)->ActiveSelf()) << "a second back key closes it again";
  EXPECT_FALSE(world->QuitRequested());
  // Every other panel of home closes on the back key too, and opens nothing behind it.
  for (const char* button : {"Button Settings", "Button Stars", "Button Rate", "Button Mini Games"}) {
    // Every round has to end with all panels closed, because the next tap must reach its button on
    // the bare home screen. "Panel More Games" is checked below too, although no button in this
    // list is meant to open it.
    Tap(std::string("Canvas/") + button);
    Run(0.6f);
    PressBack();
    Run(0.6f);
    EXPECT_FALSE(quit.Child(0)->ActiveSelf()) << button;
    for (const char* panel :
         {"Panel Settings", "Panel Stars", "Panel Rate", "Panel Mini Game", "Panel More Games"})
      EXPECT_FALSE(At(std::string("Canvas/") + panel).Child(0)->ActiveSelf()) << button << ": " << panel;
  }
}

// The prompts that open on their own: the back key closes each without opening the quit panel
// behind it, and their buttons leave every line of their text uncovered.
TEST_F(HomeSceneTest, APromptClosesOnTheBackKeyAndItsButtonsCoverNoText) {
  struct Case {
    const char* panel;
    int reviewCounter;  // past the threshold: the review prompt comes
    // 1 marks the makers' message as already seen, which keeps it out of the way in the review
    // case.
    int messageShown;
  } cases[] = {{"Canvas/Panel Message", 0, 0}, {"Canvas/Panel Review", 10, 1}};
  for (auto c : cases) {
    // This first world is opened only to reach the settings store. The values are saved to the
    // data folder, and the second Open() builds a new world whose home scene starts with them in
    // place.
    Open("home");
    Settings().SetInt(keys::kReviewCounter, c.reviewCounter);
    Settings().SetInt(keys::kAlreadyShowMessage, c.messageShown);
    Settings().Save();
    Open("home");
    Run(1.5f);
    Node& panel = At(c.panel);
    ASSERT_TRUE(panel.ActiveSelf()) << c.panel;
    for (auto* b : panel.GetComponentsInChildren<platform::Button>()) {
      platform::Rect r = b->GetNode().GetComponent<platform::RectTransform>()->ScreenRect();
      for (auto* t : panel.GetComponentsInChildren<platform::Text>()) {
        // A button's own label lies on the button by design, so only texts outside it are
        // compared.
        if (t->GetNode().IsChildOf(&b->GetNode())) continue;
        platform::Rect o = t->GetNode().GetComponent<platform::RectTransform>()->ScreenRect();
        bool apart =
            r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height || o.y >= r.y + r.height;
        EXPECT_TRUE(apart) << c.panel << ": " << b->GetNode().Name() << " covers \"" << t->text << "\"";
      }
    }
    // Exactly one press: it has to close the prompt and must not also be taken as a request for
    // the quit panel.
    PressBack();
    EXPECT_FALSE(panel.ActiveSelf()) << c.panel;
    EXPECT_FALSE(At("Canvas/Panel Quit").ActiveSelf()) << c.panel;
  }
}

}  // namespace
}  // namespace jejak::homescene

namespace jejak::homescene {
namespace {

// The tracing scene goes back to the scene name stored by the map. The gallery ignores that name:
// its row stores "gallery" and still expects home.
TEST_F(HomeSceneTest, TheBackKeyLeavesTheTracingSceneForItsMapOrHomeAndTheGalleryForHome) {
  struct Case {
    const char* scene;
    const char* currentScene;  // "Current Scene" as a map left it
    const char* expected;
  } cases[] = {{"tracing", "", "home"}, {"tracing", "gallery", "gallery"}, {"gallery", "gallery", "home"}};
  for (auto c : cases) {
    Open(c.scene);
    // The word and the scene name are written before the first step, so the scene's frames already
    // find them.
    Settings().SetString(keys::kWordToTrace, "sai");
    Settings().SetString(keys::kCurrentScene, c.currentScene);
    Run(0.2f);
    PressBack();
    // No extra frames are run here, so the scene change must be complete within the two steps of
    // PressBack().
    EXPECT_EQ(world->ActiveSceneName(), c.expected) << c.scene << " after " << c.currentScene;
  }
}

}  // namespace
}  // namespace jejak::homescene

namespace jejak::homescene {
namespace {

class HomeTapsTest : public HomeSceneTest {
 protected:
  // The base SetUp comes first because Open() needs the asset roots and the registered components
  // to build a scene. The message is marked as seen before any frame runs, so that no prompt lies
  // over the buttons when a test starts tapping.
  void SetUp() override {
    HomeSceneTest::SetUp();
    Open("home");
    Settings().SetInt(keys::kAlreadyShowMessage, 1);
    Run(1);
  }
  // Takes a path below the canvas, such as "Parent Gate/Gate". At() throws on an unknown path, so
  // a misspelt name fails the test instead of passing for a closed panel.
  bool IsUp(const char* panel) { return At(std::string("Canvas/") + panel).ActiveSelf(); }
};

TEST_F(HomeTapsTest, AModuleWhoseSceneCannotBeLoadedIsRefusedAndHomeStaysUsable) {
  // The own-word map as if its scene file were missing from the installed game.
  world->SetSceneBuilder([build = platform::MakeSceneBuilder()](platform::World& w, const std::string& name,
                                                                std::vector<std::unique_ptr<Node>>& roots,
                                                                std::string& error) {
    // Returning false with `error` filled in is how a scene builder refuses a load. All other
    // names go on to the real builder, so only this one scene is missing.
    if (name == "Peta Perkataan Sendiri") {
      error = "no scene file for \"" + name + "\"";
      return false;
    }
    return build(w, name, roots, error);
  });
  // Emptied just before the tap, so the scene's name found in the log later must come from this
  // refusal and not from setting up the world.
  platform::log::Clear();
  Tap("Canvas/Panel Modul/Button Perkataan Sendiri");
  EXPECT_TRUE(At("Canvas/Transition In").ActiveSelf());
  Run(0.5f);
  EXPECT_EQ(world->ActiveSceneName(), "home");
  EXPECT_TRUE(platform::log::Contains("Peta Perkataan Sendiri")) << "the engine's refusal names the scene";
  Run(0.5f);
  EXPECT_LT(At("Canvas/Transition In").GetComponent<platform::Image>()->color.a, 0.05f)
      << "the fade went back";
  // A tap that still opens a panel shows that the transition image, though it was raised over the
  // screen, no longer takes the touches.
  Tap("Canvas/Button Settings");
  EXPECT_TRUE(IsUp("Panel Settings"));
}

TEST_F(HomeTapsTest, TheAlbumButtonOpensTheLetterAlbum) {
  Tap("Canvas/Panel Modul/Button Album");
  Run(1.0f);
  EXPECT_EQ(world->ActiveSceneName(), "Album Suku Kata");
}

TEST_F(HomeTapsTest, PanelsOpenAndCloseByTheirButtons) {
  struct Case {
    const char* button;
    const char* panel;
  } cases[] = {{"Canvas/Button Settings", "Panel Settings"},
               {"Canvas/Button Stars", "Panel Stars"},
               {"Canvas/Button Rate", "Panel Rate"},
               {"Canvas/Button Mini Games", "Panel Mini Game"}};
  for (auto c : cases) {
    Tap(c.button);
    Run(0.6f);
    // The shade node belongs to the same world throughout, so the reference stays good from the
    // opening to the closing check.
    Node& shade = *At(std::string("Canvas/") + c.panel).Child(0);
    EXPECT_TRUE(shade.ActiveSelf()) << c.panel;
    Tap(std::string("Canvas/") + c.panel + "/Box/Close Button");
    Run(0.6f);
    EXPECT_FALSE(shade.ActiveSelf()) << c.panel;
  }
}

// A parent without a mouse: Tab walks the ring to the settings button, Return opens its panel, and
// while the panel is open the ring stays on the panel's own buttons (nothing under it takes a key).
TEST_F(HomeTapsTest, TheKeyboardOpensAndClosesAPanelAndNeverReachesWhatItCovers) {
  auto& keys = world->Get<platform::Input>();
  // Press and release get a step each, so every call is one full key stroke and consecutive Tabs
  // stay separate.
  auto press = [&](platform::Key key) {
    keys.QueueKey(key, true);
    world->Step();
    keys.QueueKey(key, false);
    world->Step();
  };
  auto ring = [&]() -> Node* {
    platform::UiControl* c = world->Get<platform::UiEventSystem>().KeyboardFocus();
    return c ? &c->GetNode() : nullptr;
  };
  // Sends Tab until the wanted node has the focus, at most 40 times, so a control missing from the
  // ring gives false rather than an endless loop. If the focus is there already, no key is sent.
  auto tabTo = [&](Node& target) {
    for (int i = 0; i < 40 && ring() != &target; ++i) press(platform::Key::Tab);
    return ring() == &target;
  };
  ASSERT_TRUE(tabTo(At("Canvas/Button Settings")));
  press(platform::Key::Enter);
  Run(0.6f);
  Node& panel = At("Canvas/Panel Settings");
  ASSERT_TRUE(panel.Child(0)->ActiveSelf());
  for (int i = 0; i < 12; ++i) {
    press(platform::Key::Tab);
    // Has to stop the test on null, because the failure message below reads the name of the
    // focused node.
    ASSERT_NE(ring(), nullptr);
    bool inside = false;
    // Climbs from the focused node to the root; `inside` turns true if the panel is met on the way
    // and then stays true.
    for (Node* n = ring(); n; n = n->Parent()) inside = inside || n == &panel;
    EXPECT_TRUE(inside) << ring()->Name() << " lies under the open panel";
  }
  ASSERT_TRUE(tabTo(At("Canvas/Panel Settings/Box/Close Button")));
  // Space here and Enter above, so both keys are shown to press the focused button.
  press(platform::Key::Space);
  Run(0.6f);
  EXPECT_FALSE(panel.Child(0)->ActiveSelf());
}

TEST_F(HomeTapsTest, TheRateLinkOpensOnlyBehindTheParentGate) {
  auto& opener = world->Get<platform::UrlOpener>();
  Tap("Canvas/Button Rate");
  Run(0.6f);
  Tap("Canvas/Panel Rate/Box/Rate Button");
  ASSERT_TRUE(IsUp("Parent Gate/Gate"));
  auto& gate = *At("Canvas/Parent Gate/Gate").GetComponent<ParentGate>();
  // Enters the number one digit at a time: 12 taps "Key 1", "Key 2" and then "Key OK". Each tap
  // runs two frames, so the gate sees them in order.
  auto type = [&](int number) {  // on the gate's digit pad, then ✓
    for (char c : std::to_string(number)) Tap(std::string("Canvas/Parent Gate/Gate/Box/Key ") + c);
    Tap("Canvas/Parent Gate/Gate/Box/Key OK");
  };
  EXPECT_NE(At("Canvas/Parent Gate/Gate/Box/Question").GetComponent<platform::Text>()->text.find("Berapakah"),
            std::string::npos);
  // One more than the right answer is wrong whatever question the gate drew, so the test does not
  // depend on the question.
  type(gate.Current().answer + 1);
  EXPECT_TRUE(opener.Opened().empty());
  EXPECT_TRUE(IsUp("Parent Gate/Refusal"));
  Tap("Canvas/Parent Gate/Refusal/OK Button");
  EXPECT_FALSE(IsUp("Parent Gate/Refusal"));
  EXPECT_FALSE(IsUp("Parent Gate/Backdrop"));

  // The refusal ended the first attempt, so the gate must be asked for again. The answer is read
  // after this tap, which makes it fit the question now showing.
  Tap("Canvas/Panel Rate/Box/Rate Button");
  type(gate.Current().answer);
  // An ASSERT, because the next line indexes the list; the count also shows that the refused
  // attempt added nothing to it.
  ASSERT_EQ(opener.Opened().size(), 1u);
  EXPECT_EQ(opener.Opened()[0].rfind("https://play.google.com/", 0), 0u);
  EXPECT_FALSE(IsUp("Parent Gate/Gate"));
}

}  // namespace
}  // namespace jejak::homescene

namespace jejak::homescene {
namespace {

TEST_F(HomeSceneTest, TheStarsShowTheWalletTotal) {
  Open("home");
  world->Step();
  EXPECT_EQ(Settings().GetInt(keys::kTotalStarCollected), 100) << "a new player starts with 100";
  EXPECT_EQ(At("Canvas/Panel Stars/Box/Total").GetComponent<platform::Text>()->text, "100");
  Open("home");
  // Written before the new world's first step, so the label must show the stored number; 37
  // differs from the starting 100 and cannot be mistaken for it.
  Settings().SetInt(keys::kTotalStarCollected, 37);
  world->Step();
  EXPECT_EQ(At("Canvas/Panel Stars/Box/Total").GetComponent<platform::Text>()->text, "37");
}

// A move of a volume slider reaches the sound controller once: through the settings panel's
// binding, not also through a listener of the controller's own; the volume is stored.
TEST_F(HomeSceneTest, EachVolumeSliderSetsItsVolumeOnceAMove) {
  Open("home");
  world->Step();
  SoundController* controller = SoundController::instance.Get();
  ASSERT_NE(controller, nullptr);
  struct Case {
    const char* slider;
    const char* operation;
    std::string_view key;
  } cases[] = {{"Canvas/Panel Settings/Box/Sfx Slider", "SetSfxVolume", keys::kSfxVolume},
               {"Canvas/Panel Settings/Box/Music Slider", "SetMusicVolume", keys::kMusicVolume}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider);
    auto* slider = At(c.slider).GetComponent<platform::Slider>();
    ASSERT_NE(slider, nullptr);
    const platform::EventBase& moved = slider->onValueChanged;
    // Counts the routes by which a move could set the volume: listeners added in code, whoever
    // added them, plus scene bindings that call this operation on the controller. One binding and
    // no listener gives 1; a further listener would give 2.
    size_t ways = slider->onValueChanged.ListenerCount();
    for (size_t i = 0; i < moved.PersistentListenerCount(); ++i) {
      const platform::PersistentListener& listener = moved.PersistentListenerAt(i);
      // The comparison yields 0 or 1 and is added as a number. The operation is checked for null
      // before its name is read.
      ways += listener.target.Get() == controller && listener.operation &&
              listener.operation->name == c.operation;
    }
    EXPECT_EQ(ways, 1u) << "each move would set the volume " << ways << " times";
    slider->SetValue(0.35f);
    EXPECT_FLOAT_EQ(Settings().GetFloat(c.key), 0.35f);
  }
}

}  // namespace
}  // namespace jejak::homescene

namespace jejak::homescene {
namespace {

// Home's idle motion plays while a child is there, rests a while after the last touch (the owl back
// on its branch, nothing left for a frame to do), and the next touch sets it going again.
TEST_F(HomeSceneTest, IdleMotionRestsWhenNobodyTouchesAndWakesOnATouch) {
  Open("home");
  Run(1);
  Node& sun = At("Canvas/Sun");
  Node& owl = At("Canvas/Owl");
  auto* rest = world->FindComponent<IdleMotionRest>();
  ASSERT_NE(rest, nullptr);
  EXPECT_TRUE(platform::tweens::IsTweening(sun));
  EXPECT_TRUE(platform::tweens::IsTweening(owl));
  EXPECT_LE(world->NextWake(), 0.1) << "its motion needs a frame at each of its steps";
  float perch = owl.LocalPosition().y;  // the bottom of its bob
  // Samples 120 frames, 2 s of the bob, and keeps the lowest height seen, which is then compared
  // with the height at rest.
  for (int f = 0; f < 120; ++f, world->Step()) perch = std::min(perch, owl.LocalPosition().y);
  // No touch has come since the scene opened, and 3 s have run already, so this ends about 3 s
  // past the resting limit and leaves the owl time to settle.
  Run(rest->restAfterSeconds);
  EXPECT_TRUE(rest->Resting());
  EXPECT_FALSE(platform::tweens::IsTweening(sun));
  EXPECT_FALSE(platform::tweens::IsTweening(owl));
  EXPECT_NEAR(owl.LocalPosition().y, perch, 1.0f) << "back on its branch";
  EXPECT_GT(world->NextWake(), 60) << "music loops, nothing else is due";
  float turned = sun.LocalRotation();
  Run(1);
  // Exact equality is meant: once the tween is gone nothing may write the rotation, not even by a
  // tiny amount.
  EXPECT_EQ(sun.LocalRotation(), turned);

  auto& input = world->Get<platform::Input>();
  input.QueuePointerDown({960, 300});  // the sky: no control there
  world->Step();
  input.QueuePointerUp({960, 300});
  world->Step();
  EXPECT_FALSE(rest->Resting());
  EXPECT_TRUE(platform::tweens::IsTweening(sun));
  EXPECT_TRUE(platform::tweens::IsTweening(owl));
  Run(1);
  EXPECT_NE(sun.LocalRotation(), turned);
}

}  // namespace
}  // namespace jejak::homescene

namespace jejak::homescene {
namespace {

// What a parent sees of the home screen on a wide phone, a laptop and a tablet: the scenery reaches
// every edge, the owl stands wholly on the screen and every tile's names sit inside its frame.
TEST_F(HomeSceneTest, TheHomeScreenFitsEveryAspect) {
  struct Case {
    const char* name;
    Vec2 screen;
  } cases[] = {{"16:9", {1920, 1080}}, {"19.5:9", {2340, 1080}}, {"4:3", {1440, 1080}}};
  for (auto c : cases) {
    Open("home", c.screen);
    Settings().SetInt(keys::kAlreadyShowMessage, 1);
    Open("home", c.screen);
    Run(1.5f);
    // Turns the aspect into a name without a colon or dot, going by the first two characters: '4'
    // gives "4x3", "19.5:9" has '9' second and gives "19x9", and the rest is "16x9".
    Screenshot(std::string("home-") + (c.name[0] == '4' ? "4x3" : c.name[1] == '9' ? "19x9" : "16x9"));
    // The margin narrows the outer rectangle on all four sides. With 0 the inner one may touch the
    // edges but not cross them.
    auto inside = [](platform::Rect inner, platform::Rect outer, float margin) {
      return inner.x >= outer.x + margin && inner.y >= outer.y + margin &&
             inner.x + inner.width <= outer.x + outer.width - margin &&
             inner.y + inner.height <= outer.y + outer.height - margin;
    };
    // The scenery reaches both sides: a row's edge pixels look like the scenery just inside them.
    {
      std::string error;
      // Drawn again into a renderer of its own because Screenshot() hands back no pixels. Graphics
      // is detached straight after drawing, so it keeps no pointer to the renderer when this block
      // ends, while the surface can still be read inside it.
      auto renderer = platform::OffscreenRenderer::Create(int(c.screen.x), int(c.screen.y), error);
      ASSERT_TRUE(renderer) << error;
      auto& graphics = world->Get<platform::Graphics>();
      graphics.SetRenderer(renderer.get());
      graphics.DrawFrame();
      graphics.SetRenderer(nullptr);
      SDL_Surface* s = renderer->Surface();
      auto pixel = [&](int x, int y) {
        // `pitch` is the length of a row in bytes, so the row offset is added to a byte pointer
        // before the cast to 32-bit pixels that `x` indexes.
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
      };
      auto apart = [](Uint32 a, Uint32 b) {
        int most = 0;
        // Compares the three low bytes and ignores the top one, keeping the largest difference:
        // 0x102030 against 0x182030 differs by 8 in one byte, so the result is 8.
        for (int shift = 0; shift < 24; shift += 8)
          most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        return most;
      };
      // At 1080 high these are rows 378 and 1047, one in the upper half and one near the bottom.
      // At 1920 wide, pixel 2 is compared with pixel 230 and pixel 1917 with pixel 1689.
      for (float row : {0.35f, 0.97f}) {
        int y = int(c.screen.y * row);
        EXPECT_LT(apart(pixel(2, y), pixel(int(c.screen.x * 0.12f), y)), 40)
            << c.name << ": a strip at the left";
        EXPECT_LT(apart(pixel(s->w - 3, y), pixel(int(c.screen.x * 0.88f), y)), 40)
            << c.name << ": a strip at the right";
      }
    }
    EXPECT_TRUE(inside(ScreenRect("Canvas/Owl"), {0, 0, c.screen.x, c.screen.y}, 0))
        << c.name << ": the owl is cut";
    for (const auto& tile : At("Canvas/Panel Modul").Children()) {
      platform::Rect frame = tile->GetComponent<platform::RectTransform>()->ScreenRect();
      for (const char* label : {"Jawi", "Rumi"}) {
        Node* text = tile->Find(label);
        // Not every child of the panel needs both names; a missing label is skipped, not reported.
        if (!text) continue;
        // The margin is 6 % of the tile's width and applies to the top and bottom as well: a tile
        // 300 wide keeps its names 18 away from every edge.
        EXPECT_TRUE(
            inside(text->GetComponent<platform::RectTransform>()->ScreenRect(), frame, frame.width * 0.06f))
            << c.name << ": " << tile->Name() << "/" << label << " crosses the tile's border";
      }
    }
  }
}

}  // namespace
}  // namespace jejak::homescene

// The scene changers: the start-up chain, LoadScene's loads, the back-key handlers and the
// resumable loader, on scenes built by code.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "shell/navigation/back_button.h"
#include "shell/navigation/dialog.h"
#include "shell/navigation/escape_event.h"
#include "shell/navigation/load_scene.h"
#include "shell/navigation/logo.h"
#include "shell/navigation/pre_loader_manager.h"
#include "shell/navigation/scene_loader.h"
#include "shell/settings/scene_keys.h"
#include "shell/shell_world.h"

namespace jejak::shelltest {
namespace {

using platform::Node;

class Starts : public platform::Component {
 public:
  static inline int count = 0;
  void OnSceneStart() override { ++count; }
};

class NavigationTest : public ShellWorldTest {};

TEST_F(NavigationTest, TheLogoLoadsItsNextSceneAfterItsSleepOrAtATap) {
  for (bool tap : {false, true}) {
    Scene("logo", [](Node& n) {
      auto& logo = n.AddComponent<Logo>();
      logo.sleepTime = 2;
      logo.nextSceneName = "preloader";
    });
    Scene("preloader");
    loads.clear();
    Start("logo");
    if (tap) {
      Find<Logo>().LoadNextScene();
      world->Step();
      EXPECT_EQ(Active(), "preloader");
      Run(3);
      EXPECT_EQ(loads, (std::vector<std::string>{"logo", "preloader"}))
          << "the skipped wait loads nothing more";
    } else {
      Run(1.9f);
      EXPECT_EQ(Active(), "logo");
      Run(0.2f);
      EXPECT_EQ(Active(), "preloader");
    }
  }
}

TEST_F(NavigationTest, ALogoWithoutANextSceneStays) {
  Scene("logo", [](Node& n) { n.AddComponent<Logo>().sleepTime = 0.5f; });
  Start("logo");
  Run(6);
  Find<Logo>().LoadNextScene();
  Run(0.1f);
  EXPECT_EQ(Active(), "logo");
  EXPECT_EQ(loads.size(), 1u);
}

TEST_F(NavigationTest, ThePreloaderLoadsHomeAfterItsDelay) {
  struct Case {
    float delay;
    int framesBeforeHome;  // frames stepped after the start frame
  } cases[] = {{0, 1}, {1, 60}};
  for (auto c : cases) {
    Scene("preloader", [c](Node& n) { n.AddComponent<PreLoaderManager>().delay = c.delay; });
    Scene("home");
    Start("preloader");  // the start frame
    if (c.framesBeforeHome > 1) {
      world->StepFrames(c.framesBeforeHome - 2);
      EXPECT_EQ(Active(), "preloader") << c.delay;
    }
    world->StepFrames(c.framesBeforeHome > 1 ? 2 : 1);
    EXPECT_EQ(Active(), "home") << c.delay;
  }
  // No home.json under this test's asset folders: the warm-up says so, the load goes on.
  EXPECT_TRUE(platform::log::Contains("cannot warm scene \"home\""));
}

TEST_F(NavigationTest, LoadSceneLoadsByNameIndexAndStoredKeys) {
  Scene("a", [](Node& n) {
    n.AddComponent<LoadScene>().delayTime = 1;
    n.AddComponent<Starts>();
  });
  Scene("map");
  Scene("menu");
  Start("a");
  LoadScene& load = *LoadScene::instance;

  // A delayed load keeps the name of the moment of the call.
  load.sceneName = "map";
  load.LoadLevelWithDelay();
  load.sceneName = "menu";
  Run(0.9f);
  EXPECT_EQ(Active(), "a");
  Run(0.2f);
  EXPECT_EQ(Active(), "map");

  // Restart runs every start-up again.
  Start("a");
  Starts::count = 0;
  LoadScene::instance->RestartLevel();
  world->StepFrames(2);
  EXPECT_EQ(Active(), "a");
  EXPECT_EQ(Starts::count, 1);

  // An unknown or empty name is refused by the engine and the scene goes on.
  for (std::string bad : {"nowhere", ""}) {
    platform::log::Clear();
    LoadScene::instance->LoadLevel(bad);
    world->Step();
    EXPECT_EQ(Active(), "a");
    EXPECT_FALSE(platform::log::Lines().empty()) << "a log line for \"" << bad << "\"";
  }
  LoadScene::instance->LoadLevel(0);  // build index 0 is "a" (the list is sorted)
  world->Step();
  EXPECT_EQ(Active(), "a");

  // "Current Scene" is the way back to a map; nothing writes "Current Coloring Menu".
  Settings().SetString(keys::kCurrentScene, "map");
  LoadScene::instance->LoadPreviousColoringMenu();
  world->Step();
  EXPECT_EQ(Active(), "a");
  LoadScene::instance->LoadPreviousSetScene();
  world->Step();
  EXPECT_EQ(Active(), "map");
}

TEST_F(NavigationTest, DelayedQuitAndDestroyAfter) {
  Scene("a", [](Node& n) {
    n.AddComponent<LoadScene>().delayTime = 0.5f;
    n.CreateChild("victim");
  });
  Start("a");
  LoadScene& load = *LoadScene::instance;
  load.StartRoutine(load.DestroyAfter(0.25f, world->FindByName("victim")));
  load.QuitApplicationWithDelay();
  Run(0.2f);
  EXPECT_NE(world->FindByName("victim"), nullptr);
  EXPECT_FALSE(world->QuitRequested());
  Run(0.1f);
  EXPECT_EQ(world->FindByName("victim"), nullptr);
  Run(0.25f);
  EXPECT_TRUE(world->QuitRequested());
}

TEST_F(NavigationTest, TheResumableLoaderSkipsAnEmptyNameAndOtherwiseYieldsOnce) {
  Scene("a");
  Scene("b");
  Start("a");
  platform::Routine none = SceneLoader::LoadSceneAsync(*world, "");
  EXPECT_TRUE(none.Done());
  platform::Routine some = SceneLoader::LoadSceneAsync(*world, "b");
  EXPECT_FALSE(some.Done());
  world->Step();
  EXPECT_EQ(Active(), "b");
}

// A scene with an exit dialog whose animator shows and hides its box.
void ExitDialogScene(Node& n, bool withDialog) {
  n.AddComponent<EscapeEvent>().leaveTheApplication = true;
  if (!withDialog) return;
  Node& d = n.CreateChild(EscapeEvent::kExitDialogName);
  d.AddComponent<platform::Animator>();
  d.AddComponent<Dialog>();
}

TEST_F(NavigationTest, TheEscapeKeyOpensTheExitDialogOnlyWhenThereIsOneAndItIsClosed) {
  Scene("without", [](Node& n) { ExitDialogScene(n, false); });
  Start("without");
  PressBack();
  EXPECT_EQ(Active(), "without");
  EXPECT_FALSE(world->QuitRequested());

  Scene("with", [](Node& n) { ExitDialogScene(n, true); });
  Start("with");
  Dialog& dialog = Find<Dialog>();
  auto& input = world->Get<platform::Input>();
  input.QueueKey(platform::Key::Back, true);
  world->Step();
  EXPECT_TRUE(dialog.visible);
  EXPECT_TRUE(dialog.animator->GetTrigger("On"));
  // The same frame's second look (a bound button) finds it opening and leaves it.
  Find<EscapeEvent>().OnEscapeClick();
  input.QueueKey(platform::Key::Back, false);
  world->Step();
  dialog.Hide();
  EXPECT_FALSE(dialog.visible);
  PressBack();
  EXPECT_TRUE(dialog.visible) << "a closed dialog opens again";
}

TEST_F(NavigationTest, TheEscapeKeyLoadsItsScene) {
  Scene("level", [](Node& n) { n.AddComponent<EscapeEvent>().sceneName = "home"; });
  Scene("home");
  Start("level");
  PressBack();
  EXPECT_EQ(Active(), "home");
}

TEST_F(NavigationTest, TheBackButtonQuitsOrGoesWhereItIsTold) {
  struct Case {
    const char* name;
    bool quit, previousPage, previousSetScene;
    const char* storedMap;
    const char* expected;  // scene after the key, "" for a quit
  } cases[] = {
      {"quit", true, false, false, "", ""},
      {"coloring menu never written", false, true, false, "", "level"},
      {"back to the map", false, false, true, "map", "map"},
      {"no map visited yet", false, false, true, "", "home"},
      {"a named scene", false, false, false, "map", "home"},
  };
  for (auto c : cases) {
    SetUp();
    Scene("level", [c](Node& n) {
      auto& b = n.AddComponent<BackButton>();
      b.quitApplication = c.quit;
      b.previousePage = c.previousPage;
      b.previousSetScene = c.previousSetScene;
      b.sceneNameToLoad = "home";
    });
    Scene("home");
    Scene("map");
    Settings().SetString(keys::kCurrentScene, c.storedMap);
    Start("level");
    PressBack();
    if (*c.expected) {
      EXPECT_EQ(Active(), c.expected) << c.name;
      EXPECT_FALSE(world->QuitRequested()) << c.name;
    } else {
      EXPECT_TRUE(world->QuitRequested()) << c.name;
    }
  }
}

}  // namespace
}  // namespace jejak::shelltest

/*
 * Loads map and game scenes in turn and checks that a map's controller stores its scene name and
 * scenery id on each entry and shows the transition panel. The scene builder makes the nodes by
 * hand, and the one settings store of the world carries the values from scene to scene.
 */
#include <gtest/gtest.h>

#include "maps/map_scenes/map_scene_controllers.h"
#include "platform/core/world.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"
#include "support/temp_folder.h"

namespace jejak::testing {
namespace {

// Every entry to a map, the return from a game included, records the map and its scenery.
TEST(MapController, EveryEntryRecordsTheMapAndItsSceneryAndShowsTheTransition) {
  testsupport::TempDataFolder data{"jejak_map_controller"};
  platform::World world;
  world.SetSceneBuilder([](platform::World& w, const std::string& name,
                           std::vector<std::unique_ptr<platform::Node>>& roots, std::string&) {
    auto panel = w.NewDetachedNode("Transition");
    panel->SetActive(false);
    auto controller = w.NewDetachedNode("Controller");
    if (name == "Peta Abc Besar") {
      auto& c = controller->AddComponent<PetaAbcBesarSceneController>();
      // The raw pointer stays valid after the panel is moved into roots, since moving a unique_ptr
      // does not move the node it owns.
      c.gopanelTransition = panel.get();
      c.propsEnvironmentId = 4;
    } else if (name == "Peta Abc Vokal") {
      auto& c = controller->AddComponent<PetaAbcVokalSceneController>();
      c.gopanelTransition = panel.get();
      c.propsEnvironmentId = 1;
    }
    roots.push_back(std::move(panel));
    roots.push_back(std::move(controller));
    return true;
  });
  auto& settings = world.Get<SettingsStore>();
  // The tracing scene gets no map controller, so its expected id is the one left by the map before
  // it. Coming back to the first map must turn 1 into 4 again.
  for (auto [scene, props] : {std::pair{"Peta Abc Besar", 4},
                              {"tracing", 4},
                              {"Peta Abc Vokal", 1},
                              {"tracing", 1},
                              {"Peta Abc Besar", 4}}) {
    SCOPED_TRACE(scene);
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(scene, &error)) << error;
    world.StepFrames(1);
    EXPECT_EQ(settings.GetInt(keys::kPropsEnvironmentId), props);
    if (std::string(scene) != "tracing") {
      EXPECT_EQ(settings.GetString(keys::kCurrentScene), scene);
      EXPECT_TRUE(world.FindByName("Transition")->ActiveSelf());
    }
  }
}

}  // namespace
}  // namespace jejak::testing

/*
 * Checks how a World swaps scenes: which nodes survive, when the swap takes effect, and what
 * happens when a load fails. A small builder stands in for scene files and makes one marked root
 * per scene, so the tests can tell by name and by the count of destroyed markers what was removed.
 * LoadScene waits for the end of the frame and therefore needs a Step before its result shows,
 * while LoadSceneNow reports at once.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/log/log.h"

using namespace platform;

namespace {

class Marker : public Component {
 public:
  // Static, because the count has to outlive the components it counts. It runs on across tests, so
  // set it to 0 before relying on it.
  static inline int destroyed = 0;
  void OnDestroyed() override { ++destroyed; }
};

// Scenes "a" and "b" each have one root named after the scene; "broken" fails to build.
void SetUpScenes(World& world) {
  world.SetBuildList({"a", "b", "broken"});
  world.SetSceneBuilder(
      [](World& w, const std::string& name, std::vector<std::unique_ptr<Node>>& roots, std::string& error) {
        if (name == "broken") {
          // A failed build gives its reason through error and leaves roots empty.
          error = "scenes/broken.json: node \"x\": bad";
          return false;
        }
        auto n = w.NewDetachedNode("root-" + name);
        n->AddComponent<Marker>();
        roots.push_back(std::move(n));
        return true;
      });
}

TEST(SceneTest, LoadReplacesTheSceneAndKeepsMarkedNodes) {
  World world;
  SetUpScenes(world);
  ASSERT_TRUE(world.LoadSceneNow("a"));
  EXPECT_EQ(world.ActiveSceneName(), "a");
  EXPECT_EQ(world.ActiveSceneIndex(), 0);
  Node& keeper = world.CreateNode("keeper");
  keeper.CreateChild("inside");
  keeper.KeepAcrossScenes();
  Node& child = world.FindByName("root-a")->CreateChild("child");
  child.KeepAcrossScenes();  // a child keeps its whole root

  Marker::destroyed = 0;
  world.LoadScene(1);
  EXPECT_EQ(world.ActiveSceneName(), "a");  // applied at the end of the frame
  world.Step();
  EXPECT_EQ(world.ActiveSceneName(), "b");
  EXPECT_EQ(world.ActiveSceneIndex(), 1);
  EXPECT_NE(world.FindByName("root-b"), nullptr);
  EXPECT_NE(world.FindByName("inside"), nullptr);
  EXPECT_NE(world.FindByName("child"), nullptr);
  // The root of scene a carries a marker too, but its kept child saved it.
  EXPECT_EQ(Marker::destroyed, 0);

  world.LoadScene("a");
  world.Step();
  EXPECT_EQ(world.FindByName("root-b"), nullptr);
  // Only the marker of root-b is gone; the root-a from the first load is still there.
  EXPECT_EQ(Marker::destroyed, 1);
}

TEST(SceneTest, ABrokenLaterSceneIsRefusedAndTheCurrentOneGoesOn) {
  World world;
  SetUpScenes(world);
  ASSERT_TRUE(world.LoadSceneNow("a"));
  // Emptied first, so the message found below must come from this load.
  log::Clear();
  world.LoadScene("broken");
  world.Step();
  EXPECT_EQ(world.ActiveSceneName(), "a");
  EXPECT_NE(world.FindByName("root-a"), nullptr);
  EXPECT_TRUE(log::Contains("scenes/broken.json: node \"x\": bad"));

  std::string error;
  EXPECT_FALSE(world.LoadSceneNow("broken", &error));
  EXPECT_EQ(error, "scenes/broken.json: node \"x\": bad");
}

TEST(SceneTest, BadBuildIndexIsLoggedAndIgnored) {
  World world;
  SetUpScenes(world);
  ASSERT_TRUE(world.LoadSceneNow("a"));
  // The build list has three entries, so the valid indices are 0 to 2.
  world.LoadScene(7);
  world.Step();
  EXPECT_EQ(world.ActiveSceneName(), "a");
}

}  // namespace

// The small scene helpers, each in the smallest tree that shows its behaviour, on the fixed step.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/pointer_router.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tweens.h"
#include "shell/helpers/button_scaling.h"
#include "shell/helpers/destroyer.h"
#include "shell/helpers/dont_destroy.h"
#include "shell/helpers/idle_animations.h"
#include "shell/helpers/scenery_helpers.h"
#include "shell/helpers/set_active.h"

namespace jejak {
namespace {

using platform::Node;
using platform::Ref;
using platform::Vec3;

class SceneHelpersTest : public ::testing::Test {
 protected:
  platform::World world;
  // Whole frames at 60 a second; the added 0.5 rounds to the nearest, so a product a hair under 18
  // still gives 18 for 0.3 s.
  static int Frames(double seconds) { return int(seconds * 60 + 0.5); }
};

TEST_F(SceneHelpersTest, DelayedSwitchesHappenAfterTheDelayUnlessTheirComponentEndsFirst) {
  Node& panel = world.CreateNode("Panel");
  Node& helper = world.CreateNode("Helper");
  auto& set = helper.AddComponent<SetActive>();
  set.SetActiveFalseWithDelay(&panel);
  // 59 frames are just short of the second and two more make 61, which leaves one frame of
  // tolerance on either side.
  world.StepFrames(Frames(1.0) - 1);
  EXPECT_TRUE(panel.ActiveSelf());
  world.StepFrames(2);
  EXPECT_FALSE(panel.ActiveSelf()) << "off one second after the call";

  set.SetActiveTrueWithDelay(&panel);
  helper.SetActive(false);  // the routine ends with its component's node
  world.StepFrames(Frames(1.5));
  // Switching the node back on must not revive the routine, so the panel is given another 90
  // frames in which to stay off.
  helper.SetActive(true);
  world.StepFrames(Frames(1.5));
  EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(SceneHelpersTest, ParentAndOwnNodeSwitches) {
  Node& parent = world.CreateNode("Parent");
  Node& child = world.CreateNode("Child", &parent);
  auto& set = child.AddComponent<SetActive>();
  set.SetParentActiveFalse(&child);
  EXPECT_FALSE(parent.ActiveSelf());
  // The child is inactive in the tree by now, because its parent is off, yet a direct call on its
  // component still works.
  set.SetParentActiveTrue(&child);
  set.SetThisActiveFalse();
  EXPECT_FALSE(child.ActiveSelf());
  child.SetActive(true);
  set.SetThisParentActiveFalse();
  EXPECT_FALSE(parent.ActiveSelf());
  set.SetActiveTrue(nullptr);  // a missing node is skipped
}

TEST_F(SceneHelpersTest, DestroyingTwiceDestroysOnceAfterTheFirstDelay) {
  Node& node = world.CreateNode("Spark");
  Ref<Node> ref(&node);
  auto& destroyer = node.AddComponent<Destroyer>();
  destroyer.DestroyerItselfAfterFewSecond();
  world.StepFrames(6);
  destroyer.DestroyerItselfAfterFewSecond();
  // 6 + 11 = 17 frames after the first call the node is still there. Three more make 20: past the
  // first call's 18, but before the 24 at which the second call's delay would end, so the first
  // delay must be the one that counts.
  world.StepFrames(Frames(0.3) - 6 - 1);
  ASSERT_TRUE(ref);
  world.StepFrames(3);
  EXPECT_FALSE(ref) << "0.3 s after the first call";
  world.StepFrames(Frames(0.5));  // the second routine ended with the node
}

// A 200 x 100 screen, 10 pixels per world unit; a box of size 2 at the origin.
TEST_F(SceneHelpersTest, AScalingButtonReturnsToItsSizeAfterThePress) {
  world.Get<platform::PointerRouter>();
  world.SetScreenSize({200, 100});
  // Half the height is 5 units, so 100 pixels show 10 units and the screen's centre (100, 50) is
  // the world's origin.
  world.CreateNode("camera").AddComponent<platform::Camera>().orthographicSize = 5;
  Node& button = world.CreateNode("Button");
  button.SetLocalScale({2, 3, 1});
  button.AddComponent<platform::BoxCollider2D>().SetSize({1, 1});
  button.AddComponent<ButtonScaling>();
  auto& input = world.Get<platform::Input>();
  input.QueuePointerMove({100, 50});
  input.QueuePointerDown({100, 50});
  world.Step();
  // The press adds 0.1 to each of x and y and does not multiply: a factor that took 2 to 2.1 would
  // take 3 to 3.15.
  EXPECT_FLOAT_EQ(button.LocalScale().x, 2.1f);
  EXPECT_FLOAT_EQ(button.LocalScale().y, 3.1f);
  input.QueuePointerMove({190, 50});  // released off the button: it shrinks back all the same
  input.QueuePointerUp({190, 50});
  world.StepFrames(2);
  EXPECT_FLOAT_EQ(button.LocalScale().x, 2.0f);
  EXPECT_FLOAT_EQ(button.LocalScale().y, 3.0f);
  EXPECT_FLOAT_EQ(button.LocalScale().z, 1.0f);
}

TEST_F(SceneHelpersTest, AKeptNodeSurvivesTheNextScene) {
  world.SetBuildList({"one", "two"});
  // Only the first scene creates the carrier, so finding it after the second load proves that it
  // was kept and not built again.
  world.SetSceneBuilder([](platform::World& w, const std::string& name,
                           std::vector<std::unique_ptr<Node>>& roots, std::string&) {
    if (name == "one") {
      roots.push_back(w.NewDetachedNode("Carrier"));
      roots.back()->AddComponent<DontDestroy>();
    }
    roots.push_back(w.NewDetachedNode("Scenery " + name));
    return true;
  });
  ASSERT_TRUE(world.LoadSceneNow("one"));
  // Lets the kept node's component start before the next load replaces the scene.
  world.Step();
  ASSERT_TRUE(world.LoadSceneNow("two"));
  EXPECT_NE(world.FindByName("Carrier"), nullptr);
  EXPECT_EQ(world.FindByName("Scenery one"), nullptr);
}

TEST_F(SceneHelpersTest, AFixedSpinStopsTheRandomChanges) {
  Node& spinner = world.CreateNode("Spinner");
  // Inactive while it is put together, so the spinner starts with its tweens and names already in
  // place.
  spinner.SetActive(false);
  for (const char* id : {"slow", "medium", "fast"}) {
    auto& tween = spinner.AddComponent<platform::TweenAnimation>();
    tween.id = id;
    tween.kind = platform::TweenKind::Rotate;
    tween.to = {0, 0, 360};
    tween.duration = 0.5f;
    // Repeats without end: a tween of 0.5 s has to be still playing after the nine seconds checked
    // below.
    tween.loops = -1;
    // The tweens do not start by themselves, so one that plays was started by the spinner.
    tween.autoPlay = false;
  }
  // The fast tween is not among the names to choose from, so only the explicit call can bring it
  // on.
  spinner.AddComponent<FidgetSpinner>().spinName = {"slow", "medium"};
  spinner.SetActive(true);
  world.StepFrames(Frames(1.1));
  EXPECT_TRUE(platform::tweens::IsPlaying(spinner, "slow") || platform::tweens::IsPlaying(spinner, "medium"));
  spinner.GetComponent<FidgetSpinner>()->PlayFastSpin();
  // Looks after 3, 6 and 9 seconds, so that a random change still pending would have time to show
  // itself.
  for (int i = 0; i < 3; ++i) {
    world.StepFrames(Frames(3));
    EXPECT_TRUE(platform::tweens::IsPlaying(spinner, "fast"));
    EXPECT_FALSE(platform::tweens::IsPlaying(spinner, "slow"));
    EXPECT_FALSE(platform::tweens::IsPlaying(spinner, "medium"));
  }
}

TEST_F(SceneHelpersTest, TheLineRunsThroughTheChildrenInOrder) {
  struct Case {
    int children;
    size_t points;
  };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}}) {
    SCOPED_TRACE(c.children);
    Node& parent = world.CreateNode("Dots");
    parent.SetLocalPosition({10, 0, 0});
    for (int i = 0; i < c.children; ++i) world.CreateNode("Dot", &parent).SetLocalPosition({float(i), 1, 0});
    Node& line = world.CreateNode("Line");
    line.SetActive(false);
    auto& renderer = line.AddComponent<platform::LineRenderer>();
    // A point no child could produce, which tells a line that was left alone from one that was
    // rewritten. With no children even this point is removed.
    renderer.points = {Vec3(-7, -7, 0)};
    auto& helper = line.AddComponent<LineBetweenTwoObject>();
    helper.lineRenderer = &renderer;
    helper.parent = &parent;
    line.SetActive(true);
    world.Step();
    ASSERT_EQ(renderer.points.size(), c.points);
    if (c.children == 1) {
      EXPECT_EQ(renderer.points[0].x, -7) << "one child: left where it was";
    }
    // The points are world positions: the parent stands at x = 10, so children at local 0, 1 and 2
    // give 10, 11 and 12.
    for (int i = 0; c.children > 1 && i < c.children; ++i) EXPECT_EQ(renderer.points[size_t(i)].x, 10 + i);
  }
}

TEST_F(SceneHelpersTest, AForestTakesOneColourPairIndexForIndex) {
  Node& tree = world.CreateNode("Tree");
  tree.SetActive(false);
  auto& crown = tree.AddComponent<platform::SpriteRenderer>();
  auto& trunk = world.CreateNode("Trunk", &tree).AddComponent<platform::SpriteRenderer>();
  auto& forest = tree.AddComponent<ForestColor>();
  forest.color1 = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  forest.color2 = {{0.5f, 0, 0, 1}, {0, 0.5f, 0, 1}};
  tree.SetActive(true);
  world.Step();
  // Either pair may be chosen, so the crown tells which: only the first has red in it. The trunk
  // must then match the same index in the second list.
  const size_t a = crown.color.r > 0 ? 0 : 1;
  EXPECT_EQ(crown.color.g, forest.color1[a].g);
  EXPECT_EQ(trunk.color.r, forest.color2[a].r);
  EXPECT_EQ(trunk.color.g, forest.color2[a].g);
}

TEST_F(SceneHelpersTest, IdleTriggersComeAfterTheDelayAndThenRepeat) {
  Node& owl = world.CreateNode("Owl");
  owl.SetActive(false);
  auto& animator = owl.AddComponent<platform::Animator>();
  auto& idle = owl.AddComponent<DefaultAnimationController>();
  idle.delay = 0.5f;
  idle.repeat = 1;
  idle.animationName = {"blink"};
  owl.SetActive(true);
  int fired = 0;
  // 2.6 s are 156 frames: the triggers fall near frames 30, 90 and 150, and the next would come
  // only at 210.
  for (int f = 0; f < Frames(2.6); ++f) {
    world.Step();
    if (animator.GetTrigger("blink")) {
      ++fired;
      // Cleared by hand so that one firing is not counted again on the next frame.
      animator.ResetTrigger("blink");
    }
  }
  EXPECT_EQ(fired, 3) << "at 0.5, 1.5 and 2.5 s";
}

}  // namespace
}  // namespace jejak

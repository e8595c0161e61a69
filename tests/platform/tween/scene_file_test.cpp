/*
 * Builds a world from scene JSON and drives it, checking that names in the text become enum
 * values, node links and tweens that play. One registry serves both component families. The loaded
 * root is attached to the world, which is stepped before the animator's parameters are set to stop
 * one tween and start another.
 */
#include <gtest/gtest.h>

#include "platform/anim/anim_registration.h"
#include "platform/anim/animator.h"
#include "platform/assets/json.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/world.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tween_registration.h"

using namespace platform;

namespace {

// Content writes tweens and animator rules by their names; this is the form a scene uses.
const char* kScene = R"({
  "nodes": [{
    "name": "NextButton",
    "components": [
      {"type": "TweenAnimation", "id": "pulse", "kind": "Scale", "from": [1, 1, 1], "to": [1.2, 1.2, 1],
       "duration": 0.4, "ease": "InOutSine", "loops": -1, "loopType": "Yoyo", "autoPlay": true},
      {"type": "Animator", "rules": [
        {"parameter": "Select", "kind": "Bool", "value": false, "rewind": "pulse"},
        {"parameter": "alif", "kind": "Trigger", "activate": ["NextButton/Hand"], "target": "Hand", "start": "hand"}
      ]}
    ],
    "children": [{
      "name": "Hand", "active": false,
      "components": [{"type": "TweenAnimation", "id": "hand", "kind": "LocalMove", "to": [2, 0], "ease": "OutBack"}]
    }]
  }]
})";

TEST(TweenSceneFile, TweensAndAnimatorRulesLoadByTheirNames) {
  ComponentRegistry registry;
  // The registry must know both component types before the build, which finds them by their "type"
  // names.
  RegisterTweenComponents(registry);
  RegisterAnimComponents(registry);
  World world;
  std::vector<std::unique_ptr<Node>> roots;
  std::string error;
  ASSERT_TRUE(BuildSceneJson(world, Json::parse(kScene), "test scene", roots, error, registry)) << error;
  Node& button = world.Attach(std::move(roots[0]));
  Node& hand = *button.Find("Hand");
  auto* pulse = button.GetComponent<TweenAnimation>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_EQ(pulse->ease, Ease::InOutSine);
  EXPECT_EQ(pulse->loopType, LoopType::Yoyo);
  auto* animator = button.GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  // An assertion that stops the test, since rules[1] is read next.
  ASSERT_EQ(animator->rules.size(), 2u);
  EXPECT_EQ(animator->rules[1].kind, AnimatorParameterKind::Trigger);
  // The path starts with the root's own name and reaches Hand although it is inactive.
  EXPECT_EQ(animator->rules[1].activate[0].Get(), &hand);

  world.StepFrames(5);
  EXPECT_TRUE(tweens::IsPlaying(button, "pulse"));  // played when the scene started
  // Select was not set earlier here, yet setting false must still fire the rule. The pulse loops
  // endlessly, so only the rewind explains its stopping.
  animator->SetBool("Select", false);
  EXPECT_FALSE(tweens::IsPlaying(button, "pulse"));
  animator->SetTrigger("alif");
  EXPECT_TRUE(hand.ActiveInHierarchy());
  EXPECT_TRUE(tweens::IsPlaying(hand, "hand"));
}

}  // namespace

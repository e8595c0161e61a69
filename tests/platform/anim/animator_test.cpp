/*
 * Sets named bools and triggers on an Animator and checks that its rules start and rewind tween
 * animations and activate nodes. The tests share a fixture with one button node carrying both the
 * Animator and a looping scale pulse, which most rules name by its id. Rules run inside the
 * SetBool or SetTrigger call, so many expectations follow it directly. Stepping the world moves
 * the tweens forward and ends the frame a trigger belongs to.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tweens.h"

using namespace platform;

namespace {

// Fills in only the condition of a rule; the caller adds what it does, such as start, rewind or
// activate. The trigger rules here leave value at its default.
AnimatorRule Rule(std::string parameter, AnimatorParameterKind kind, bool value = true) {
  AnimatorRule r;
  r.parameter = std::move(parameter);
  r.kind = kind;
  r.value = value;
  return r;
}

struct AnimatorTest : ::testing::Test {
  World world;
  Node& button = world.CreateNode("NextButton");
  Animator& animator = button.AddComponent<Animator>();
  TweenAnimation& pulse = button.AddComponent<TweenAnimation>();

  void SetUp() override {
    pulse.id = "pulse";
    pulse.kind = TweenKind::Scale;
    pulse.from = {1, 1, 1};
    pulse.to = {1.3f, 1.3f, 1};
    // Half a second keeps the pulse on its first, growing leg for the eleven frames after which
    // one test still expects the scale to rise.
    pulse.duration = 0.5f;
    pulse.loops = -1;
    pulse.loopType = LoopType::Yoyo;
  }
};

TEST_F(AnimatorTest, BoolsReadBackWhatWasSetAndTriggersAreSeparate) {
  EXPECT_FALSE(animator.GetBool("Select"));  // never set
  animator.SetBool("Select", true);
  animator.SetBool("Running", false);
  EXPECT_TRUE(animator.GetBool("Select"));
  EXPECT_FALSE(animator.GetBool("Running"));
  animator.SetTrigger("Running");
  EXPECT_FALSE(animator.GetBool("Running"));
  EXPECT_TRUE(animator.GetTrigger("Running"));
  animator.SetBool("Select", false);
  EXPECT_FALSE(animator.GetBool("Select"));
  world.Step();
  EXPECT_FALSE(animator.GetTrigger("Running"));  // consumed with its frame
}

TEST_F(AnimatorTest, ABoolTurnsAPulseOnAndOff) {
  auto on = Rule("Select", AnimatorParameterKind::Bool, true);
  on.start = "pulse";
  auto off = Rule("Select", AnimatorParameterKind::Bool, false);
  off.rewind = "pulse";
  animator.rules = {on, off};

  animator.SetBool("Select", true);
  world.StepFrames(10);
  EXPECT_TRUE(tweens::IsPlaying(button, "pulse"));
  // A copy taken mid-pulse: had the repeated SetBool restarted the tween, the scale would no
  // longer equal it.
  Vec3 scale = button.LocalScale();
  animator.SetBool("Select", true);  // already on: the pulse goes on undisturbed
  EXPECT_EQ(button.LocalScale(), scale);
  world.Step();
  EXPECT_GT(button.LocalScale().x, scale.x);

  // No step follows, so the rewind itself must both stop the pulse and put the scale back to its
  // from value.
  animator.SetBool("Select", false);
  EXPECT_FALSE(tweens::IsPlaying(button, "pulse"));
  EXPECT_EQ(button.LocalScale(), Vec3(1, 1, 1));
}

TEST_F(AnimatorTest, ATriggerRunsItsRulesOncePerFrame) {
  Node& hand = button.CreateChild("Hand");
  hand.SetActive(false);
  auto& stroke = hand.AddComponent<TweenAnimation>();
  stroke.id = "hand";
  stroke.kind = TweenKind::LocalMove;
  stroke.to = {2, 0, 0};
  stroke.duration = 1;
  auto show = Rule("alif", AnimatorParameterKind::Trigger);
  show.activate = {Ref<Node>(&hand)};
  show.target = "Hand";
  show.start = "hand";
  auto shown = Rule("Select", AnimatorParameterKind::Trigger);
  shown.start = "pulse";
  auto hide = Rule("Select", AnimatorParameterKind::Bool, false);
  hide.rewind = "pulse";
  animator.rules = {show, shown, hide};

  animator.SetTrigger("alif");
  EXPECT_TRUE(hand.ActiveSelf());
  EXPECT_TRUE(tweens::IsPlaying(hand, "hand"));
  // Hidden again by hand so that a second firing would show: only the rule could make the node
  // active.
  hand.SetActive(false);
  animator.SetTrigger("alif");  // the same frame: already fired
  EXPECT_FALSE(hand.ActiveSelf());
  world.Step();
  animator.SetTrigger("alif");
  EXPECT_TRUE(hand.ActiveSelf());

  // Fired to show, then a bool of the same name set false to hide, never set true.
  animator.SetTrigger("Select");
  world.StepFrames(10);
  EXPECT_TRUE(tweens::IsPlaying(button, "pulse"));
  // GetBool already reads false for a bool never set, yet this first set to false must still run
  // the hide rule.
  animator.SetBool("Select", false);
  EXPECT_FALSE(tweens::IsPlaying(button, "pulse"));
  EXPECT_EQ(button.LocalScale(), Vec3(1, 1, 1));

  // Parameters no rule names are fine.
  animator.SetTrigger("Completed");
  animator.SetBool("Completed", true);
  EXPECT_TRUE(animator.GetBool("Completed"));
}

}  // namespace

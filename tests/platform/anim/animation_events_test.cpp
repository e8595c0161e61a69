// Animation events and tween completion bound in a scene file: each moment is told once per
// loop, the end once per play, to the listeners of the file.
#include <gtest/gtest.h>

#include "platform/anim/anim_registration.h"
#include "platform/anim/animator.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/test_components.h"
#include "platform/log/log.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tween_registration.h"
#include "platform/tween/tweens.h"

namespace platform::test {
namespace {

using Lines = std::vector<std::string>;

class AnimationEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseFixtures({folder.path / "assets"});
    RegisterTweenComponents(ComponentRegistry::Global());
    RegisterAnimComponents(ComponentRegistry::Global());
    world.SetSceneBuilder(MakeSceneBuilder());
    Heard().clear();
    log::Clear();
  }
  void Load(const std::string& nodes) {
    folder.Write("assets/scenes/anim.json", R"({"nodes": [)" + nodes + "]}");
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("anim", &error)) << error;
  }
  /// Steps one frame at a time (1/60 s) and writes down in which frame each line was heard.
  std::vector<std::pair<int, std::string>> Run(int frames) {
    std::vector<std::pair<int, std::string>> out;
    for (int f = 1; f <= frames; ++f) {
      size_t before = Heard().size();
      world.Step();
      for (size_t i = before; i < Heard().size(); ++i) out.emplace_back(f, Heard()[i]);
    }
    return out;
  }

  TempFolder folder;
  World world;
};

TEST_F(AnimationEventsTest, MomentsOfEachLoopAndTheEndOfAPlay) {
  Load(R"(
    {"name": "R", "components": [{"type": "Receiver"}]},
    {"name": "Star", "components": [
      {"type": "TweenAnimation", "id": "spin", "kind": "Rotate", "to": [0, 0, 90], "duration": 1, "loops": 2,
       "onComplete": [{"target": "R", "operation": "TakeString", "argument": "complete"}]},
      {"type": "Animator", "events": [
        {"name": "start", "tween": "spin", "time": 0, "onEvent": [{"target": "R", "operation": "TakeString", "argument": "start"}]},
        {"name": "half", "tween": "spin", "time": 0.5, "onEvent": [{"target": "R", "operation": "TakeInt", "argument": 5}]},
        {"name": "end", "tween": "spin", "onEvent": [{"target": "R", "operation": "TakeString", "argument": "end"}]}]}]})");
  Node& star = *world.FindByName("Star");
  int callbacks = 0;
  star.GetComponent<TweenAnimation>()->Handle().OnComplete([&] { ++callbacks; });
  tweens::Restart(star, "spin");

  using Heard = std::vector<std::pair<int, std::string>>;
  // 60 frames a second: the loops begin in frames 1 and 61, end in frames 60 and 120.
  EXPECT_EQ(Run(130), (Heard{{1, "R string start"},
                             {30, "R int 5"},
                             {60, "R string start"},  // the second loop's 0 is the first's end
                             {90, "R int 5"},
                             {120, "R string complete"},
                             {120, "R string end"}}));
  EXPECT_EQ(callbacks, 1);

  // Each play tells its moments again; a rewound play tells nothing more.
  tweens::Restart(star, "spin");
  EXPECT_EQ(Run(30).size(), 2u);
  tweens::Rewind(star, "spin");
  EXPECT_EQ(Run(100), Heard{});
}

TEST_F(AnimationEventsTest, AListenerMayDestroyTheAnimatedNodeAndAMissingTweenIsNamed) {
  Load(R"(
    {"name": "R", "components": [{"type": "Receiver"}]},
    {"name": "Pop", "components": [
      {"type": "TweenAnimation", "id": "pop", "kind": "Scale", "to": [2, 2, 1], "duration": 0.5},
      {"type": "Animator", "events": [
        {"name": "gone", "tween": "pop", "time": 0.25, "onEvent": [
          {"target": "R", "operation": "DestroyNow", "argument": "Pop"},
          {"target": "R", "operation": "Ping"}]},
        {"name": "missing", "tween": "nope"}]}]})");
  EXPECT_TRUE(log::Contains("Animator on \"Pop\": no tween \"nope\" for the event \"missing\""));
  tweens::Restart(*world.FindByName("Pop"), "pop");
  Run(60);
  EXPECT_EQ(::platform::test::Heard(), (Lines{"R destroy", "R ping"}));
  EXPECT_EQ(world.FindByName("Pop"), nullptr);
}

}  // namespace
}  // namespace platform::test

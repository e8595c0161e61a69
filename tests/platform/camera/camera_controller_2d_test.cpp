#include "platform/camera/camera_controller_2d.h"

#include <gtest/gtest.h>

#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace platform {
namespace {

// 1920 x 1080 with an orthographic size of 5: 108 pixels per unit, a view 17.8 by 10 units.
struct View {
  World world;
  Node& target = world.CreateNode("MapPanTarget");
  Node& camera = world.CreateNode("Main Camera");
  CameraController2D* controller = nullptr;
  Camera* lens = nullptr;

  View() {
    camera.SetLocalPosition({0, 0, -10});
    lens = &camera.AddComponent<Camera>();
    lens->orthographicSize = 5;
    controller = &camera.AddComponent<CameraController2D>();
    controller->limitToBounds = true;
    // The view keeps inside this area: its centre x within [-2, 20], y at 0.
    controller->boundsMin = {-2 - 8.8889f, -5};
    controller->boundsMax = {20 + 8.8889f, 5};
    world.Step();
  }
  Input& In() { return world.Get<Input>(); }
  float X() const { return camera.WorldPosition().x; }
  void Pointer(Vec2 from, Vec2 to, int steps) {
    In().QueuePointerDown(from);
    world.Step();
    for (int i = 1; i <= steps; ++i) {
      In().QueuePointerMove(from + (to - from) * (float(i) / float(steps)));
      world.Step();
    }
    In().QueuePointerUp(to);
    world.Step();
  }
};

TEST(CameraController2D, GlidesToThePanTargetWithinTheBounds) {
  View v;
  EXPECT_EQ(v.controller->target.Get(), &v.target);
  v.target.SetWorldPosition({9, 4, 0});
  v.world.Step();
  float firstStep = v.X();
  EXPECT_GT(firstStep, 0);
  EXPECT_LT(firstStep, 9);  // smooth, not a jump
  v.world.StepFrames(300);
  EXPECT_NEAR(v.X(), 9, 1e-3);
  EXPECT_NEAR(v.camera.WorldPosition().y, 0, 1e-4);  // the area is exactly as high as the view
  EXPECT_EQ(v.camera.WorldPosition().z, -10);

  v.target.SetWorldPosition({50, 0, 0});
  v.world.StepFrames(300);
  EXPECT_NEAR(v.X(), 20, 1e-3);
}

TEST(CameraController2D, ADragMovesTheViewWithTheFingerAndATapDoesNot) {
  View v;
  v.Pointer({960, 540}, {965, 540}, 2);  // below the drag threshold
  EXPECT_EQ(v.X(), 0);
  EXPECT_FALSE(v.controller->LastPressWasDrag());

  v.Pointer({960, 540}, {744, 540}, 6);  // 216 px to the left: the camera goes 2 units right
  EXPECT_NEAR(v.X(), 2, 1e-3);
  EXPECT_NEAR(v.target.WorldPosition().x, 2, 1e-3);
  EXPECT_TRUE(v.controller->LastPressWasDrag());
  v.world.StepFrames(30);  // the camera stays where the finger left it
  EXPECT_NEAR(v.X(), 2, 1e-3);

  v.Pointer({960, 540}, {1900, 540}, 6);  // far right: stops at the left bound
  EXPECT_NEAR(v.X(), -2, 1e-3);
}

TEST(CameraController2D, TheWheelZoomsAboutThePointerWithinTheLimits) {
  View v;
  v.controller->minOrthographicSize = 2;
  v.target.SetWorldPosition({6, 0, 0});
  v.world.StepFrames(300);
  const Vec2 pointer{1400, 300};
  v.In().QueuePointerMove(pointer);
  v.world.Step();
  Vec3 under = v.lens->ScreenToWorld(pointer);
  v.In().QueueWheel(2);  // two notches in
  v.world.Step();
  EXPECT_NEAR(v.lens->orthographicSize, 5 * 0.88f * 0.88f, 1e-4);
  Vec3 still = v.lens->ScreenToWorld(pointer);
  EXPECT_NEAR(still.x, under.x, 1e-3);  // the point under the pointer stays there
  EXPECT_NEAR(still.y, under.y, 1e-3);
  v.world.StepFrames(60);  // and the view does not glide back: the target moved along
  EXPECT_NEAR(v.lens->ScreenToWorld(pointer).x, under.x, 1e-3);

  v.In().QueueWheel(40);
  v.world.Step();
  EXPECT_FLOAT_EQ(v.lens->orthographicSize, 2);
  v.In().QueueWheel(-40);  // out: no further than the size the scene began with
  v.world.Step();
  EXPECT_FLOAT_EQ(v.lens->orthographicSize, 5);
  EXPECT_NEAR(v.camera.WorldPosition().y, 0, 1e-4);  // fully out, the view fits the area again
}

TEST(CameraController2D, APinchZoomsAndIsNoTap) {
  View v;
  v.target.SetWorldPosition({6, 0, 0});
  v.world.StepFrames(300);
  // One finger down (the pointer), then a second; they spread from 200 to 400 pixels apart.
  v.In().QueuePointerDown({860, 540});
  v.In().QueueTouch(1, TouchPhase::Down, {860, 540});
  v.world.Step();
  v.In().QueueTouch(2, TouchPhase::Down, {1060, 540});
  v.world.Step();
  for (int i = 1; i <= 4; ++i) {
    v.In().QueueTouch(1, TouchPhase::Move, {860.0f - 25 * i, 540});
    v.In().QueueTouch(2, TouchPhase::Move, {1060.0f + 25 * i, 540});
    v.In().QueuePointerMove({860.0f - 25 * i, 540});
    v.world.Step();
  }
  EXPECT_NEAR(v.lens->orthographicSize, 2.5f, 1e-3);  // twice as far apart: twice as close
  EXPECT_TRUE(v.controller->LastPressWasDrag());
  float x = v.X();
  v.In().QueueTouch(2, TouchPhase::Up, {1160, 540});
  v.world.Step();
  v.In().QueueTouch(1, TouchPhase::Up, {760, 540});
  v.In().QueuePointerUp({760, 540});
  v.world.Step();
  EXPECT_TRUE(v.controller->LastPressWasDrag());  // the release after a pinch opens nothing
  EXPECT_NEAR(v.X(), x, 1e-3);                    // lifting the fingers does not jump the view
}

TEST(CameraController2D, MakesThePanTargetWhenTheSceneHasNone) {
  World world;
  Node& camera = world.CreateNode("Main Camera");
  camera.SetLocalPosition({3, 1, -10});
  camera.AddComponent<Camera>();
  auto& controller = camera.AddComponent<CameraController2D>();
  world.Step();
  Node* made = world.FindByName("MapPanTarget");
  ASSERT_TRUE(made);
  EXPECT_EQ(controller.target.Get(), made);
  EXPECT_EQ(made->WorldPosition(), (Vec3{3, 1, 0}));
  made->SetWorldPosition({8, 1, 0});
  world.StepFrames(300);
  EXPECT_NEAR(camera.WorldPosition().x, 8, 1e-3);
}

}  // namespace
}  // namespace platform

/*
 * Steps a world with a camera that follows a pan target and checks the smooth glide, the bounds
 * and dragging with a finger. A drag moves the camera and the target together, so the follower has
 * nothing to pull back after the release.
 */
#include "maps/level_unlock/map_camera_follower.h"

#include <gtest/gtest.h>

#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace jejak {
namespace {

using platform::Vec2;
using platform::Vec3;

// The world must stay the first member, because the two node references are initialised from it.
// The step in the constructor lets the follower find its target, which the first test checks and
// which is not assigned here.
struct MapCamera {
  platform::World world;
  platform::Node& target = world.CreateNode("MapPanTarget");
  platform::Node& camera = world.CreateNode("Main Camera");
  MapCameraFollower* follower = nullptr;

  MapCamera() {
    camera.SetLocalPosition({0, 0, -10});
    camera.AddComponent<platform::Camera>().orthographicSize = 5;  // 108 pixels per unit at 1080
    follower = &camera.AddComponent<MapCameraFollower>();
    follower->limitToBounds = true;
    follower->boundsMin = {-2, 0};
    follower->boundsMax = {20, 0};
    world.Step();
  }
  // Splits the way into equal moves with one world step after each, so the follower sees a drag
  // spread over frames. From 960 to 744 in 6 steps, a move is 36 pixels.
  void Pointer(Vec2 from, Vec2 to, int steps) {
    auto& input = world.Get<platform::Input>();
    input.QueuePointerDown(from);
    world.Step();
    for (int i = 1; i <= steps; ++i) {
      input.QueuePointerMove(from + (to - from) * (float(i) / float(steps)));
      world.Step();
    }
    input.QueuePointerUp(to);
    world.Step();
  }
};

TEST(MapCameraFollower, GlidesToThePanTargetWithinTheBounds) {
  MapCamera map;
  EXPECT_EQ(map.follower->target.Get(), &map.target);
  map.target.SetWorldPosition({9, 4, 0});
  map.world.Step();
  float firstStep = map.camera.WorldPosition().x;
  EXPECT_GT(firstStep, 0);
  EXPECT_LT(firstStep, 9);  // smooth, not a jump
  map.world.StepFrames(300);
  EXPECT_NEAR(map.camera.WorldPosition().x, 9, 1e-3);
  EXPECT_EQ(map.camera.WorldPosition().y, 0);  // held by the bounds
  EXPECT_EQ(map.camera.WorldPosition().z, -10);

  // The target lies beyond boundsMax, so the camera ends exactly at 20 and does not reach 50.
  map.target.SetWorldPosition({50, 0, 0});
  map.world.StepFrames(300);
  EXPECT_EQ(map.camera.WorldPosition().x, 20);
}

TEST(MapCameraFollower, ADragMovesTheMapWithTheFingerAndATapDoesNot) {
  MapCamera map;
  map.Pointer({960, 540}, {965, 540}, 2);  // below the drag threshold
  EXPECT_EQ(map.camera.WorldPosition().x, 0);

  map.Pointer({960, 540}, {744, 540}, 6);  // 216 px to the left: the camera goes 2 units right
  EXPECT_NEAR(map.camera.WorldPosition().x, 2, 1e-3);
  // The target has to move along. Left at 0, it would draw the camera back during the 30 frames
  // below.
  EXPECT_NEAR(map.target.WorldPosition().x, 2, 1e-3);
  map.world.StepFrames(30);  // the camera stays where the finger left it
  EXPECT_NEAR(map.camera.WorldPosition().x, 2, 1e-3);

  // 940 pixels at 108 per unit are about 8.7 units, which would take the camera from 2 to about
  // -6.7 without the bound at -2.
  map.Pointer({960, 540}, {1900, 540}, 6);  // far right: stops at the left bound
  EXPECT_EQ(map.camera.WorldPosition().x, -2);
}

}  // namespace
}  // namespace jejak

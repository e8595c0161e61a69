/*
 * Each frame moves the component between playing, settling and resting. OnSceneStart records where
 * the goStopAtStart nodes belong and starts the clock; OnFrame restarts that clock on input, and
 * once the wait runs out pauses the goStopAnywhere nodes a single time and calls Rest each frame
 * until nothing is left to stop. Input while settling or resting goes through Wake, which returns
 * to playing.
 */
#include "shell/home/idle_motion_rest.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/tween/tweens.h"

namespace jejak {
namespace {
// Close enough to its place to stop there unseen: canvas units, and degrees.
constexpr float kAtStartDistance = 0.75f;
constexpr float kAtStartDegrees = 0.75f;
}  // namespace

void IdleMotionRest::OnSceneStart() {
  // Before the first tween step: the nodes are where the scene put them.
  places_.clear();
  for (auto& node : goStopAtStart)
    if (node) places_.push_back({node, node->LocalPosition(), node->LocalEulerAngles()});
  lastTouch_ = GetWorld().GetTime().time;
}

bool IdleMotionRest::Touched() const {
  auto& input = GetWorld().Get<platform::Input>();
  if (input.PointerDown() || input.TouchCount() > 0 || input.WheelDelta() != 0) return true;
  for (int k = 0; k < int(platform::Key::Count); ++k)
    if (input.KeyDown(platform::Key(k))) return true;
  return false;
}

void IdleMotionRest::OnFrame() {
  platform::World& world = GetWorld();
  const double now = world.GetTime().time;
  if (Touched()) {
    lastTouch_ = now;
    if (settling_ || resting_) Wake();
    return;
  }
  if (resting_) return;
  if (!settling_) {
    const double restAt = lastTouch_ + restAfterSeconds;
    if (now < restAt) {
      // Passes on the time left: with the last touch at 100 and a wait of 20, a frame at 112 asks
      // for 8 seconds.
      world.WakeWithin(restAt - now);
      return;
    }
    settling_ = true;
    for (auto& node : goStopAnywhere)
      if (node) platform::tweens::Pause(*node);
  }
  Rest();
}

void IdleMotionRest::Rest() {
  bool all = true;
  for (Place& place : places_) {
    // A node that is gone is passed over without clearing `all`, so it cannot hold up the rest.
    if (place.stopped || !place.node) continue;
    platform::Node& node = *place.node;
    const bool there = platform::Distance(node.LocalPosition(), place.position) <= kAtStartDistance &&
                       platform::Distance(node.LocalEulerAngles(), place.rotation) <= kAtStartDegrees;
    // A node still tweening away from its place is looked at again next frame. One with no tween
    // would never return by itself, so it falls through and is put back directly.
    if (!there && platform::tweens::IsTweening(node)) {
      all = false;
      continue;
    }
    platform::tweens::Pause(node);
    node.SetLocalPosition(place.position);
    node.SetLocalEulerAngles(place.rotation);
    place.stopped = true;
  }
  resting_ = all;
}

void IdleMotionRest::Wake() {
  settling_ = resting_ = false;
  for (auto& node : goStopAnywhere)
    if (node) platform::tweens::Play(*node);
  // Nodes still on their way back were never paused, so only the stopped ones are played.
  for (Place& place : places_) {
    if (place.node && place.stopped) platform::tweens::Play(*place.node);
    place.stopped = false;
  }
}

}  // namespace jejak

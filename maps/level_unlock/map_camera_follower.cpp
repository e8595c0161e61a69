/*
 * Moves the map camera once a frame, either by the pointer or by gliding towards the pan target.
 * OnFrame handles the drag first and skips the glide while one runs. A drag writes the same
 * clamped centre to camera and target, so on release the glide starts with nothing left to cover.
 */
#include "maps/level_unlock/map_camera_follower.h"

#include <algorithm>
#include <cmath>

#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace jejak {

using platform::Vec2;
using platform::Vec3;

void MapCameraFollower::OnSceneStart() {
  if (!target) target = GetWorld().FindByName(LevelSelectionUnlock::kPanTargetName);
}

Vec2 MapCameraFollower::Clamp(Vec2 p) const {
  if (!limitToBounds) return p;
  // std::clamp needs low <= high, so the corners are sorted per axis and may be given in either
  // order.
  return {std::clamp(p.x, std::min(boundsMin.x, boundsMax.x), std::max(boundsMin.x, boundsMax.x)),
          std::clamp(p.y, std::min(boundsMin.y, boundsMax.y), std::max(boundsMin.y, boundsMax.y))};
}

void MapCameraFollower::Drag() {
  auto& input = GetWorld().Get<platform::Input>();
  if (input.PointerDown()) {
    pressed_ = true;
    dragging_ = lastPressDragged_ = false;
    pressPosition_ = lastPointer_ = input.PointerPosition();
    return;
  }
  if (!input.PointerHeld()) {
    pressed_ = dragging_ = false;
    return;
  }
  if (!pressed_) return;
  Vec2 pointer = input.PointerPosition();
  // lastPointer_ still holds the press position here, so the first drag step also covers the
  // pixels spent reaching the threshold.
  if (!dragging_ && (pointer - pressPosition_).Length() < dragThreshold) return;
  dragging_ = lastPressDragged_ = true;
  auto* camera = GetNode().GetComponent<platform::Camera>();
  float pixelsPerUnit = camera ? camera->PixelsPerUnit() : 1.0f;
  Vec2 moved = (pointer - lastPointer_) / pixelsPerUnit;
  lastPointer_ = pointer;
  // The map follows the finger: the camera moves the other way; screen y points down.
  Vec3 position = GetNode().WorldPosition();
  Vec2 centre = Clamp({position.x - moved.x, position.y + moved.y});
  GetNode().SetWorldPosition({centre.x, centre.y, position.z});
  if (platform::Node* t = target.Get()) t->SetWorldPosition({centre.x, centre.y, t->WorldPosition().z});
}

void MapCameraFollower::OnFrame() {
  if (dragEnabled) Drag();
  platform::Node* t = target.Get();
  if (dragging_ || !t) return;
  Vec3 position = GetNode().WorldPosition();
  Vec2 goal = Clamp(t->WorldPosition().XY());
  float dt = GetWorld().GetTime().deltaTime;
  // Exponential easing keeps the glide independent of frame rate: with smoothTime 0.25, one 0.25 s
  // frame or two of 0.125 s both cover 63% of the way.
  float step = smoothTime > 0 ? 1.0f - std::exp(-dt / smoothTime) : 1.0f;
  Vec2 next = position.XY() + (goal - position.XY()) * step;
  if ((goal - next).Length() < 1e-4f) next = goal;
  GetNode().SetWorldPosition({next.x, next.y, position.z});
}

}  // namespace jejak

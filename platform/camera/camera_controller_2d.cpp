#include "platform/camera/camera_controller_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace platform {

void CameraController2D::OnSceneStart() {
  if (Camera* camera = OwnCamera()) startSize_ = camera->orthographicSize;
  if (target) return;
  target = GetWorld().FindByName(kPanTargetName);
  if (target) return;
  // A scene without a pan target gets one, where the camera looks now.
  Node& made = GetWorld().CreateNode(std::string(kPanTargetName));
  Vec3 at = GetNode().WorldPosition();
  made.SetWorldPosition({at.x, at.y, 0});
  target = &made;
}

Camera* CameraController2D::OwnCamera() const {
  return GetNode().GetComponent<Camera>();
}

float CameraController2D::MinSize() const {
  float size = minOrthographicSize > 0 ? minOrthographicSize : startSize_ / 2;
  // Capped so that the range ZoomAt clamps to is never reversed: a start size of 10 gives 5, but
  // bounds 8 high lower both limits to 4.
  return std::min(size, MaxSize());
}

float CameraController2D::MaxSize() const {
  float size = maxOrthographicSize > 0 ? maxOrthographicSize : startSize_;
  if (limitToBounds) {
    // Never so far out that the view shows what lies beyond the area.
    Camera* camera = OwnCamera();
    float aspect = camera ? camera->Aspect() : 1.0f;
    float height = std::abs(boundsMax.y - boundsMin.y), width = std::abs(boundsMax.x - boundsMin.x);
    // The size is half the view's height: at aspect 2, an area 20 high and 30 wide cuts 12 to 10,
    // then to 7.5. A side of zero length sets no limit.
    if (height > 0) size = std::min(size, height / 2);
    if (width > 0 && aspect > 0) size = std::min(size, width / (2 * aspect));
  }
  return size;
}

Vec2 CameraController2D::Clamp(Vec2 p) const {
  if (!limitToBounds) return p;
  Camera* camera = OwnCamera();
  float halfHeight = camera ? camera->orthographicSize : 0;
  float halfWidth = camera ? camera->HalfWidth() : 0;
  auto axis = [](float v, float lo, float hi, float half) {
    if (lo > hi) std::swap(lo, hi);
    lo += half;
    hi -= half;
    // A view larger than the area turns the range over, and the middle is taken: 0..10 with half 6
    // becomes 6..4, giving 5.
    return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi);
  };
  return {axis(p.x, boundsMin.x, boundsMax.x, halfWidth), axis(p.y, boundsMin.y, boundsMax.y, halfHeight)};
}

void CameraController2D::MoveTo(Vec2 centre) {
  centre = Clamp(centre);
  Vec3 position = GetNode().WorldPosition();
  GetNode().SetWorldPosition({centre.x, centre.y, position.z});
  if (Node* t = target.Get()) t->SetWorldPosition({centre.x, centre.y, t->WorldPosition().z});
}

void CameraController2D::ZoomAt(float orthographicSize, Vec2 screen) {
  Camera* camera = OwnCamera();
  if (!camera) return;
  // Keeps the world point under `screen` in place, as far as the bounds allow: with the camera at
  // 2 and the point at 4, halving the size puts 3 there, so the camera moves to 3.
  Vec3 before = camera->ScreenToWorld(screen);
  camera->orthographicSize = std::clamp(orthographicSize, MinSize(), MaxSize());
  Vec3 after = camera->ScreenToWorld(screen);
  Vec3 position = GetNode().WorldPosition();
  MoveTo({position.x + before.x - after.x, position.y + before.y - after.y});
}

void CameraController2D::Pinch() {
  auto& input = GetWorld().Get<Input>();
  const auto& touches = input.Touches();
  if (touches.size() < 2) {
    if (pinching_) {
      pinching_ = false;
      // The finger left on the screen drags on from where it is, without a jump.
      lastPointer_ = input.PointerPosition();
    }
    return;
  }
  Vec2 a = touches[0].position, b = touches[1].position;
  float distance = (a - b).Length();
  Vec2 middle = (a + b) / 2;
  if (!pinching_) {
    pinching_ = true;
    lastPressDragged_ = true;  // a pinch is never a tap
    pinchDistance_ = distance;
    pinchMiddle_ = middle;
    return;
  }
  Camera* camera = OwnCamera();
  if (!camera) return;
  // Spreading the fingers from 100 to 200 pixels halves the size; the tests keep tiny distances
  // out of the ratio.
  if (distance > 1 && pinchDistance_ > 1)
    ZoomAt(camera->orthographicSize * pinchDistance_ / distance, pinchMiddle_);
  // The fingers' middle also drags the view.
  float ppu = camera->PixelsPerUnit();
  Vec2 moved = (middle - pinchMiddle_) / ppu;
  Vec3 position = GetNode().WorldPosition();
  MoveTo({position.x - moved.x, position.y + moved.y});
  pinchDistance_ = distance;
  pinchMiddle_ = middle;
}

void CameraController2D::Drag() {
  auto& input = GetWorld().Get<Input>();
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
  if (!pressed_ || pinching_) return;
  Vec2 pointer = input.PointerPosition();
  // Until the threshold is passed lastPointer_ is not moved on, so the first drag step makes up
  // the distance held back.
  if (!dragging_ && (pointer - pressPosition_).Length() < dragThreshold) return;
  dragging_ = lastPressDragged_ = true;
  Camera* camera = OwnCamera();
  float pixelsPerUnit = camera ? camera->PixelsPerUnit() : 1.0f;
  Vec2 moved = (pointer - lastPointer_) / pixelsPerUnit;
  lastPointer_ = pointer;
  // The world follows the finger: the camera moves the other way; screen y points down.
  Vec3 position = GetNode().WorldPosition();
  MoveTo({position.x - moved.x, position.y + moved.y});
}

void CameraController2D::OnFrame() {
  auto& input = GetWorld().Get<Input>();
  if (zoomEnabled) {
    Pinch();
    if (float notches = input.WheelDelta(); notches != 0)
      if (Camera* camera = OwnCamera())
        ZoomAt(camera->orthographicSize * std::pow(1 - wheelZoomStep, notches), input.PointerPosition());
  }
  if (dragEnabled) Drag();
  Node* t = target.Get();
  if (IsDragging() || !t) return;
  Vec3 position = GetNode().WorldPosition();
  Vec2 goal = Clamp(t->WorldPosition().XY());
  float dt = GetWorld().GetTime().deltaTime;
  float step = smoothTime > 0 ? 1.0f - std::exp(-dt / smoothTime) : 1.0f;
  Vec2 next = position.XY() + (goal - position.XY()) * step;
  // Within a quarter of a pixel of the goal is there: the glide's last stretch would otherwise
  // keep the world awake for seconds of frames that change nothing anyone can see.
  Camera* camera = OwnCamera();
  const float arrived = camera && camera->PixelsPerUnit() > 0 ? 0.25f / camera->PixelsPerUnit() : 1e-4f;
  if ((goal - next).Length() < arrived)
    next = goal;
  else
    GetWorld().WakeWithin(0);  // still gliding towards the target
  GetNode().SetWorldPosition({next.x, next.y, position.z});
}

}  // namespace platform

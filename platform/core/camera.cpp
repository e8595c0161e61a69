/*
 * Converts between screen pixels and world units with one scale, worked out afresh on each call
 * from the screen height and orthographicSize. A camera joins the world's shared list when it goes
 * live and leaves it when it stops. Main searches that list, so its answer follows the order of
 * activation.
 */
#include "platform/core/camera.h"

#include <algorithm>

#include "platform/core/world.h"

namespace platform {

Vec2 Camera::ScreenSize() const {
  return GetWorld().ScreenSize();
}

float Camera::Aspect() const {
  Vec2 s = ScreenSize();
  return s.y > 0 ? s.x / s.y : 1.0f;
}

float Camera::PixelsPerUnit() const {
  Vec2 s = ScreenSize();
  // A screen 600 pixels high at size 5 gives 600 / 10 = 60 pixels per unit.
  return orthographicSize > 0 ? s.y / (2 * orthographicSize) : 1.0f;
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
  Vec2 s = ScreenSize();
  float ppu = PixelsPerUnit();
  Vec3 c = GetNode().WorldPosition();
  return {c.x + (screen.x - s.x / 2) / ppu, c.y - (screen.y - s.y / 2) / ppu, 0};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  Vec2 s = ScreenSize();
  float ppu = PixelsPerUnit();
  Vec3 c = GetNode().WorldPosition();
  return {s.x / 2 + (world.x - c.x) * ppu, s.y / 2 - (world.y - c.y) * ppu};
}

Camera* Camera::Main(World& world) {
  CameraList* list = world.Find<CameraList>();
  if (!list) return nullptr;
  for (Camera* cam : list->live)
    if (cam->GetNode().CompareTag("MainCamera")) return cam;
  return list->live.empty() ? nullptr : list->live.front();
}

void Camera::OnActivated() {
  GetWorld().Get<CameraList>().live.push_back(this);
}

void Camera::OnDeactivated() {
  std::erase(GetWorld().Get<CameraList>().live, this);
}

}  // namespace platform

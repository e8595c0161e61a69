/*
 * Tracks press and hover for a level button and decides whether a release counts as a click. Start
 * must run before any hover, because Over and Exit set the scale from the size it recorded.
 */
#include "maps/level_buttons/level_button_pointer.h"

#include "platform/camera/camera_controller_2d.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/tween/tweens.h"

namespace jejak {

namespace {

// The press being released moved the map rather than tapped a level.
bool PressWasADrag(platform::World& world) {
  platform::Camera* camera = platform::Camera::Main(world);
  // Without a main camera, or a CameraController2D on its node, no press counts as a drag.
  if (!camera) return false;
  auto* follower = camera->GetNode().GetComponent<platform::CameraController2D>();
  return follower && follower->LastPressWasDrag();
}

}  // namespace

void LevelButtonPointer::Start(platform::Node& node) {
  scaleX = node.LocalScale().x;
  scaleY = node.LocalScale().y;
}

void LevelButtonPointer::Hovered(platform::Node& node) const {
  // The offset is added to the recorded scale, not the current one, so repeated calls do not add
  // up: 1 and 0.1 give 1.1 each time.
  node.SetLocalScale({scaleX + scaleOffsetX, scaleY + scaleOffsetY, 1});
}

void LevelButtonPointer::Over(platform::Component& button, bool pulses) {
  if (pulses) platform::tweens::PauseAll(button.GetWorld(), "in out");
  flagMouseOver = true;
  Hovered(button.GetNode());
}

void LevelButtonPointer::Exit(platform::Component& button, bool pulses) {
  if (pulses) platform::tweens::Restart(button.GetNode(), "in out");
  flagMouseOver = false;
  button.GetNode().SetLocalScale({scaleX, scaleY, 1});
}

bool LevelButtonPointer::IsClick(platform::Component& button) const {
  return flagMouseDown && flagMouseOver && !PressWasADrag(button.GetWorld());
}

bool LevelButtonPointer::Release(platform::Component& button) {
  if (IsClick(button)) return true;
  flagMouseDown = flagMouseOver = false;
  Hovered(button.GetNode());
  return false;
}

}  // namespace jejak

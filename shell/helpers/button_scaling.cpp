/*
 * Adds the offset on press and subtracts it on release, so a scale change made in between
 * survives.
 */
#include "shell/helpers/button_scaling.h"

#include "platform/core/node.h"

namespace jejak {

void ButtonScaling::OnPointerDown(const platform::PointerEvent&) {
  // A repeated down is ignored; otherwise the node would grow twice and shrink once.
  if (pressed_) return;
  pressed_ = true;
  platform::Vec3 s = GetNode().LocalScale();
  GetNode().SetLocalScale({s.x + scaleOffset, s.y + scaleOffset, s.z});
}

void ButtonScaling::OnPointerUp(const platform::PointerEvent&) {
  if (!pressed_) return;
  pressed_ = false;
  platform::Vec3 s = GetNode().LocalScale();
  GetNode().SetLocalScale({s.x - scaleOffset, s.y - scaleOffset, s.z});
}

}  // namespace jejak

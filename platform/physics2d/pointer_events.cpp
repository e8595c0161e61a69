/*
 * Turns repeated over calls into single enter and exit events by keeping one flag, and tells enter
 * before a down that arrives first.
 */
#include "platform/physics2d/pointer_events.h"

namespace platform {

void PointerEvents::OnPointerDown(const PointerEvent& e) {
  Ref<PointerEvents> self(this);
  OnPointerOver(e);
  if (self) onPointerDown.Invoke();  // an enter listener may have destroyed us
}

void PointerEvents::OnPointerOver(const PointerEvent&) {
  if (over_) return;
  over_ = true;
  onPointerEnter.Invoke();
}

void PointerEvents::OnPointerExit(const PointerEvent&) {
  if (!over_) return;
  over_ = false;
  onPointerExit.Invoke();
}

}  // namespace platform

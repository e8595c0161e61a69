#include "platform/input/pointer_events.h"

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace platform {

void PointerEvents::OnFrame() {
  if (!anywhere) return;
  // Pointer events come before every-frame calls: this frame's press is known by now.
  Input& input = GetWorld().Get<Input>();
  Ref<PointerEvents> self(this);
  if (input.PointerDown()) onPointerDown.Invoke();
  if (self && input.PointerUp()) onPointerUp.Invoke();
}

void PointerEvents::OnPointerDown(const PointerEvent& e) {
  Ref<PointerEvents> self(this);
  OnPointerOver(e);
  if (self && !anywhere) onPointerDown.Invoke();  // an enter listener may have destroyed us
}

void PointerEvents::OnPointerUp(const PointerEvent&) {
  if (!anywhere) onPointerUp.Invoke();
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

/*
 * Requests and drags pass through Clean, which brings the value into range, and then
 * UpdateVisuals, which turns it into anchors. A drag goes on through SetValue and so can notify
 * listeners, while activation and the per-frame check correct the value silently. Both halves
 * share shown_, the fraction last drawn, which OnFrame compares to notice a value or range changed
 * directly in the fields.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/ui/rect_transform.h"

namespace platform {

float Slider::Clean(float v) const {
  // The ends may be given in either order, but std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  // Rounding can leave the range: with 0 to 2.6, 2.6 rounds to 3 and this clamp brings it back to
  // 2.
  if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
  return v;
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clean(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float before = value;
  SetValueWithoutNotify(v);
  if (value != before) onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  // This also works for a descending range: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
  return std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::OnActivated() {
  UiControl::OnActivated();
  value = Clean(value);
  UpdateVisuals();
}

void Slider::OnFrame() {
  // The value may have been set as a field: keep the visuals and the range in step.
  float v = Clean(value);
  if (v != value) value = v;
  if (NormalizedValue() != shown_) UpdateVisuals();
}

void Slider::OnDrag(Vec2 screen) {
  if (!interactable) return;
  auto* rect = GetNode().GetComponent<RectTransform>();
  Vec2 local;
  if (!rect || !rect->ScreenToLocal(screen, local)) return;
  Rect r = rect->LocalRect();
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                       : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  t = std::clamp(t, 0.f, 1.f);
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  shown_ = t;
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  auto setAxis = [&](Vec2& v, float x) { (horizontal ? v.x : v.y) = x; };
  if (RectTransform* fill = fillRect.Get()) {
    // A reversed fill grows from the far end: at t = 0.25 it spans 0.75 to 1.
    setAxis(fill->anchorMin, reversed ? 1 - t : 0);
    setAxis(fill->anchorMax, reversed ? 1 : t);
    fill->ApplyLayout();
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = reversed ? 1 - t : t;
    setAxis(handle->anchorMin, at);
    setAxis(handle->anchorMax, at);
    handle->ApplyLayout();
  }
}

}  // namespace platform

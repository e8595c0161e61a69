#pragma once
// A slider: pressing or dragging anywhere on its rectangle sets the value from where the
// pointer is along it. The fill rectangle stretches from the start to the value, the
// handle sits at the value (both by their anchors along the slider's axis; their other
// anchors, sizes and offsets stay as authored). onValueChanged is called only when the
// value really changes.
#include <array>

#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

namespace platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
  static constexpr std::array<const char*, 4> names{"LeftToRight", "RightToLeft", "BottomToTop",
                                                    "TopToBottom"};
};

class Slider : public UiControl {
 public:
  bool interactable = true;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;

  Event<float> onValueChanged;

  template <class F>
  void Fields(F& f) {
    f("interactable", interactable);
    f("fillRect", fillRect);
    f("handleRect", handleRect);
    f("direction", direction);
    f("minValue", minValue);
    f("maxValue", maxValue);
    f("wholeNumbers", wholeNumbers);
    f("value", value);
    f("onValueChanged", onValueChanged);
  }

  /// Clamps (and rounds, for whole numbers), shows the value and tells the listeners.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// The value as a fraction 0..1 of the range.
  float NormalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, t)); }

  void OnActivated() override;
  void OnFrame() override;
  bool Drags() const override { return true; }
  bool DragsAtOnce() const override { return true; }
  void OnBeginDrag(Vec2 screen) override { OnDrag(screen); }
  void OnDrag(Vec2 screen) override;

 private:
  float Clean(float v) const;
  void UpdateVisuals();
  float shown_ = -1;  // normalised value the visuals show
};

}  // namespace platform

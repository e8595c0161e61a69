#pragma once
// A scroll view: dragging moves its content rectangle inside the viewport; after the
// release the content glides on with the drag's velocity, which decays by
// decelerationRate (the fraction of the velocity left after one second). Bounds keep the
// content covering the viewport: Elastic lets it be pulled past an edge with resistance
// and springs back, Clamped stops at the edge, Unrestricted has no bounds.
//
// The content must be a child of the viewport (so their units agree). The scroll view
// takes presses through the graphics under it: give the viewport a background image.
// A drag that starts on a button in the content takes the press from the button (see
// ui_event_system.h), so a swipe across cards does not click one.
#include <array>

#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/render/rect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

namespace platform {

enum class MovementType { Unrestricted, Elastic, Clamped };

template <>
struct EnumNames<MovementType> {
  static constexpr std::array<const char*, 3> names{"Unrestricted", "Elastic", "Clamped"};
};

class ScrollRect : public UiControl {
 public:
  Ref<RectTransform> content;
  /// null: the scroll view's own rectangle.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = false;
  MovementType movementType = MovementType::Elastic;
  /// Seconds (roughly) an elastic overshoot takes to spring back.
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;

  Event<> onBeginDrag;
  Event<> onEndDrag;
  /// The normalised position (0..1 per axis, 0 = left / bottom) whenever the content moves.
  Event<Vec2> onValueChanged;

  template <class F>
  void Fields(F& f) {
    f("content", content);
    f("viewport", viewport);
    f("horizontal", horizontal);
    f("vertical", vertical);
    f("movementType", movementType);
    f("elasticity", elasticity);
    f("inertia", inertia);
    f("decelerationRate", decelerationRate);
    f("onBeginDrag", onBeginDrag);
    f("onEndDrag", onEndDrag);
    f("onValueChanged", onValueChanged);
  }

  /// Content units per second.
  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  /// The content's anchored position (what a drag and the inertia move).
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 position);
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);

  void OnActivated() override;
  void OnDeactivated() override;
  void OnFrame() override;
  bool Drags() const override { return true; }
  void OnBeginDrag(Vec2 screen) override;
  void OnDrag(Vec2 screen) override;
  void OnEndDrag(Vec2 screen) override;
  bool NeedsFrames() const override;

 private:
  RectTransform* View() const;
  bool PointerInView(Vec2 screen, Vec2& local) const;
  /// The content's bounds and the view's, both in viewport units.
  void Bounds(Rect& contentBounds, Rect& viewBounds) const;
  /// How far the content must move (after moving by delta) to be back inside the bounds.
  Vec2 Offset(Vec2 delta) const;
  void Move(Vec2 position);

  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  Vec2 previous_{};
  bool settling_ = false;  // springing back after an elastic overshoot
  Vec2 springVelocity_{};
};

}  // namespace platform

/*
 * Moves a content rectangle inside a viewport by dragging, gliding and springing back. While a
 * drag sets the position, OnFrame measures its velocity; after the release OnFrame carries that
 * velocity on. Both ask Offset how far the content has left its bounds, which Bounds supplies in
 * viewport units, and both pass the new position to Move, which notifies listeners. OnDrag does
 * nothing unless OnBeginDrag succeeded first.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

constexpr float kRestSpeed = 1;      // content units per second below which motion stops
constexpr float kRestOffset = 0.5f;  // an elastic overshoot this small snaps into place
constexpr float kEdgeTolerance = 1e-3f;

float& Axis(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float AxisOf(Vec2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}

/// How far a pull of `overStretch` past the edge shows: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // In a view of 100, a pull of 100 shows as about 35 and one of 300 as about 62; the result never
  // reaches the view size.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
         (overStretch < 0 ? -1.f : 1.f);
}

/// A critically damped spring from current to target (velocity carried between calls).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below defined when elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime, x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for positive steps, so a long frame cannot make
  // the spring blow up.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // never overshoot
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetNode().GetComponent<RectTransform>();
}

Vec2 ScrollRect::ContentPosition() const {
  RectTransform* c = content.Get();
  return c ? c->anchoredPosition : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 position) {
  Move(position);
}

void ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  viewBounds = view ? view->LocalRect() : Rect{};
  if (!c || !view) {
    contentBounds = viewBounds;
    return;
  }
  // Goes from content units to world to view units, so the content's own scale counts in its
  // bounds.
  Affine2 toView = view->GetNode().LocalToWorld().Inverse() * c->GetNode().LocalToWorld();
  contentBounds = TransformedBounds(toView, c->LocalRect());
  // Content smaller than the view counts as view-sized, grown around its pivot, so it
  // rests where its pivot puts it instead of rattling between two edges.
  for (int axis = 0; axis < 2; ++axis) {
    float size = axis == 0 ? contentBounds.width : contentBounds.height;
    float viewSize = axis == 0 ? viewBounds.width : viewBounds.height;
    float excess = viewSize - size;
    if (excess <= 0) continue;
    float pivot = AxisOf(c->pivot, axis);
    if (axis == 0) {
      // Content 60 wide in a view of 100 with pivot 0.5 has an excess of 40: its left edge moves
      // 20 to the left and its width becomes 100.
      contentBounds.x -= excess * pivot;
      contentBounds.width = viewSize;
    } else {
      contentBounds.y -= excess * pivot;
      contentBounds.height = viewSize;
    }
  }
}

Vec2 ScrollRect::Offset(Vec2 delta) const {
  Vec2 offset{};
  // Zero means nothing to correct, so without bounds neither the spring nor the clamping acts.
  if (movementType == MovementType::Unrestricted) return offset;
  Rect c, v;
  Bounds(c, v);
  c.x += delta.x;
  c.y += delta.y;
  if (horizontal) {
    // With a view from 0 to 100 and content from 0 to 300, a delta of 20 opens a gap on the left
    // and gives -20; a delta of -250 leaves the right end at 50 and gives 50.
    if (c.x > v.x)
      offset.x = v.x - c.x;
    else if (c.x + c.width < v.x + v.width)
      offset.x = v.x + v.width - (c.x + c.width);
  }
  if (vertical) {
    if (c.y > v.y)
      offset.y = v.y - c.y;
    else if (c.y + c.height < v.y + v.height)
      offset.y = v.y + v.height - (c.y + c.height);
  }
  // Rounding in the transforms must not read as an overshoot that never settles.
  if (std::fabs(offset.x) < kEdgeTolerance) offset.x = 0;
  if (std::fabs(offset.y) < kEdgeTolerance) offset.y = 0;
  return offset;
}

Vec2 ScrollRect::NormalizedPosition() const {
  Rect c, v;
  Bounds(c, v);
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float cMin = axis == 0 ? c.x : c.y, vMin = axis == 0 ? v.x : v.y;
    float room = (axis == 0 ? c.width - v.width : c.height - v.height);
    // Content 300 wide at -50 in a view of 100 from 0 has room 200 and gives 0.25. An overshoot
    // gives values outside 0..1: at 20 the result is -0.1.
    Axis(out, axis) = room > 0 ? (vMin - cMin) / room : (vMin > cMin ? 1.f : 0.f);
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  Rect c, v;
  Bounds(c, v);
  Vec2 pos = ContentPosition();
  for (int axis = 0; axis < 2; ++axis) {
    float cMin = axis == 0 ? c.x : c.y, vMin = axis == 0 ? v.x : v.y;
    float room = (axis == 0 ? c.width - v.width : c.height - v.height);
    if (room <= 0) continue;
    // Inverts NormalizedPosition: 0.25 with room 200 wants the content's edge 50 below the view's.
    // The difference to the present edge is then added to the anchored position.
    float wanted = vMin - std::clamp(AxisOf(position, axis), 0.f, 1.f) * room;
    Axis(pos, axis) += wanted - cMin;
  }
  Move(pos);
  // Otherwise a glide in progress would carry the content away from the place just set.
  StopMovement();
}

void ScrollRect::Move(Vec2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  c->ApplyLayout();  // takes in any move of the content node (a tween) first
  // No move, no event, so a handler that sets the same position again does not recurse.
  if (c->anchoredPosition == position) return;
  c->SetAnchoredPosition(position);
  onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnActivated() {
  UiControl::OnActivated();
  previous_ = ContentPosition();
}

void ScrollRect::OnDeactivated() {
  UiControl::OnDeactivated();
  // Closes a drag that is cut short, so each onBeginDrag still gets its onEndDrag.
  if (dragging_) {
    dragging_ = false;
    onEndDrag.Invoke();
  }
  StopMovement();
}

void ScrollRect::OnBeginDrag(Vec2 screen) {
  RectTransform* view = View();
  // The condition also records pointerStart_, in viewport units.
  if (!content || !view || !view->ScreenToLocal(screen, pointerStart_)) return;
  if (RectTransform* c = content.Get()) c->ApplyLayout();
  contentStart_ = ContentPosition();
  // Taking hold of gliding content stops it.
  velocity_ = {};
  dragging_ = true;
  onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(Vec2 screen) {
  RectTransform* view = View();
  Vec2 local;
  if (!dragging_ || !view || !view->ScreenToLocal(screen, local)) return;
  Vec2 current = ContentPosition();
  // Measured from the start of the drag, not from the last call, so the resistance added below
  // does not build up from one call to the next.
  Vec2 pos = contentStart_ + (local - pointerStart_);
  if (!horizontal) pos.x = current.x;
  if (!vertical) pos.y = current.y;
  Vec2 offset = Offset(pos - current);
  // Puts the content at the edge first; Elastic then lets part of the pull show again. A pull 100
  // past the left edge of a 100 wide view has offset -100 and ends about 35 past it.
  if (movementType != MovementType::Unrestricted) pos = pos + offset;
  if (movementType == MovementType::Elastic) {
    Rect v = view->LocalRect();
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, v.width);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, v.height);
  }
  Move(pos);
}

void ScrollRect::OnEndDrag(Vec2) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke();
}

void ScrollRect::OnFrame() {
  if (!content) return;
  float dt = GetWorld().GetTime().deltaTime;
  // Without elapsed time there is nothing to move, and the velocity below divides by dt.
  if (dt <= 0) return;
  Vec2 offset = Offset({});
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 pos = ContentPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = Axis(velocity_, axis);
      float off = AxisOf(offset, axis);
      if (movementType == MovementType::Elastic && off != 0) {
        float& p = Axis(pos, axis);
        if (std::fabs(off) < kRestOffset) {
          p += off;
          v = 0;
        } else {
          // The spring starts with the velocity the content already has, so a throw past the edge
          // runs on a little before it turns back.
          p = SmoothDamp(p, p + off, v, elasticity, dt);
          if (std::fabs(v) < kRestSpeed) v = 0;
        }
      } else if (inertia) {
        // The power makes the decay independent of the frame rate: two steps of half a second
        // leave the same fraction as one of a full second.
        v *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
        if (std::fabs(v) < kRestSpeed) v = 0;
        Axis(pos, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    if (movementType == MovementType::Clamped) {
      // Corrects the new position before it is applied, so Clamped content never shows past an
      // edge, and stops the axis that hit.
      Vec2 off = Offset(pos - ContentPosition());
      pos = pos + off;
      if (off.x != 0) velocity_.x = 0;
      if (off.y != 0) velocity_.y = 0;
    }
    Move(pos);
  }
  if (dragging_ && inertia) {
    // Blends in a share of the latest speed, a sixth at 60 frames per second and all of it from
    // 0.1 s. This evens out jerky input and lets the velocity fade when the pointer rests before
    // the release.
    Vec2 now = (ContentPosition() - previous_) / dt;
    velocity_ = velocity_ + (now - velocity_) * std::min(1.f, dt * 10);
  }
  // Kept up outside drags too, so a new drag does not count earlier motion as its own speed.
  previous_ = ContentPosition();
}

bool ScrollRect::NeedsFrames() const {
  if (dragging_ || velocity_ != Vec2{}) return true;
  // The exact comparison can succeed because Offset turns tiny remainders into zero, as OnFrame
  // does with slow velocities.
  return Offset({}) != Vec2{};
}

}  // namespace platform

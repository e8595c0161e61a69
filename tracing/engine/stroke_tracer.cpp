/*
 * Turns a pointer position into a fill fraction: Radial uses the angle about the stroke's node,
 * Linear the distance from one end, and Point needs no pointer. An accepted result goes both to
 * the image and to the caller's fields, which are held by reference and must outlive the tracer.
 * The quarter limit lives there too, so what one Radial call raises governs the next.
 */
#include "tracing/engine/stroke_tracer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/node.h"
#include "platform/ui/rect_transform.h"

namespace jejak {

using platform::Node;
using platform::Vec3;

bool StrokeTracer::Radial(const Path& stroke, platform::Image& image, Vec3 pointer) {
  const Vec3 centre = stroke.GetNode().WorldPosition();
  clickPostion_ = pointer;
  direction_ = clickPostion_.XY() - centre.XY();

  clockWiseSign_ = image.fillClockwise ? 1.0f : -1.0f;
  const float s = clockWiseSign_;
  switch (image.fillOrigin) {
    case platform::FillOrigin::Bottom:
      angleOffset_ = 0;
      break;
    case platform::FillOrigin::Right:
      angleOffset_ = 90 * s;
      break;
    case platform::FillOrigin::Top:
      angleOffset_ = -180;
      break;
    case platform::FillOrigin::Left:
      angleOffset_ = -90 * s;
      break;
  }

  // Zero lies at the fill origin and grows in the fill direction: clockwise from Bottom, a pointer
  // straight below gives 0 and one straight left gives 90.
  angle_ = std::atan2(-s * direction_.x, -direction_.y) * platform::kRadToDeg + angleOffset_;
  // The sum is never below -360, so one added turn is enough.
  if (angle_ < 0) angle_ += 360;
  angle_ = std::clamp(angle_, 0.0f, 360.0f);
  angle_ -= stroke.radialAngleOffset;

  if (stroke.quarterRestriction) {
    if (angle_ < 0 || angle_ > targetQuarter_) {
      image.fillAmount = 0;
      return false;
    }
    // Passing half the limit opens the next quarter: at limit 90, an angle of 50 raises it to 180,
    // while a jump to 100 is rejected above. Falling back under 45 before half the limit returns
    // it to 90.
    if (angle_ >= targetQuarter_ / 2)
      targetQuarter_ += 90;
    else if (angle_ < 45)
      targetQuarter_ = 90;
    targetQuarter_ = std::clamp(targetQuarter_, 90.0f, 360.0f);
  }

  fillAmount_ = std::fabs(angle_ / 360);
  image.fillAmount = fillAmount_;
  return true;
}

void StrokeTracer::Linear(const Path& stroke, platform::Image& image, Vec3 pointer) {
  const Node& node = stroke.GetNode();
  Vec3 p = pointer;
  const float theta = (node.WorldRotation() - stroke.offset) * platform::kDegToRad;

  float width = 0, height = 0;
  if (auto* rect = node.GetComponent<platform::RectTransform>()) {
    platform::Rect r = rect->LocalRect();
    width = r.width;
    height = r.height;
  }
  const Vec3 scale = node.LossyScale();
  width *= scale.x;
  height *= scale.y;

  const Vec3 h = stroke.type == ShapeType::Vertical
                     ? Vec3(std::cos(theta) * height / 2, std::sin(theta) * height / 2, 0)
                     : Vec3(std::sin(theta) * width / 2, std::cos(theta) * width / 2, 0);
  const Vec3 centre = node.WorldPosition();
  Vec3 a = centre - h, b = centre + h;
  a.z = b.z = centre.z;
  // Swapping the ends changes where the fill starts; the clamp below takes min and max, so it
  // works in either order.
  if (stroke.flip) std::swap(a, b);

  p.x = std::clamp(p.x, std::min(a.x, b.x), std::max(a.x, b.x));
  p.y = std::clamp(p.y, std::min(a.y, b.y), std::max(a.y, b.y));
  p.z = a.z;
  clickPostion_ = p;

  const float length = platform::Distance(b, a);
  // A pointer 1 unit from a on a stroke 4 long gives 0.25. Without a RectTransform, or with zero
  // size, the ends coincide and the stroke counts as full, which avoids dividing by zero.
  fillAmount_ = length > 0 ? platform::Distance(p, a) / length : 1.0f;
  image.fillAmount = fillAmount_;
}

void StrokeTracer::Point(platform::Image& image) {
  fillAmount_ = 1;
  image.fillAmount = 1;
}

}  // namespace jejak

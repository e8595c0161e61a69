#pragma once
// How a stroke fills behind the finger, for the tracing core (LetterTracer, which both scenes'
// managers hold). A radial stroke fills as the swept angle about its centre, from the fill image's
// origin in its direction, a quarter turn at a time when the stroke restricts it; a linear stroke as
// the finger's place between its two ends; a point stroke at once. The core keeps the fill's run-time
// fields under the same names (clickPostion, direction, angle, ...); a tracer reads and writes them
// through references.
#include "platform/core/math.h"
#include "platform/ui/image.h"
#include "tracing/shapes/path.h"

namespace jejak {

class StrokeTracer {
 public:
  StrokeTracer(platform::Vec3& clickPostion, platform::Vec2& direction, float& angle, float& angleOffset,
               float& fillAmount, float& clockWiseSign, float& targetQuarter)
      : clickPostion_(clickPostion),
        direction_(direction),
        angle_(angle),
        angleOffset_(angleOffset),
        fillAmount_(fillAmount),
        clockWiseSign_(clockWiseSign),
        targetQuarter_(targetQuarter) {}

  /// Fills a radial stroke for the finger at `pointer`. False, with the picture emptied and the
  /// fill amount left as it was, when the sweep jumped past the quarter it may reach.
  bool Radial(const Path& stroke, platform::Image& image, platform::Vec3 pointer);
  /// Fills a linear stroke up to the finger at `pointer`, held between the stroke's ends.
  void Linear(const Path& stroke, platform::Image& image, platform::Vec3 pointer);
  /// Fills a point stroke whole.
  void Point(platform::Image& image);

 private:
  platform::Vec3& clickPostion_;
  platform::Vec2& direction_;
  float& angle_;
  float& angleOffset_;
  float& fillAmount_;
  float& clockWiseSign_;
  float& targetQuarter_;
};

}  // namespace jejak

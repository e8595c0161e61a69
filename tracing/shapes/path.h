#pragma once
// One stroke of a letter. The stroke node carries, as direct children, the fill image
// (tagged "Fill"), the start point "Start" (a collider tagged "Start") and "Numbers"
// (children tagged "Number", each with an image and an animator with a bool "Select");
// colliders tagged "Collider" anywhere below it cover the stroke's body.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "tracing/shapes/fill_method.h"

namespace platform {
class Image;
class Collider2D;
}  // namespace platform

namespace jejak {

class Path : public platform::Component {
 public:
  /// A waiting stroke's numbers are dimmed, never below 4.5:1 between their digits and their disc.
  static constexpr float kWaitingNumberAlpha = 0.75f;

  bool flip = false;
  bool completed = false;  ///< run-time
  FillMethod fillMethod = FillMethod::Radial;
  ShapeType type = ShapeType::Vertical;
  float offset = 90;  ///< degrees subtracted from the node's rotation (linear)
  float completeOffset = 0.85f;
  platform::Ref<platform::Node> firstNumber;
  platform::Ref<platform::Node> secondNumber;
  bool autoFill = false;
  bool quarterRestriction = true;
  float radialAngleOffset = 0;
  bool combineWithNextPath = false;
  bool isNextCombinePath = false;
  bool flagCombine = false;  ///< run-time: set while the stroke belongs to an open combination
  bool audioPath = false;
  /// The stroke's centre line from its start, in the frame of the stroke node's parent (a dot: its
  /// centre); its drawn half width (a dot: its radius); and how far off it a finger may always wander.
  /// Letter units; the letter generator writes them.
  std::vector<platform::Vec2> centreLine;
  float halfWidth = 0;
  float tolerance = 0;

  template <class F>
  void Fields(F& f) {
    f("flip", flip);
    f("fillMethod", fillMethod);
    f("shapeType", type);  // "type" names the component in scene files
    f("offset", offset);
    f("completeOffset", completeOffset);
    f("firstNumber", firstNumber);
    f("secondNumber", secondNumber);
    f("autoFill", autoFill);
    f("quarterRestriction", quarterRestriction);
    f("radialAngleOffset", radialAngleOffset);
    f("combineWithNextPath", combineWithNextPath);
    f("isNextCombinePath", isNextCombinePath);
    f("audioPath", audioPath);
    f("centreLine", centreLine);
    f("halfWidth", halfWidth);
    f("tolerance", tolerance);
  }

  /// Bright numbers and an active start point (true), or dimmed and unreachable (false).
  void SetNumbersStatus(bool status);
  void SetNumbersVisibility(bool visible);
  void EnableStartCollider();
  void DisableStartCollider();
  /// Full at once.
  void AutoFill();
  /// Numbers shown, not completed, fill emptied.
  void Reset();

  /// The image of the direct child tagged "Fill", or null.
  platform::Image* FillImage() const;
  /// The collider of the direct child "Start", or null.
  platform::Collider2D* StartCollider() const;

 private:
  void SetStartCollider(bool enabled);
};

}  // namespace jejak

#pragma once
// Scenery set up when the scene starts: a line through a node's children, a random colour pair.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/render/line_renderer.h"

namespace jejak {

/// Runs the line through the children of `parent` in child order (world positions).
class LineBetweenTwoObject : public platform::Component {
 public:
  platform::Ref<platform::LineRenderer> lineRenderer;
  platform::Ref<platform::Node> parent;

  template <class F>
  void Fields(F& f) {
    f("lineRenderer", lineRenderer);
    f("parent", parent);
  }

  void OnSceneStart() override;
};

/// Tints this node's picture with color1[a] and its child 0's with color2[a], a chosen at random.
class ForestColor : public platform::Component {
 public:
  std::vector<platform::Color> color1, color2;

  template <class F>
  void Fields(F& f) {
    f("color1", color1);
    f("color2", color2);
  }

  void OnSceneStart() override;
};

}  // namespace jejak

#pragma once
// How components above the renderer (the UI's rectangles, canvases and masks) shape the
// drawing pass without the renderer knowing them. Graphics visits the hierarchy parents
// first; on each active node it
//   - brings a LayoutElement up to date before anything of the node is placed,
//   - lets the outermost live DrawGroup gather every drawable below it into one group
//     (on the screen over the world, or among the world's drawables at one layer and order),
//   - narrows the clip rectangle to a live DrawClip's rectangle.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/rect.h"

namespace platform {

/// A component that places its node from a layout, brought up to date before drawing.
class LayoutElement : public Component {
 public:
  virtual void ApplyLayout() = 0;
};

/// Gathers the drawables below its node into one group. Groups register with Graphics while
/// loaded (a subclass that overrides OnLoaded or OnDestroyed calls these first), so a UI hit
/// test visits the groups alone.
class DrawGroup : public Component {
 public:
  void OnLoaded() override;
  void OnDestroyed() override;

  /// Drawn over the world in screen pixels; else among the world's drawables.
  virtual bool IsScreenSpace() const = 0;
  /// The node's units -> screen pixels (screen groups).
  virtual Affine2 GroupToScreen() const = 0;
  /// Screen groups draw in ascending order (higher on top).
  virtual int ScreenOrder() const = 0;
  /// A world group's sorting layer and order in it.
  virtual const std::string& WorldLayer() const = 0;
  virtual int WorldOrder() const = 0;
};

/// Clips the drawing of everything below its node to a rectangle.
class DrawClip : public Component {
 public:
  /// The clip rectangle in the node's own units; false when there is none (nothing clipped).
  virtual bool ClipRect(Rect& local) const = 0;
};

}  // namespace platform

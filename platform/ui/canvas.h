#pragma once
// The root of a UI: a canvas maps its nodes either onto the screen (scaled from a
// reference resolution, drawn over the world) or into the world (drawn with the world's
// sprites, placed by the canvas node's transform).
//
// Scaling policy: Expand. The scale is the largest that still shows the whole
// 1920x1080 reference area; the canvas then extends beyond it in one direction. Phones
// (19.5:9 and wider) get extra width, 4:3 tablets extra height, nothing designed for the
// reference area is ever cut off or letterboxed away, and elements anchored to an edge or
// corner (back button, star counter) move to the real screen edge. MatchWidthOrHeight
// and Shrink are there for screens that want them.
#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/core/tintable.h"
#include "platform/core/world.h"
#include "platform/input/pointer_router.h"
#include "platform/render/draw_hooks.h"
#include "platform/render/drawable.h"
#include "platform/render/rect.h"

namespace platform {

class World;
class Node;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

template <>
struct EnumNames<RenderMode> {
  static constexpr std::array<const char*, 2> names{"ScreenSpaceOverlay", "WorldSpace"};
};
template <>
struct EnumNames<ScreenMatchMode> {
  static constexpr std::array<const char*, 3> names{"MatchWidthOrHeight", "Expand", "Shrink"};
};

class Canvas : public DrawGroup {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// Screen canvases draw in ascending order (higher on top).
  int sortingOrder = 0;
  /// World canvases draw as one group at this layer and order among the world's drawables.
  std::string sortingLayer = "Default";
  int orderInLayer = 0;
  Vec2 referenceResolution{1920, 1080};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  /// MatchWidthOrHeight only: 0 follows the width, 1 the height.
  float matchWidthOrHeight = 0;

  template <class F>
  void Fields(F& f) {
    f("renderMode", renderMode);
    f("sortingOrder", sortingOrder);
    f("sortingLayer", sortingLayer);
    f("orderInLayer", orderInLayer);
    f("referenceResolution", referenceResolution);
    f("screenMatchMode", screenMatchMode);
    f("matchWidthOrHeight", matchWidthOrHeight);
  }

  bool IsScreenSpace() const override { return renderMode == RenderMode::ScreenSpaceOverlay; }
  /// Screen pixels per canvas unit.
  float ScaleFactor() const;
  /// The canvas area in canvas units (at least the reference resolution with Expand).
  Vec2 Size() const;
  /// The canvas rectangle in its node's units, centred on the node.
  Rect LocalRect() const;
  /// The canvas node's units -> screen pixels (screen canvases).
  Affine2 CanvasToScreen() const;
  /// LocalRect less the screen's covered edges (World::SafeAreaInsets); LocalRect itself for a
  /// world canvas.
  Rect SafeRect() const;

  /// The outermost live canvas above or on the node (that canvas decides the space).
  static Canvas* RootOf(const Node& node);

  void OnActivated() override;

  // How the renderer groups the canvas's elements.
  Affine2 GroupToScreen() const override { return CanvasToScreen(); }
  int ScreenOrder() const override { return sortingOrder; }
  const std::string& WorldLayer() const override { return sortingLayer; }
  int WorldOrder() const override { return orderInLayer; }
};

/// Base of the UI's visible elements (Image, Text): colour, and whether presses hit it.
class Graphic : public Drawable, public Tintable {
 public:
  Color color = Color::White();
  Color GetTint() const override { return color; }
  void SetTint(Color tint) override { color = tint; }
  /// The element takes presses (top-most first) when it is under a canvas.
  bool raycastTarget = true;

  /// The rectangle the element draws into, in its local units.
  Rect DrawRect() const;
};

/// Clips the drawing (and presses) of every element below it to its rectangle on screen.
class RectMask2D : public DrawClip {
 public:
  template <class F>
  void Fields(F&) {}

  /// The node's RectTransform rectangle; false without one.
  bool ClipRect(Rect& local) const override;
};

/// The top-most raycast-target element under a screen point, or null. Elements of screen
/// canvases come before those of world canvases; images outside any canvas never take presses.
Node* HitTestUi(World& world, Vec2 screen);

/// Gives the pointer router the UI's hit test; made by the first canvas that comes alive.
class UiRaycaster : public Service, public PointerHitTester {
 public:
  explicit UiRaycaster(World& world);
  ~UiRaycaster() override;
  Node* HitTest(Vec2 screen) override { return HitTestUi(world_, screen); }
  int Order() const override { return 100; }

 private:
  World& world_;
};

}  // namespace platform

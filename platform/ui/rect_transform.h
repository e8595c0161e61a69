#pragma once
// A rectangle laid out inside its parent's rectangle, as UI elements are.
//
// anchorMin/anchorMax are fractions of the parent rectangle; sizeDelta is what the
// rectangle adds to the anchors' span; anchoredPosition places the pivot relative to the
// anchors' reference point (the anchors' span taken at the pivot). Units are those of the
// node's parent: canvas units under a screen canvas, world units elsewhere.
//
// An element of a screen canvas anchored at a point on the canvas's edge or corner that can be
// pressed or read (a back button, a star counter: it holds a UI control or a text) is placed from
// the edge of the safe area instead (Canvas::SafeRect), so a notch or a home bar never covers it;
// pictures alone (the ground, a tree at a corner) and stretched or centred elements keep the
// whole screen.
//
// The node's local position follows the layout: ApplyLayout (run by Graphics every frame,
// parents first, and whenever the element comes alive) moves the node's pivot to the
// anchored position. If something else moved the node since (a tween), that move is
// taken into anchoredPosition first, so both ways of moving an element work. It lays out
// again only when something it depends on changed since: its fields, its parent's rectangle
// (the parent's fields, the screen's size), or the node's position. Which parent rectangle and
// canvas it follows is found again only when the hierarchy or a node's components changed.
//
// A node whose parent has no rectangle (a world node outside any canvas) is not laid
// out: its own transform places it and only sizeDelta and pivot shape its rectangle.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/draw_hooks.h"
#include "platform/render/rect.h"

namespace platform {

class Canvas;

class RectTransform : public LayoutElement {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};

  template <class F>
  void Fields(F& f) {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("sizeDelta", sizeDelta);
    f("anchoredPosition", anchoredPosition);
  }

  /// The rectangle in the node's own units, with the pivot at the origin.
  Rect LocalRect() const;
  float Width() const { return LocalRect().width; }
  float Height() const { return LocalRect().height; }

  /// Lower-left corner relative to the lower-left anchor; upper-right to the upper-right.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);
  void SetAnchoredPosition(Vec2 position);
  void SetSizeDelta(Vec2 size);
  /// Sets sizeDelta so that the rectangle has this size with the current anchors.
  void SetSize(Vec2 size);

  /// Local units of this node -> screen pixels (false when there is no canvas or camera).
  bool LocalToScreen(Affine2& out) const;
  /// A screen point in this node's local units (the pivot is the origin).
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;
  bool ContainsScreenPoint(Vec2 screen) const;
  /// The rectangle's bounds on screen in pixels (x, y = top left; y grows downwards).
  Rect ScreenRect() const;

  /// Moves the node to where the anchors put it (see the note at the top).
  void ApplyLayout() override;
  void OnActivated() override { ApplyLayout(); }

 private:
  /// The parent's rectangle in the parent's local units; false when the parent has none.
  bool ParentRect(Rect& out) const;
  Vec2 AnchorReference(const Rect& parent) const;

  /// What the layout follows besides its own fields, found once per hierarchy and components.
  struct Links {
    uint64_t hierarchy = ~0ull, components = ~0ull;
    Canvas* own = nullptr;  // a canvas on this node with no enabled canvas above it: the root
    const RectTransform* parentRect = nullptr;
    const Canvas* parentCanvas = nullptr;  // the parent's canvas, when it has no rectangle
    const Canvas* keepsClearOf = nullptr;  // the canvas root whose covered edges it keeps clear of
  };
  const Links& Linked() const;
  bool IsCanvasRoot() const;

  Vec2 lastWritten_{};
  Vec2 lastReference_{};
  bool written_ = false;
  // The inputs of the last layout, to tell when there is nothing to do.
  Rect lastParent_{};
  Vec2 lastAnchorMin_{}, lastAnchorMax_{}, lastPivot_{}, lastAnchored_{};
  mutable Links links_;
};

}  // namespace platform

/*
 * Places a node inside its parent's rectangle from anchors, pivot and size, and converts between
 * its local units and screen pixels. Linked caches which canvas and parent apply; LocalRect and
 * ParentRect call each other up the tree from there, ending at the root canvas or at a node
 * without a parent rectangle. ApplyLayout turns the result into the node's local position and
 * remembers its inputs, which lets it skip idle frames and notice moves made by other code.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/render/graphics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

namespace platform {

// The raw pointers in links_ are reused only while both world versions match; a change to either
// looks them up again.
const RectTransform::Links& RectTransform::Linked() const {
  const World& world = GetWorld();
  if (links_.hierarchy == world.HierarchyVersion() && links_.components == world.ComponentsVersion())
    return links_;
  const Node& node = GetNode();
  // Assigning a fresh Links also nulls the four pointers, so none survives from the old hierarchy.
  links_ = {world.HierarchyVersion(), world.ComponentsVersion()};
  if (Canvas* c = node.GetComponent<Canvas>(); c && Canvas::RootOf(node) == c) links_.own = c;
  if (const Node* parent = node.Parent()) {
    links_.parentRect = parent->GetComponent<RectTransform>();
    if (!links_.parentRect) links_.parentCanvas = parent->GetComponent<Canvas>();
  }
  // Needs a point anchor with at least one axis at 0 or 1: (0.5, 1) qualifies, a bar stretched
  // from (0, 1) to (1, 1) does not.
  const bool onEdge = anchorMin == anchorMax &&
                      (anchorMin.x == 0 || anchorMin.x == 1 || anchorMin.y == 0 || anchorMin.y == 1);
  if (onEdge) {
    // Only a direct child of the screen's root canvas gets a root here; deeper elements simply
    // follow their parent's rectangle.
    const Canvas* root = nullptr;
    if (links_.parentRect && links_.parentRect->IsCanvasRoot())
      root = links_.parentRect->Linked().own;
    else if (const Canvas* c = links_.parentCanvas;
             c && c->IsScreenSpace() && Canvas::RootOf(c->GetNode()) == c)
      root = c;
    if (root && (node.GetComponentInChildren<UiControl>(true) || node.GetComponentInChildren<Text>(true)))
      links_.keepsClearOf = root;
  }
  return links_;
}

bool RectTransform::IsCanvasRoot() const {
  Canvas* c = Linked().own;
  return c && c->IsScreenSpace();
}

bool RectTransform::ParentRect(Rect& out) const {
  const Links& links = Linked();
  if (links.parentRect) {
    out = links.parentRect->LocalRect();
    return true;
  }
  if (links.parentCanvas) {
    out = links.parentCanvas->LocalRect();
    return true;
  }
  return false;
}

// A root screen canvas ignores its own anchors and sizeDelta. Otherwise, anchors 0 to 1 in a
// 1920-wide parent with sizeDelta.x -40 give a width of 1880, and pivot 0.5 puts the left edge at
// -940.
Rect RectTransform::LocalRect() const {
  if (IsCanvasRoot()) return Linked().own->LocalRect();
  Vec2 size = sizeDelta;
  Rect parent;
  if (ParentRect(parent)) {
    size.x += (anchorMax.x - anchorMin.x) * parent.width;
    size.y += (anchorMax.y - anchorMin.y) * parent.height;
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference(const Rect& parent) const {
  // Anchors 0.2 to 0.6 with pivot 0.5 give a.x 0.4; in a parent from -960, 1920 wide, the
  // reference is -192.
  Vec2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
         anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  Vec2 reference{parent.x + parent.width * a.x, parent.y + parent.height * a.y};
  if (const Canvas* canvas = Linked().keepsClearOf) {
    const Rect safe = canvas->SafeRect();
    // Each axis is decided alone: an element anchored at (1, 0.5) moves in from the right edge but
    // keeps its height.
    if (a.x == 0 || a.x == 1) reference.x = safe.x + safe.width * a.x;
    if (a.y == 0 || a.y == 1) reference.y = safe.y + safe.height * a.y;
  }
  return reference;
}

void RectTransform::ApplyLayout() {
  Rect parent;
  if (IsCanvasRoot() || !ParentRect(parent)) {
    // Forgets the last layout, so a position set while there is no parent rectangle is not taken
    // for a move once there is one.
    written_ = false;
    return;
  }
  Node& node = GetNode();
  Vec3 local = node.LocalPosition();
  Vec2 reference = AnchorReference(parent);
  // The reference is compared as well as the parent, since the safe area can change while the
  // parent's rectangle stays the same.
  if (written_ && local.XY() == lastWritten_ && parent == lastParent_ && anchoredPosition == lastAnchored_ &&
      anchorMin == lastAnchorMin_ && anchorMax == lastAnchorMax_ && pivot == lastPivot_ &&
      reference == lastReference_)
    return;  // laid out already, and nothing it depends on has changed
  // Measured from the old reference, which the move was made against: written at 130 from
  // reference 100, then moved to 150, anchoredPosition becomes 50. This overrides a value assigned
  // directly to the field in the meantime.
  if (written_ && local.XY() != lastWritten_) anchoredPosition = local.XY() - lastReference_;
  Vec2 target = reference + anchoredPosition;
  if (target != local.XY()) node.SetLocalPosition({target.x, target.y, local.z});
  lastWritten_ = target;
  lastReference_ = reference;
  written_ = true;
  lastParent_ = parent;
  lastAnchored_ = anchoredPosition;
  lastAnchorMin_ = anchorMin;
  lastAnchorMax_ = anchorMax;
  lastPivot_ = pivot;
}

Vec2 RectTransform::OffsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::OffsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 offset) {
  Vec2 d = offset - OffsetMin();
  sizeDelta = sizeDelta - d;
  // Keeps the upper-right corner still. With size 100, pivot 0.5 and position 0, raising the
  // offset from -50 to -30 gives size 80 and position 10, so OffsetMax stays 50.
  anchoredPosition = anchoredPosition + Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
  ApplyLayout();
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  Vec2 d = offset - OffsetMax();
  sizeDelta = sizeDelta + d;
  // The mirror case: shifting by the pivot's share of the growth keeps OffsetMin unchanged.
  anchoredPosition = anchoredPosition + Vec2{d.x * pivot.x, d.y * pivot.y};
  ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  ApplyLayout();  // takes in any move of the node first, so this value wins
  anchoredPosition = position;
  ApplyLayout();
}

void RectTransform::SetSizeDelta(Vec2 size) {
  sizeDelta = size;
  ApplyLayout();
}

void RectTransform::SetSize(Vec2 size) {
  Rect parent;
  Vec2 span{};
  if (ParentRect(parent))
    span = {(anchorMax.x - anchorMin.x) * parent.width, (anchorMax.y - anchorMin.y) * parent.height};
  // Undoes what LocalRect adds: for 1880 across a full 1920 span, sizeDelta becomes -40. Without a
  // parent rectangle the span is zero.
  SetSizeDelta(size - span);
}

bool RectTransform::LocalToScreen(Affine2& out) const {
  const Node& node = GetNode();
  Canvas* root = Canvas::RootOf(node);
  // Elements of a world canvas, like those under no canvas, go through the main camera instead.
  if (root && root->IsScreenSpace()) {
    out = root->CanvasToScreen() * node.LocalToWorld();
    return true;
  }
  Camera* camera = Camera::Main(GetWorld());
  if (!camera) return false;
  out = WorldToScreenMatrix(*camera) * node.LocalToWorld();
  return true;
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
  Affine2 m;
  if (!LocalToScreen(m)) return false;
  local = m.Inverse().Apply(screen);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return ScreenToLocal(screen, local) && LocalRect().Contains(local);
}

Rect RectTransform::ScreenRect() const {
  Affine2 m;
  if (!LocalToScreen(m)) return {};
  // The node may be rotated, so this is the box around the transformed rectangle.
  return TransformedBounds(m, LocalRect());
}

}  // namespace platform

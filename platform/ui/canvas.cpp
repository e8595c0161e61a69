/*
 * Turns a canvas's settings into a scale, a rectangle and a matrix to pixels, and finds the UI
 * element under a screen point. For screen canvases every measure goes through ScaleFactor, so
 * sizes, safe area and matrix agree with each other. Activating a canvas brings up the raycaster,
 * which hands the pointer router the hit test at the end.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/render/graphics.h"
#include "platform/ui/rect_transform.h"

namespace platform {

float Canvas::ScaleFactor() const {
  if (!IsScreenSpace()) return 1;
  Vec2 screen = GetWorld().ScreenSize();
  // Callers divide by the factor and log2 needs positive ratios, so an empty screen or reference
  // gives 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    // A 2400x1080 screen has sx 1.25 and sy 1: Expand takes 1 (canvas 2400x1080), Shrink 1.25
    // (canvas 1920x864).
    case ScreenMatchMode::Expand:
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: {
      // Interpolated in log space so that 0.5 treats doubling and halving alike.
      float t = std::clamp(matchWidthOrHeight, 0.f, 1.f);
      // With sx 2, sy 0.5 and t 0.5 the logs 1 and -1 meet at 0, a scale of 1; a plain mean would
      // give 1.25.
      return std::exp2(Lerp(std::log2(sx), std::log2(sy), t));
    }
  }
  return 1;
}

Vec2 Canvas::Size() const {
  if (!IsScreenSpace()) return LocalRect().Size();
  return GetWorld().ScreenSize() / ScaleFactor();
}

Rect Canvas::LocalRect() const {
  if (IsScreenSpace()) {
    Vec2 s = GetWorld().ScreenSize() / ScaleFactor();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
  }
  Vec2 size = referenceResolution, pivot{0.5f, 0.5f};
  if (auto* rt = GetNode().GetComponent<RectTransform>()) {
    size = rt->sizeDelta;
    pivot = rt->pivot;
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect Canvas::SafeRect() const {
  Rect r = LocalRect();
  if (!IsScreenSpace()) return r;
  const ScreenInsets in = GetWorld().SafeAreaInsets();
  const float s = ScaleFactor();
  // Canvas y points up: the bottom inset raises the rectangle's lower edge.
  return {r.x + in.left / s, r.y + in.bottom / s, r.width - (in.left + in.right) / s,
          r.height - (in.top + in.bottom) / s};
}

Affine2 Canvas::CanvasToScreen() const {
  float s = ScaleFactor();
  Vec2 screen = GetWorld().ScreenSize();
  // Canvas units have y up with the origin at the screen's centre; pixels have y down.
  Affine2 toPixels{s, 0, 0, -s, screen.x / 2, screen.y / 2};
  // The inverse cancels the canvas node's own transform, so moving that node does not shift a
  // screen canvas.
  return toPixels * GetNode().LocalToWorld().Inverse();
}

void Canvas::OnActivated() {
  GetWorld().Get<UiRaycaster>();
}

Canvas* Canvas::RootOf(const Node& node) {
  Canvas* root = nullptr;
  // No early exit: each enabled canvas further up replaces the last, leaving the outermost.
  for (const Node* n = &node; n; n = n->Parent())
    if (Canvas* c = n->GetComponent<Canvas>(); c && c->Enabled()) root = c;
  return root;
}

bool RectMask2D::ClipRect(Rect& local) const {
  auto* rt = GetNode().GetComponent<RectTransform>();
  if (!rt) return false;
  local = rt->LocalRect();
  return true;
}

Rect Graphic::DrawRect() const {
  if (auto* rt = GetNode().GetComponent<RectTransform>()) return rt->LocalRect();
  if (Canvas::RootOf(GetNode())) return {-50, -50, 100, 100};
  return {-0.5f, -0.5f, 1, 1};
}

Node* HitTestUi(World& world, Vec2 screen) {
  std::vector<Graphics::Item> items = world.Get<Graphics>().CollectGroups();
  // Later items draw on top, so the walk runs backwards and the first hit wins.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->inCanvas) continue;
    auto* graphic = dynamic_cast<Graphic*>(it->drawable);
    if (!graphic || !graphic->raycastTarget) continue;
    // The clip is in screen pixels, so it is tested before the point becomes local.
    if (it->clipped && !it->clip.Contains(screen)) continue;
    Vec2 local = it->toScreen.Inverse().Apply(screen);
    if (graphic->DrawRect().Contains(local)) return &graphic->GetNode();
  }
  return nullptr;
}

UiRaycaster::UiRaycaster(World& world) : world_(world) {
  world.Get<PointerRouter>().AddHitTester(*this);
}

UiRaycaster::~UiRaycaster() {
  if (auto* router = world_.Find<PointerRouter>()) router->RemoveHitTester(*this);
}

}  // namespace platform

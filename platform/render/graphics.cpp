#include "platform/render/graphics.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/render/composite_layers.h"
#include "platform/render/draw_hooks.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

// A drawable with its sort keys, compared in the order group, layer, order.
struct Entry {
  Graphics::Item item;
  int group;  // 0: world, 1: screen canvases
  int layer;
  int order;
};

// What a node hands down to its children during the walk. It is passed by value, so a clip or
// group set in one branch does not leak into its siblings.
struct Visit {
  DrawGroup* root = nullptr;
  Affine2 canvasToScreen;
  bool clipped = false;
  Rect clip;
  const Component* composite = nullptr;
};

// What a component is to the drawing pass, found once per dynamic type: the pass meets every
// component of the world every frame, and a dynamic_cast each time costs more than the rest of it.
enum Role : unsigned { kDrawable = 1, kLayout = 2, kGroup = 4, kClip = 8, kComposite = 16 };

unsigned RoleOf(const Component& component) {
  static std::unordered_map<const std::type_info*, unsigned> roles;
  const std::type_info* type = &typeid(component);
  auto it = roles.find(type);
  if (it != roles.end()) return it->second;
  unsigned role = (dynamic_cast<const Drawable*>(&component) ? kDrawable : 0u) |
                  (dynamic_cast<const LayoutElement*>(&component) ? kLayout : 0u) |
                  (dynamic_cast<const DrawGroup*>(&component) ? kGroup : 0u) |
                  (dynamic_cast<const DrawClip*>(&component) ? kClip : 0u) |
                  (dynamic_cast<const CompositeLayers*>(&component) ? kComposite : 0u);
  roles.emplace(type, role);
  return role;
}

/// The node's first component of a role, as Node::GetComponent would find it.
template <class T>
T* First(Node& node, Role role) {
  // The role must be the one RoleOf gives for T, since the static_cast relies on that test alone.
  for (auto& component : node.Components())
    if (!component->IsDestroyed() && (RoleOf(*component) & role)) return static_cast<T*>(component.get());
  return nullptr;
}

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet give a size of zero rather than a negative one; Render skips items
  // clipped to less than a pixel.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

Affine2 WorldToScreenMatrix(const Camera& camera) {
  float ppu = camera.PixelsPerUnit();
  Vec2 screen = camera.ScreenSize();
  Vec3 c = camera.GetNode().WorldPosition();
  // Puts the camera's position at the middle of the screen and turns y downwards. With 100 pixels
  // per unit, an 800x600 screen and the camera at (1, 2), the world point (1, 2) lands at x = 100
  // + 400 - 100 = 400 and y = -200 + 300 + 200 = 300.
  return {ppu, 0, 0, -ppu, screen.x / 2 - c.x * ppu, screen.y / 2 + c.y * ppu};
}

Graphics::Graphics(World& world) : world_(world) {}

Graphics::~Graphics() {
  // Goes through renderer_, so the renderer must still exist here unless SetRenderer(nullptr) was
  // called before it went away.
  FreeComposites();
}

void Graphics::SetRenderer(Renderer* renderer) {
  // The composed textures belong to the old renderer and must be freed before the pointer changes.
  // Clearing lastDrawn_ and setting invalid_ makes the next frame a full one.
  FreeComposites();
  cache_.reset();
  renderer_ = renderer;
  lastDrawn_.clear();
  invalid_ = true;
  if (renderer_) {
    cache_ = std::make_unique<TextureCache>(*renderer_);
    world_.SetScreenSize(renderer_->OutputSize());
  }
}

void Graphics::SetSortingLayers(std::vector<std::string> names) {
  // A name's index is its drawing order, so a list without "Default" gets it at the very back:
  // {"Back", "Front"} becomes Default 0, Back 1, Front 2. SortingLayerIndex falls back on that
  // entry for unknown names.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  layers_ = std::move(names);
}

int Graphics::SortingLayerIndex(const std::string& name) const {
  auto it = std::find(layers_.begin(), layers_.end(), name);
  if (it == layers_.end()) it = std::find(layers_.begin(), layers_.end(), "Default");
  return int(it - layers_.begin());
}

void Graphics::RunStage(FrameStage stage) {
  if (stage == FrameStage::Draw && drawStage_) Render(changesOnly_);
}

bool Graphics::IsBusy() const {
  for (auto& e : emitters_)
    if (e && e->IsLive() && e->IsBusy()) return true;
  return false;
}

void Graphics::AddBusySource(ParticleEmitter* emitter) {
  // Removing first keeps an emitter listed once however often it is added; the same sweep drops
  // references whose emitter is gone.
  RemoveBusySource(emitter);
  emitters_.push_back(emitter);
}

void Graphics::RemoveBusySource(ParticleEmitter* emitter) {
  std::erase_if(emitters_, [&](const Ref<ParticleEmitter>& e) { return !e || e.Get() == emitter; });
}

void DrawGroup::OnLoaded() {
  GetWorld().Get<Graphics>().AddGroup(this);
}

void DrawGroup::OnDestroyed() {
  if (auto* graphics = GetWorld().Find<Graphics>()) graphics->RemoveGroup(this);
}

void Graphics::AddGroup(DrawGroup* group) {
  RemoveGroup(group);
  groups_.push_back(group);
}

void Graphics::RemoveGroup(DrawGroup* group) {
  std::erase_if(groups_, [&](const Ref<DrawGroup>& g) { return !g || g.Get() == group; });
}

std::vector<Graphics::Item> Graphics::Collect() {
  return Gather(false);
}

std::vector<Graphics::Item> Graphics::CollectGroups() {
  return Gather(true);
}

// Both modes share the visit lambda and the final sort and differ only in where the walk starts:
// at the world's roots, or at the outermost live groups.
std::vector<Graphics::Item> Graphics::Gather(bool groupsOnly) {
  Camera* camera = Camera::Main(world_);
  Affine2 worldToScreen = camera ? WorldToScreenMatrix(*camera) : Affine2{};
  std::vector<Entry> entries;

  // A lambda cannot name itself, so it receives itself as `self` to recurse.
  auto visit = [&](auto& self, Node& node, Visit ctx) -> void {
    if (!node.ActiveInHierarchy()) return;
    unsigned roles = 0;
    for (auto& component : node.Components())
      if (!component->IsDestroyed()) roles |= RoleOf(*component);
    // Runs before LocalToWorld is read below, and on parents before children, so the matrices of
    // this walk include whatever the layout moved.
    if (roles & kLayout) First<LayoutElement>(node, kLayout)->ApplyLayout();
    if (roles & kComposite)
      if (auto* composite = First<CompositeLayers>(node, kComposite); composite && composite->IsLive())
        ctx.composite = composite;
    // Only the outermost live group becomes the root; a nested one inherits it, and its own order
    // and layer settings are not consulted.
    if (!ctx.root && (roles & kGroup))
      if (auto* group = First<DrawGroup>(node, kGroup); group && group->IsLive()) {
        ctx.root = group;
        if (group->IsScreenSpace()) ctx.canvasToScreen = group->GroupToScreen();
      }
    bool screen = ctx.root && ctx.root->IsScreenSpace();
    // World drawables are skipped without a camera, but the children are still visited because a
    // screen canvas may sit below.
    if (!screen && !camera) {  // nothing to see the world through
      for (auto& child : node.Children()) self(self, *child, ctx);
      return;
    }
    Affine2 toScreen = (screen ? ctx.canvasToScreen : worldToScreen) * node.LocalToWorld();
    if (auto* mask = roles & kClip ? First<DrawClip>(node, kClip) : nullptr; mask && mask->IsLive()) {
      if (Rect local; mask->ClipRect(local)) {
        // The clip is the upright box around the transformed rectangle, so a turned mask clips to
        // its bounds and not to its slanted edges. Being set before the components are listed, it
        // also applies to drawables on the mask's own node.
        Rect bounds = TransformedBounds(toScreen, local);
        ctx.clip = ctx.clipped ? Intersect(ctx.clip, bounds) : bounds;
        ctx.clipped = true;
      }
    }
    for (auto& component : node.Components()) {
      if (!(roles & kDrawable) || !(RoleOf(*component) & kDrawable)) continue;
      auto* d = static_cast<Drawable*>(component.get());
      if (!d->IsLive()) continue;
      Entry e;
      e.item = {d, toScreen, screen, ctx.root != nullptr, ctx.clipped, ctx.clip, ctx.composite};
      // Everything under one root gets the same keys, so a group's drawables stay together in
      // hierarchy order and their own sortingLayer and sortingOrder are ignored. Group 1 puts
      // screen canvases over the whole world.
      if (screen) {
        e.group = 1;
        e.layer = ctx.root->ScreenOrder();
        e.order = 0;
      } else if (ctx.root) {
        e.group = 0;
        e.layer = SortingLayerIndex(ctx.root->WorldLayer());
        e.order = ctx.root->WorldOrder();
      } else {
        e.group = 0;
        e.layer = SortingLayerIndex(d->sortingLayer);
        e.order = d->sortingOrder;
      }
      entries.push_back(e);
    }
    for (auto& child : node.Children()) self(self, *child, ctx);
  };
  if (!groupsOnly) {
    for (Node* root : world_.Roots()) visit(visit, *root, Visit{});
  } else {
    // The outermost live groups in hierarchy order (the order a walk from the roots meets
    // them), each visited with the clip its ancestors would have given it.
    const std::vector<Node*> roots = world_.Roots();
    // Places compare element by element, which gives the order of a depth-first walk: {0, 2, 1}
    // comes before {0, 3}, and that before {1}.
    struct Start {
      std::vector<size_t> place;  // root index, then child indices down to the group's node
      Node* node;
      Visit ctx;
    };
    std::vector<Start> starts;
    for (const Ref<DrawGroup>& group : groups_) {
      if (!group || !group->IsLive() || !group->GetNode().ActiveInHierarchy()) continue;
      Node& node = group->GetNode();
      std::vector<Node*> above;
      for (Node* n = node.Parent(); n; n = n->Parent()) above.push_back(n);
      // A group inside another live group is reached through the outer one; starting at it too
      // would list its drawables twice.
      bool outermost = true;
      for (Node* n : above)
        if (auto* outer = n->GetComponent<DrawGroup>(); outer && outer->IsLive()) outermost = false;
      if (!outermost) continue;
      Start start{{}, &node, Visit{}};
      const Node* top = above.empty() ? &node : above.back();
      start.place.push_back(size_t(std::find(roots.begin(), roots.end(), top) - roots.begin()));
      std::reverse(above.begin(), above.end());
      above.push_back(&node);
      // After the reversal `above` runs from the root down to the group's node. The loop stops one
      // short of the end, because visit applies the node's own clip itself.
      for (size_t i = 0; i + 1 < above.size(); ++i) {
        const auto& children = above[i]->Children();
        for (size_t k = 0; k < children.size(); ++k)
          if (children[k].get() == above[i + 1]) start.place.push_back(k);
        // No live group lies above an outermost one, so these ancestors are in world space and
        // their clips need the camera.
        if (auto* mask = above[i]->GetComponent<DrawClip>(); camera && mask && mask->IsLive()) {
          if (Rect local; mask->ClipRect(local)) {
            Rect bounds = TransformedBounds(worldToScreen * above[i]->LocalToWorld(), local);
            start.ctx.clip = start.ctx.clipped ? Intersect(start.ctx.clip, bounds) : bounds;
            start.ctx.clipped = true;
          }
        }
      }
      starts.push_back(std::move(start));
    }
    std::stable_sort(starts.begin(), starts.end(),
                     [](const Start& a, const Start& b) { return a.place < b.place; });
    for (const Start& start : starts) visit(visit, *start.node, start.ctx);
  }

  // Stable: equal keys keep hierarchy order.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order < b.order;
  });
  std::vector<Item> items;
  items.reserve(entries.size());
  for (auto& e : entries) items.push_back(e.item);
  return items;
}

namespace {

bool Overlaps(const PixelRect& a, const PixelRect& b) {
  // Right and bottom edges are exclusive: x ranges 0..10 and 10..20 do not overlap.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The box around both, which may take in pixels that belong to neither.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// A changed frame is drawn whole when its changed rectangles are more than this many, or cover
// more than this share of the output: one pass is then cheaper than many clipped ones.
constexpr size_t kMaxDirtyRects = 12;
// On a 1000x500 output, more than 300000 dirty pixels lead to a full redraw.
constexpr float kMaxDirtyShare = 0.6f;

// An opaque area smaller than this (pixels) hides too little to be worth cutting around; a drawable
// cut into more than kMaxPieces parts is drawn whole.
constexpr long long kMinOccluder = 64 * 64;
constexpr size_t kMaxPieces = 8;

}  // namespace

void Graphics::DrawFrame() {
  Render(false);
}

void Graphics::DrawChanges() {
  Render(true);
}

// Call it straight after the drawing, with `first` being the list's size from before. Calls that
// touch nothing on the output get no entry in drawn_, so they stay in list_ but are never
// replayed. A null item means no clip and no composite.
void Graphics::Record(const void* who, size_t first, const Item* item) {
  size_t count = list_.Size() - first;
  if (count == 0) return;
  Drawn d;
  d.who = who;
  d.first = first;
  d.count = count;
  d.hash = list_.Hash(first, count);
  d.sameUnderClip = list_.SameUnderClip(first, count);
  d.composite = item ? item->composite : nullptr;
  Rect box;
  if (!list_.Bounds(first, count, box)) return;
  // A pixel more on each side: smooth scaling and the rasterisers' rounding reach it.
  PixelRect area = ClipPixels({box.x - 1, box.y - 1, box.width + 2, box.height + 2});
  area = Intersection(area, {0, 0, int(lastSize_.x), int(lastSize_.y)});
  if (item && item->clipped) {
    d.clipped = true;
    d.clip = ClipPixels(item->clip);
    area = Intersection(area, d.clip);
    // The clip goes into the hash because moving it changes the visible pixels even when the calls
    // stay the same. The casts through uint32_t stop a negative coordinate from spreading its sign
    // into the upper half.
    d.hash =
        (d.hash ^ uint64_t(uint32_t(d.clip.x)) ^ (uint64_t(uint32_t(d.clip.y)) << 32)) * 1099511628211ull;
    d.hash = (d.hash ^ uint64_t(uint32_t(d.clip.width)) ^ (uint64_t(uint32_t(d.clip.height)) << 32)) *
             1099511628211ull;
  }
  if (area.width <= 0 || area.height <= 0) return;
  d.area = area;
  drawn_.push_back(d);
}

void Graphics::Replay(size_t i, const PixelRect* region) {
  Renderer& r = *renderer_;
  const Drawn& d = drawn_[i];
  const bool clipped = region || d.clipped;
  const PixelRect clip = !region ? d.clip : d.clipped ? Intersection(d.clip, *region) : *region;
  pieces_.assign(1, clipped ? Intersection(d.area, clip) : d.area);
  bool hidden = false;
  for (const Occluder& o : occluders_) {
    if (o.index <= i) continue;
    cut_.clear();
    for (const PixelRect& p : pieces_) {
      if (!Overlaps(p, o.area)) {
        cut_.push_back(p);
        continue;
      }
      // What the occluder leaves of p: the bands above and below it, and beside it between them.
      const PixelRect in = Intersection(p, o.area);
      auto keep = [this](int x0, int y0, int x1, int y1) {
        if (x1 > x0 && y1 > y0) cut_.push_back({x0, y0, x1 - x0, y1 - y0});
      };
      keep(p.x, p.y, p.x + p.width, in.y);
      keep(p.x, in.y + in.height, p.x + p.width, p.y + p.height);
      keep(p.x, in.y, in.x, in.y + in.height);
      keep(in.x + in.width, in.y, p.x + p.width, in.y + in.height);
    }
    if (cut_.empty()) return;  // nothing of it shows
    // Not this cut: too many parts, or parts of what must be drawn whole.
    if (cut_.size() > kMaxPieces || (!d.sameUnderClip && cut_.size() > 1)) continue;
    if (cut_.size() != pieces_.size() || !std::equal(cut_.begin(), cut_.end(), pieces_.begin()))
      hidden = true;
    pieces_.swap(cut_);
  }
  if (hidden && d.sameUnderClip) {
    for (const PixelRect& p : pieces_) {
      r.SetClip(&p);
      list_.Replay(r, d.first, d.count);
    }
    return;
  }
  // Whole (a scaled copy looks different drawn in parts), under its own clip and the region's.
  r.SetClip(clipped ? &clip : nullptr);
  list_.Replay(r, d.first, d.count);
}

// Keeps the rectangles in dirty_ apart from each other, so the covered area summed in Render
// counts no pixel twice.
void Graphics::AddDirty(PixelRect r) {
  if (r.width <= 0 || r.height <= 0) return;
  for (size_t i = 0; i < dirty_.size();) {
    // Merge what overlaps or touches, so a rectangle is drawn once.
    PixelRect grown{dirty_[i].x - 1, dirty_[i].y - 1, dirty_[i].width + 2, dirty_[i].height + 2};
    if (Overlaps(grown, r)) {
      r = Union(r, dirty_[i]);
      dirty_.erase(dirty_.begin() + long(i));
      // The merged rectangle may now reach ones already passed over, so the scan starts again.
      i = 0;
    } else {
      ++i;
    }
  }
  dirty_.push_back(r);
}

// Makes each dirty rectangle that meets a clip-sensitive entry contain that entry's whole area,
// since repainting part of it could leave a visible seam.
void Graphics::GrowDirtyOverScaledCopies() {
  auto contains = [](const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
  };
  // Growing over one entry can reach another, so this repeats until a pass changes nothing. It
  // ends because areas lie within the output and rectangles only grow or merge.
  for (bool grew = true; grew;) {
    grew = false;
    for (const Drawn& d : drawn_) {
      if (d.sameUnderClip) continue;
      for (size_t i = 0; i < dirty_.size(); ++i)
        if (Overlaps(d.area, dirty_[i]) && !contains(dirty_[i], d.area)) {
          PixelRect grown = Union(dirty_[i], d.area);
          dirty_.erase(dirty_.begin() + long(i));
          // AddDirty may reorder and merge dirty_, which makes the index meaningless; hence the
          // break after it.
          AddDirty(grown);
          grew = true;
          break;
        }
    }
  }
}

void Graphics::Render(bool changesOnly) {
  if (!renderer_ || !cache_) return;
  Renderer& r = *renderer_;
  Vec2 size = r.OutputSize();
  world_.SetScreenSize(size);
  Camera* camera = Camera::Main(world_);
  Color background = camera ? camera->backgroundColor : Color::Black();
  const bool sameOutput = lastRenderer_ == renderer_ && size == lastSize_ && background == lastBackground_;
  lastSize_ = size;

  // Record the frame's calls, drawable by drawable.
  list_.Clear();
  drawn_.clear();
  DrawContext ctx(list_, size, *cache_);
  if (camera) ctx.worldToScreen = WorldToScreenMatrix(*camera);
  for (const Item& item : Collect()) {
    // An empty clip rectangle draws nothing.
    if (item.clipped && (item.clip.width < 1 || item.clip.height < 1)) continue;
    ctx.toScreen = item.toScreen;
    ctx.node = &item.drawable->GetNode();
    size_t first = list_.Size();
    item.drawable->Draw(ctx);
    Record(item.drawable, first, &item);
  }
  ctx.node = nullptr;
  if (focusRing_.width > 0 && focusRing_.height > 0) {
    // Dark outside, bright inside: seen on a light sky and on a dark panel alike.
    size_t first = list_.Size();
    ctx.toScreen = {1, 0, 0, -1, 0, 0};  // y up, origin at the top left
    auto ring = [&](float grow, float width, Color color) {
      Rect box{focusRing_.x - grow, -(focusRing_.y + focusRing_.height) - grow, focusRing_.width + 2 * grow,
               focusRing_.height + 2 * grow};
      ctx.Quad({}, {box.x, box.y, box.width, width}, color);
      ctx.Quad({}, {box.x, box.y + box.height - width, box.width, width}, color);
      ctx.Quad({}, {box.x, box.y + width, width, box.height - 2 * width}, color);
      ctx.Quad({}, {box.x + box.width - width, box.y + width, width, box.height - 2 * width}, color);
    };
    ring(10, 8, {0.05f, 0.05f, 0.2f, 1});
    ring(6, 4, {1, 0.85f, 0.1f, 1});
    Record(&focusRing_, first, nullptr);
  }
  if (!overlayText_.empty()) {
    Texture t = cache_->ForText(overlayText_, nullptr, 28, TextAnchor::UpperLeft);
    if (t) {
      size_t first = list_.Size();
      ctx.toScreen = {1, 0, 0, -1, 0, 0};  // y up, origin at the top left
      float w = float(t.width), h = float(t.height);
      ctx.Quad({}, {8, -16 - h, w + 16, h + 8}, {0, 0, 0, 0.6f});
      ctx.Quad(t, {16, -12 - h, w, h}, Color::White());
      Record(&overlayText_, first, nullptr);
    }
  }
  drawCalls_ = ctx.DrawCalls();
  ++frame_;
  ComposeStillGroups();
  occluders_.clear();
  for (size_t i = 0; i < drawn_.size() && leaveOutHidden_; ++i) {
    cut_.clear();
    list_.OpaqueAreas(r, drawn_[i].first, drawn_[i].count, cut_);
    for (PixelRect o : cut_) {
      o = Intersection(o, drawn_[i].area);  // its clip and the output's edges
      if ((long long)o.width * o.height >= kMinOccluder) occluders_.push_back({i, o});
    }
  }
  // The largest first: they hide the most in the fewest cuts.
  std::stable_sort(occluders_.begin(), occluders_.end(), [](const Occluder& a, const Occluder& b) {
    return (long long)a.area.width * a.area.height > (long long)b.area.width * b.area.height;
  });

  // What changed: a drawable's calls that differ from its last frame's, or that now come in
  // another order among the others, dirty both where it was and where it is; a drawable gone
  // dirties where it was.
  const PixelRect whole{0, 0, int(size.x), int(size.y)};
  bool full = !changesOnly || invalid_ || !sameOutput;
  dirty_.clear();
  if (!full) {
    std::unordered_map<const void*, size_t> before;
    before.reserve(lastDrawn_.size());
    for (size_t i = 0; i < lastDrawn_.size(); ++i) before.emplace(lastDrawn_[i].who, i);
    matched_.assign(lastDrawn_.size(), false);
    size_t latest = 0;
    bool any = false;
    for (const Drawn& d : drawn_) {
      auto it = before.find(d.who);
      if (it == before.end() || matched_[it->second]) {
        AddDirty(d.area);
        continue;
      }
      const Drawn& old = lastDrawn_[it->second];
      matched_[it->second] = true;
      bool moved = any && it->second < latest;
      if (moved || old.hash != d.hash || !(old.area == d.area)) {
        AddDirty(old.area);
        AddDirty(d.area);
      }
      latest = std::max(latest, it->second);
      any = true;
    }
    for (size_t i = 0; i < lastDrawn_.size(); ++i)
      if (!matched_[i]) AddDirty(lastDrawn_[i].area);
    if (!dirty_.empty() && !r.KeepsFrame()) full = true;
    if (!full) GrowDirtyOverScaledCopies();
    long long covered = 0;
    for (const PixelRect& d : dirty_) covered += (long long)d.width * d.height;
    if (dirty_.size() > kMaxDirtyRects || float(covered) > kMaxDirtyShare * size.x * size.y) full = true;
  }

  changedArea_.clear();
  if (full) {
    r.Clear(background);
    for (size_t i = 0; i < drawn_.size(); ++i) Replay(i, nullptr);
    changedArea_.push_back(whole);
  } else {
    for (const PixelRect& area : dirty_) {
      r.SetClip(&area);
      r.Clear(background, &area);
      for (size_t i = 0; i < drawn_.size(); ++i)
        if (Overlaps(drawn_[i].area, area)) Replay(i, &area);
    }
    changedArea_ = dirty_;
  }
  r.SetClip(nullptr);
  frameChanged_ = !changedArea_.empty();
  invalid_ = false;
  lastRenderer_ = renderer_;
  lastBackground_ = background;
  std::swap(drawn_, lastDrawn_);
  cache_->EndFrame();
  ReleaseWhatTheLastSceneDrew();
}

void Graphics::ReleaseWhatTheLastSceneDrew() {
  // The cache's budget is for one scene, not the run: once a new scene has drawn its first
  // frames, whatever only the scenes before it drew (pictures, texts, turned and tinted copies)
  // is freed, and the freed pixels go back to the system rather than wait in the allocator.
  if (world_.ActiveSceneName() != scene_) {
    scene_ = world_.ActiveSceneName();
    sceneFirstFrame_ = cache_->Frame();
    sceneReleased_ = false;
    return;
  }
  if (sceneReleased_ || cache_->Frame() < sceneFirstFrame_ + kSceneSettledFrames) return;
  sceneReleased_ = true;
  uint64_t before = cache_->Bytes();
  cache_->DropUnusedSince(sceneFirstFrame_);
#if defined(__GLIBC__)
  if (cache_->Bytes() < before) malloc_trim(0);
#else
  (void)before;
#endif
}

}  // namespace platform

namespace platform {
namespace {

// Coverage this close to whole is whole: the software blitter's coverage of a pixel blended
// over an opaque one comes out a few steps short of it, which would keep a texture over an
// opaque background (the scenery) from being copied as an opaque one.
constexpr Uint32 kWhole = 248;

/// Colours blended into a transparent texture come out multiplied by their coverage: divided
/// back, the texture blends over anything as its layers did.
void Unpremultiply(SDL_Surface* s) {
  // Expects 32-bit pixels with alpha in the top byte. Rows are found through pitch, which counts
  // bytes and may exceed the width.
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const Uint32 p = row[x], a = p >> 24;
      if (a == 255) continue;
      if (a == 0) {
        row[x] = 0;
        continue;
      }
      auto channel = [&](int shift) {
        // Adding a / 2 rounds to nearest: a channel of 64 at alpha 128 becomes (16320 + 64) / 128
        // = 128. The cap catches channels larger than their alpha, and alpha 0 was handled above,
        // so there is no division by zero.
        return std::min<Uint32>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a);
      };
      row[x] = ((a >= kWhole ? 255 : a) << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
  }
}

}  // namespace

void Graphics::FreeComposites() {
  for (auto& [key, c] : composites_)
    if (c.texture && renderer_) renderer_->DestroyTexture(c.texture.texture);
  composites_.clear();
}

// Replays the members into an off-screen target the size of the box, reads the pixels back and
// makes a texture of them. Clips are ignored, which is right only because groups with a clipped
// member never get here. Returns an empty texture when the target or the read fails.
Texture Graphics::Compose(const std::vector<size_t>& members, const PixelRect& box) {
  Renderer& r = *renderer_;
  GpuTexture* target = r.CreateTarget(box.width, box.height);
  if (!target) return {};
  r.SetTarget(target);
  // A box at x = 100 shifts the calls by -100, so its left edge falls on the target's column 0.
  const Vec2 offset{-float(box.x), -float(box.y)};
  for (size_t i : members) list_.Replay(r, drawn_[i].first, drawn_[i].count, offset);
  SDL_Surface* pixels = r.ReadPixels({0, 0, box.width, box.height});
  // The target is released only after the pixels are read and drawing has gone back to the output.
  r.SetTarget(nullptr);
  r.DestroyTexture(target);
  if (!pixels) return {};
  Unpremultiply(pixels);
  // A fresh version marks this as new content, even if the texture's address was used before.
  Texture t{r.CreateTexture(pixels), box.width, box.height, NewTextureVersion()};
  SDL_FreeSurface(pixels);
  return t;
}

// A group may be flattened only if nothing foreign is drawn between its calls over its area. The
// method first finds such groups, then counts how long each has stayed the same, composes those
// still for long enough, and finally rewrites drawn_. Groups that do not qualify keep their
// separate calls.
void Graphics::ComposeStillGroups() {
  compositesDrawn_ = 0;
  // Groups by marker, joined (union-find) while one's calls are drawn among another's over it.
  std::unordered_map<const void*, int> index;
  std::vector<int> groupOf(drawn_.size(), -1), parent;
  for (size_t i = 0; i < drawn_.size(); ++i) {
    if (!drawn_[i].composite) continue;
    auto [it, added] = index.emplace(drawn_[i].composite, int(parent.size()));
    if (added) parent.push_back(it->second);
    groupOf[i] = it->second;
  }
  const size_t n = parent.size();
  // Finds a group's representative and shortens the chain on the way, so later lookups are
  // quicker.
  auto find = [&](int g) {
    while (parent[size_t(g)] != g) g = parent[size_t(g)] = parent[size_t(parent[size_t(g)])];
    return g;
  };
  std::vector<char> layered(n, 0);  // cannot be drawn as one
  std::vector<size_t> first(n), last(n);
  std::vector<PixelRect> area(n);
  // A join enlarges the area and the range of calls, which can bring in new conflicts, so both are
  // measured afresh until a pass joins nothing.
  for (bool joined = true; joined;) {
    joined = false;
    std::vector<char> any(n, 0);
    for (size_t i = 0; i < drawn_.size(); ++i) {
      if (groupOf[i] < 0) continue;
      const size_t g = size_t(find(groupOf[i]));
      if (drawn_[i].clipped) layered[g] = 1;  // a clip of its own: not one texture
      area[g] = any[g] ? Union(area[g], drawn_[i].area) : drawn_[i].area;
      if (!any[g]) first[g] = i;
      last[g] = i;
      any[g] = 1;
    }
    for (size_t g = 0; g < n && !joined; ++g) {
      if (!any[g] || layered[g]) continue;
      // If a group draws calls 0 and 5 and something else draws call 3 over its area, one texture
      // would put call 3 wholly above or below it. Calls outside the range or the area do not
      // matter.
      for (size_t i = first[g] + 1; i < last[g]; ++i) {
        const int other = groupOf[i] < 0 ? -1 : find(groupOf[i]);
        if (other == int(g) || !Overlaps(drawn_[i].area, area[g])) continue;
        // An ungrouped call or a group that cannot be flattened spoils this group too; another
        // flat group is joined to it instead.
        if (other < 0 || layered[size_t(other)]) {
          layered[g] = 1;
          if (other >= 0) parent[size_t(other)] = int(g);  // both stay layered
          break;
        }
        parent[size_t(other)] = int(g);
        joined = true;
        break;
      }
    }
  }

  // Each group's calls still, or not; the still ones drawn as one.
  std::vector<char> composedGroup(n, 0);
  std::vector<const Composite*> chosen(n, nullptr);
  for (size_t g = 0; g < n; ++g) {
    // Joined groups are handled once, through their representative.
    if (find(int(g)) != int(g) || layered[g]) continue;
    std::vector<size_t> members;
    uint64_t hash = 1469598103934665603ull;
    auto add = [&hash](uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
    for (size_t i = first[g]; i <= last[g]; ++i) {
      if (groupOf[i] < 0 || find(groupOf[i]) != int(g)) continue;
      members.push_back(i);
      const Drawn& d = drawn_[i];
      // Identity, content and area of each member enter in drawing order, so a swap of two members
      // also counts as a change.
      add(reinterpret_cast<uintptr_t>(d.who));
      add(d.hash);
      add((uint64_t(uint32_t(d.area.x)) << 32) | uint32_t(d.area.y));
      add((uint64_t(uint32_t(d.area.width)) << 32) | uint32_t(d.area.height));
    }
    Composite& c = composites_[drawn_[first[g]].composite];
    c.seen = frame_;
    // Anything different starts the count again, and the group is drawn call by call this frame.
    // Only losing a finished texture sets `changed`, because only then was composing wasted.
    if (c.hash != hash || !(c.box == area[g])) {
      if (c.texture) {
        renderer_->DestroyTexture(c.texture.texture);
        c.texture = {};
        c.changed = frame_;
      }
      c.hash = hash;
      c.box = area[g];
      c.stillFrames = 0;
      continue;
    }
    ++c.stillFrames;
    // A group that lost its texture recently must stay still for longer before it is composed
    // again, which avoids building textures over and over for one that keeps stopping and
    // starting.
    const bool restless = c.changed && frame_ - c.changed < uint64_t(kRestlessFrames);
    if (!c.texture && c.stillFrames >= (restless ? kRestlessFrames : kStillFrames)) {
      c.texture = Compose(members, c.box);
      ++compositions_;
      // Half the minimum is about -1.07 billion, so the count per still frame will not reach the
      // threshold in practice, and a change sets it back to 0.
      if (!c.texture) c.stillFrames = std::numeric_limits<int>::min() / 2;  // not again until it changes
    }
    if (!c.texture) continue;
    composedGroup[g] = 1;
    // The pointer stays good through the clean-up below, which erases only entries not seen in
    // this frame.
    chosen[g] = &c;
  }
  // A group not drawn in this frame gives its texture back; what it was is kept a while (a
  // group hidden and shown again, or drawn apart for a frame, still counts as one that changed).
  for (auto it = composites_.begin(); it != composites_.end();) {
    Composite& c = it->second;
    if (c.seen == frame_) {
      ++it;
      continue;
    }
    if (c.texture) {
      renderer_->DestroyTexture(c.texture.texture);
      c.texture = {};
      c.changed = frame_;
    }
    if (frame_ - c.seen > uint64_t(kRestlessFrames))
      it = composites_.erase(it);
    else
      ++it;
  }

  // The composed groups' calls give way to one copy where the first of them was drawn.
  std::vector<Drawn> kept;
  kept.reserve(drawn_.size());
  for (size_t i = 0; i < drawn_.size(); ++i) {
    const int g = groupOf[i] < 0 ? -1 : find(groupOf[i]);
    if (g < 0 || !composedGroup[size_t(g)]) {
      kept.push_back(drawn_[i]);
      continue;
    }
    // The copy stands at the first member's place and the other members are dropped. Calls left in
    // between do not overlap the box, so their order against it cannot be seen.
    if (i != first[size_t(g)]) continue;
    const Composite& c = *chosen[size_t(g)];
    Drawn d;
    // The marker replaces the members as identity, so on the frame of the switch the comparison
    // finds one new entry and several missing ones and repaints the box.
    d.who = drawn_[i].composite;
    d.first = list_.Size();
    list_.AddBlit(c.texture, {float(c.box.x), float(c.box.y), float(c.box.width), float(c.box.height)},
                  Color::White(), false, false);
    d.count = 1;
    d.hash = list_.Hash(d.first, 1);
    d.area = c.box;
    d.composite = d.who;
    kept.push_back(d);
    ++compositesDrawn_;
  }
  drawn_.swap(kept);
}

}  // namespace platform

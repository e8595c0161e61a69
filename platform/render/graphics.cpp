#include "platform/render/graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/render/draw_hooks.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

struct Entry {
  Graphics::Item item;
  int group;  // 0: world, 1: screen canvases
  int layer;
  int order;
};

struct Visit {
  DrawGroup* root = nullptr;
  Affine2 canvasToScreen;
  bool clipped = false;
  Rect clip;
};

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

Affine2 WorldToScreenMatrix(const Camera& camera) {
  float ppu = camera.PixelsPerUnit();
  Vec2 screen = camera.ScreenSize();
  Vec3 c = camera.GetNode().WorldPosition();
  return {ppu, 0, 0, -ppu, screen.x / 2 - c.x * ppu, screen.y / 2 + c.y * ppu};
}

Graphics::Graphics(World& world) : world_(world) {}

Graphics::~Graphics() = default;

void Graphics::SetRenderer(Renderer* renderer) {
  cache_.reset();
  renderer_ = renderer;
  if (renderer_) {
    cache_ = std::make_unique<TextureCache>(*renderer_);
    world_.SetScreenSize(renderer_->OutputSize());
  }
}

void Graphics::SetSortingLayers(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  layers_ = std::move(names);
}

int Graphics::SortingLayerIndex(const std::string& name) const {
  auto it = std::find(layers_.begin(), layers_.end(), name);
  if (it == layers_.end()) it = std::find(layers_.begin(), layers_.end(), "Default");
  return int(it - layers_.begin());
}

void Graphics::RunStage(FrameStage stage) {
  if (stage == FrameStage::Draw && drawStage_) DrawFrame();
}

bool Graphics::IsBusy() const {
  for (auto& e : emitters_)
    if (e && e->IsLive() && e->IsBusy()) return true;
  return false;
}

void Graphics::AddBusySource(ParticleEmitter* emitter) {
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

std::vector<Graphics::Item> Graphics::Gather(bool groupsOnly) {
  Camera* camera = Camera::Main(world_);
  Affine2 worldToScreen = camera ? WorldToScreenMatrix(*camera) : Affine2{};
  std::vector<Entry> entries;

  auto visit = [&](auto& self, Node& node, Visit ctx) -> void {
    if (!node.ActiveInHierarchy()) return;
    if (auto* layout = node.GetComponent<LayoutElement>()) layout->ApplyLayout();
    if (!ctx.root)
      if (auto* group = node.GetComponent<DrawGroup>(); group && group->IsLive()) {
        ctx.root = group;
        if (group->IsScreenSpace()) ctx.canvasToScreen = group->GroupToScreen();
      }
    bool screen = ctx.root && ctx.root->IsScreenSpace();
    if (!screen && !camera) {  // nothing to see the world through
      for (auto& child : node.Children()) self(self, *child, ctx);
      return;
    }
    Affine2 toScreen = (screen ? ctx.canvasToScreen : worldToScreen) * node.LocalToWorld();
    if (auto* mask = node.GetComponent<DrawClip>(); mask && mask->IsLive()) {
      if (Rect local; mask->ClipRect(local)) {
        Rect bounds = TransformedBounds(toScreen, local);
        ctx.clip = ctx.clipped ? Intersect(ctx.clip, bounds) : bounds;
        ctx.clipped = true;
      }
    }
    for (auto& component : node.Components()) {
      auto* d = dynamic_cast<Drawable*>(component.get());
      if (!d || !d->IsLive()) continue;
      Entry e;
      e.item = {d, toScreen, screen, ctx.root != nullptr, ctx.clipped, ctx.clip};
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
      bool outermost = true;
      for (Node* n : above)
        if (auto* outer = n->GetComponent<DrawGroup>(); outer && outer->IsLive()) outermost = false;
      if (!outermost) continue;
      Start start{{}, &node, Visit{}};
      const Node* top = above.empty() ? &node : above.back();
      start.place.push_back(size_t(std::find(roots.begin(), roots.end(), top) - roots.begin()));
      std::reverse(above.begin(), above.end());
      above.push_back(&node);
      for (size_t i = 0; i + 1 < above.size(); ++i) {
        const auto& children = above[i]->Children();
        for (size_t k = 0; k < children.size(); ++k)
          if (children[k].get() == above[i + 1]) start.place.push_back(k);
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

void Graphics::DrawFrame() {
  if (!renderer_ || !cache_) return;
  world_.SetScreenSize(renderer_->OutputSize());
  Renderer& r = *renderer_;
  Camera* camera = Camera::Main(world_);
  r.Clear(camera ? camera->backgroundColor : Color::Black());

  DrawContext ctx(r, *cache_);
  if (camera) ctx.worldToScreen = WorldToScreenMatrix(*camera);
  bool clipping = false;
  Rect currentClip;
  for (const Item& item : Collect()) {
    if (item.clipped != clipping || (item.clipped && !(item.clip == currentClip))) {
      clipping = item.clipped;
      currentClip = item.clip;
      ctx.SetClip(clipping ? &currentClip : nullptr);
    }
    // An empty clip rectangle draws nothing.
    if (item.clipped && (item.clip.width < 1 || item.clip.height < 1)) continue;
    ctx.toScreen = item.toScreen;
    ctx.node = &item.drawable->GetNode();
    item.drawable->Draw(ctx);
  }
  ctx.SetClip(nullptr);

  ctx.node = nullptr;
  if (!overlayText_.empty()) {
    Texture t = cache_->ForText(overlayText_, nullptr, 28, TextAnchor::UpperLeft);
    if (t) {
      ctx.toScreen = {1, 0, 0, -1, 0, 0};  // y up, origin at the top left
      float w = float(t.width), h = float(t.height);
      ctx.Quad({}, {8, -16 - h, w + 16, h + 8}, {0, 0, 0, 0.6f});
      ctx.Quad(t, {16, -12 - h, w, h}, Color::White());
    }
  }
  drawCalls_ = ctx.DrawCalls();
  cache_->EndFrame();
}

}  // namespace platform

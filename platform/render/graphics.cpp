#include "platform/render/graphics.h"

#include <SDL.h>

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

Rect ScreenBounds(const Affine2& m, Rect r) {
  Vec2 corners[4] = {r.Min(), {r.x + r.width, r.y}, r.Max(), {r.x, r.y + r.height}};
  Vec2 lo = m.Apply(corners[0]), hi = lo;
  for (Vec2 c : corners) {
    Vec2 p = m.Apply(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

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
    cache_ = std::make_unique<TextureCache>(renderer_->Sdl());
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
  if (stage == FrameStage::Draw) DrawFrame();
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

std::vector<Graphics::Item> Graphics::Collect() {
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
        Rect bounds = ScreenBounds(toScreen, local);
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
  for (Node* root : world_.Roots()) visit(visit, *root, Visit{});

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
  SDL_Renderer* r = renderer_->Sdl();
  SDL_RenderSetClipRect(r, nullptr);
  Camera* camera = Camera::Main(world_);
  Color bg = camera ? camera->backgroundColor : Color::Black();
  auto byte = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
  SDL_SetRenderDrawColor(r, byte(bg.r), byte(bg.g), byte(bg.b), byte(bg.a));
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

  DrawContext ctx(r, *cache_);
  if (camera) ctx.worldToScreen = WorldToScreenMatrix(*camera);
  bool clipping = false;
  Rect currentClip;
  for (const Item& item : Collect()) {
    if (item.clipped != clipping || (item.clipped && !(item.clip == currentClip))) {
      clipping = item.clipped;
      currentClip = item.clip;
      if (clipping) {
        // A mask's rectangle comes from the scene too: keep it to what an int holds.
        auto pixel = [](float v, float (*round)(float)) {
          return std::isfinite(v)
                     ? int(std::clamp(round(v), -DrawContext::kRefuseBeyond, DrawContext::kRefuseBeyond))
                     : 0;
        };
        int x0 = pixel(item.clip.x, std::floor), y0 = pixel(item.clip.y, std::floor);
        int x1 = pixel(item.clip.x + item.clip.width, std::ceil),
            y1 = pixel(item.clip.y + item.clip.height, std::ceil);
        SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderSetClipRect(r, &clip);
      } else {
        SDL_RenderSetClipRect(r, nullptr);
      }
    }
    // An empty clip rectangle would switch clipping off in SDL: skip instead.
    if (item.clipped && (item.clip.width < 1 || item.clip.height < 1)) continue;
    ctx.toScreen = item.toScreen;
    ctx.node = &item.drawable->GetNode();
    item.drawable->Draw(ctx);
  }
  SDL_RenderSetClipRect(r, nullptr);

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

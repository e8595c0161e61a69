#include "platform/render/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/font.h"
#include "platform/render/picture.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {
constexpr int kMaxRaster = 4096;
}

TextureCache::TextureCache(Renderer& renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() {
  Clear();
}

void TextureCache::Clear() {
  for (auto& e : pictures_) renderer_.DestroyTexture(e.tex.texture);
  pictures_.clear();
  for (auto& [key, e] : texts_)
    if (e.tex.texture) renderer_.DestroyTexture(e.tex.texture);
  texts_.clear();
  if (disc_.texture) renderer_.DestroyTexture(disc_.texture);
  disc_ = {};
}

Texture TextureCache::Upload(SDL_Surface* surface) {
  if (!surface) return {};
  Texture t{renderer_.CreateTexture(surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  return t;
}

Texture TextureCache::ForPicture(const Picture& picture, int pixelWidth, int pixelHeight) {
  if (!picture.IsVector()) {
    for (auto& e : pictures_)
      if (e.pictureId == picture.Id()) {
        e.lastUsed = frame_;
        return e.tex;
      }
    if (!picture.Bitmap()) return {};
    Texture t{renderer_.CreateTexture(picture.Bitmap()), picture.Width(), picture.Height()};
    if (!t.texture) return {};
    pictures_.push_back({picture.Id(), t, frame_});
    return t;
  }
  int w = std::clamp(pixelWidth, 1, kMaxRaster), h = std::clamp(pixelHeight, 1, kMaxRaster);
  PictureEntry* best = nullptr;
  for (auto& e : pictures_) {
    if (e.pictureId != picture.Id()) continue;
    float cw = float(e.tex.width), ch = float(e.tex.height);
    bool fits = w <= cw * kGrowMargin && h <= ch * kGrowMargin && w >= cw * kShrinkMargin &&
                h >= ch * kShrinkMargin && std::fabs(float(w) / h - cw / ch) <= 0.02f * (cw / ch);
    if (fits && (!best || e.tex.width < best->tex.width)) best = &e;
  }
  if (best) {
    best->lastUsed = frame_;
    return best->tex;
  }
  Texture t = Upload(picture.Rasterise(w, h));
  ++vectorRasterisations_;
  if (t) pictures_.push_back({picture.Id(), t, frame_});
  return t;
}

Texture TextureCache::ForText(std::string_view text, Font* font, int pixelSize, TextAnchor anchor,
                              bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  std::string key;
  key.reserve(text.size() + 24);
  key.append(text);
  key += '\x1f';
  key += std::to_string(font ? font->Id() : 0) + ':' + std::to_string(pixelSize) + ':' +
         std::to_string(int(anchor) % 3);
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    if (tooLarge) *tooLarge = !it->second.tex;
    return it->second.tex;
  }
  bool refused = false;
  Texture t = Upload(RenderText(text, font, pixelSize, anchor, &refused));
  if (tooLarge) *tooLarge = refused;
  if (t || refused) texts_.emplace(std::move(key), TextEntry{t, frame_});
  return t;
}

Texture TextureCache::Disc() {
  if (disc_) return disc_;
  const int size = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return {};
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - size / 2.f, dy = y + 0.5f - size / 2.f;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp((size / 2.f - d) / 2.f, 0.f, 1.f);  // two pixels of soft edge
      px[y * (s->pitch / 4) + x] = (Uint32(a * 255 + 0.5f) << 24) | 0xFFFFFF;
    }
  disc_ = Upload(s);
  return disc_;
}

void TextureCache::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  auto stale = [&](uint64_t lastUsed) { return frame_ - lastUsed > kUnusedFrames; };
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (stale(it->lastUsed)) {
      renderer_.DestroyTexture(it->tex.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (stale(it->second.lastUsed)) {
      if (it->second.tex.texture) renderer_.DestroyTexture(it->second.tex.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform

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
  for (auto& e : pictures_) Forget(e.tex);
  pictures_.clear();
  for (auto& [key, e] : texts_) Forget(e.tex);
  texts_.clear();
  Forget(disc_);
  disc_ = {};
}

void TextureCache::Forget(const Texture& t) {
  if (!t.texture) return;
  renderer_.DestroyTexture(t.texture);
  bytes_ -= std::min(bytes_, BytesOf(t));
}

Texture TextureCache::Upload(SDL_Surface* surface) {
  if (!surface) return {};
  Texture t{renderer_.CreateTexture(surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (t) bytes_ += BytesOf(t);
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
    bytes_ += BytesOf(t);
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
  if (bytes_ > byteBudget_) TrimToBudget();
  if (frame_ % 60 != 0) return;
  auto stale = [&](uint64_t lastUsed) { return frame_ - lastUsed > kUnusedFrames; };
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (stale(it->lastUsed)) {
      Forget(it->tex);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (stale(it->second.lastUsed)) {
      Forget(it->second.tex);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::TrimToBudget() {
  // Least recently drawn first; what the last frame drew stays even over the budget.
  struct Candidate {
    uint64_t lastUsed;
    size_t picture;           // index into pictures_, or npos
    const std::string* text;  // key into texts_
  };
  std::vector<Candidate> candidates;
  for (size_t i = 0; i < pictures_.size(); ++i)
    if (pictures_[i].lastUsed + 1 < frame_) candidates.push_back({pictures_[i].lastUsed, i, nullptr});
  for (auto& [key, e] : texts_)
    if (e.lastUsed + 1 < frame_) candidates.push_back({e.lastUsed, std::string::npos, &key});
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
  std::vector<bool> dropPicture(pictures_.size(), false);
  std::vector<std::string> dropText;
  for (const Candidate& c : candidates) {
    if (bytes_ <= byteBudget_) break;
    if (c.text) {
      Forget(texts_[*c.text].tex);
      dropText.push_back(*c.text);
    } else {
      Forget(pictures_[c.picture].tex);
      dropPicture[c.picture] = true;
    }
  }
  for (auto& key : dropText) texts_.erase(key);
  size_t i = 0;
  std::erase_if(pictures_, [&](const PictureEntry&) { return dropPicture[i++]; });
}

}  // namespace platform

/*
 * Makes textures on one renderer for pictures, texts, partial fills, turned quads and tinted
 * copies, and hands the same ones out again while their inputs stay the same. A hit stamps its
 * entry with frame_; EndFrame advances that counter and frees entries by their stamps. ForFill,
 * ForTurned and ForTinted draw a source texture into a target of their own and notice new source
 * pixels by its version. Texture is a plain handle that owns nothing, so pixels are released
 * through Forget, which keeps bytes_ in step. A later call may free a returned texture, so ask
 * again each frame.
 */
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

uint64_t NextVersion() {
  return NewTextureVersion();
}
}  // namespace

// Counts up from 1, which leaves 0 for empty textures and for targets not drawn into yet.
uint64_t NewTextureVersion() {
  static uint64_t version = 0;
  return ++version;
}

TextureCache::TextureCache(Renderer& renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() {
  Clear();
}

// The entries hold bare handles, so each one goes through Forget before its container is emptied.
// The destructor comes here too, so the renderer must outlive the cache. The frame counter keeps
// running.
void TextureCache::Clear() {
  for (auto& [id, rasters] : pictures_)
    for (auto& e : rasters) Forget(e.tex);
  pictures_.clear();
  pictureEntries_ = 0;
  for (auto& [key, e] : texts_) Forget(e.tex);
  texts_.clear();
  for (auto& e : fills_) Forget(e.tex);
  fills_.clear();
  for (auto& e : turned_) Forget(e.tex);
  turned_.clear();
  for (auto& e : tinted_) Forget(e.tex);
  tinted_.clear();
  Forget(disc_);
  disc_ = {};
}

// The caller's handle still points at the destroyed texture afterwards, so the caller must reset
// it or erase its entry. The std::min keeps the unsigned byte count from wrapping below zero.
void TextureCache::Forget(const Texture& t) {
  if (!t.texture) return;
  renderer_.DestroyTexture(t.texture);
  bytes_ -= std::min(bytes_, BytesOf(t));
}

// Takes over the surface and frees it even when the texture cannot be made. Bytes are counted only
// on success, which Forget mirrors by ignoring null textures.
Texture TextureCache::Upload(SDL_Surface* surface) {
  if (!surface) return {};
  Texture t{renderer_.CreateTexture(surface), surface->w, surface->h, NextVersion()};
  SDL_FreeSurface(surface);
  if (t) bytes_ += BytesOf(t);
  return t;
}

Texture TextureCache::ForPicture(const Picture& picture, int pixelWidth, int pixelHeight) {
  // This creates an empty list for a picture seen for the first time, and the list stays if no
  // texture can be made. DropWhere removes such lists.
  std::vector<PictureEntry>& rasters = pictures_[picture.Id()];
  if (!picture.IsVector()) {
    if (!rasters.empty()) {
      rasters.front().lastUsed = frame_;
      return rasters.front().tex;
    }
    if (!picture.Bitmap()) return {};
    // Does not go through Upload, which would free the picture's own bitmap.
    Texture t{renderer_.CreateTexture(picture.Bitmap()), picture.Width(), picture.Height(), NextVersion()};
    if (!t.texture) return {};
    bytes_ += BytesOf(t);
    rasters.push_back({picture.Id(), t, frame_});
    ++pictureEntries_;
    return t;
  }
  // The lower bound of 1 also keeps the aspect test below from dividing by zero.
  int w = std::clamp(pixelWidth, 1, kMaxRaster), h = std::clamp(pixelHeight, 1, kMaxRaster);
  PictureEntry* best = nullptr;
  for (auto& e : rasters) {
    float cw = float(e.tex.width), ch = float(e.tex.height);
    bool fits = w <= cw * kGrowMargin && h <= ch * kGrowMargin && w >= cw * kShrinkMargin &&
                h >= ch * kShrinkMargin && std::fabs(float(w) / h - cw / ch) <= 0.02f * (cw / ch);
    // The smallest raster that fits wins: for a width of 100, with rasters 100 and 180 wide of the
    // same aspect, the one of 100 is used.
    if (fits && (!best || e.tex.width < best->tex.width)) best = &e;
  }
  if (best) {
    best->lastUsed = frame_;
    return best->tex;
  }
  // A failed raster is not stored, so the next call tries again; the counter includes failed
  // attempts.
  Texture t = Upload(picture.Rasterise(w, h));
  ++vectorRasterisations_;
  if (t) {
    rasters.push_back({picture.Id(), t, frame_});
    ++pictureEntries_;
  }
  return t;
}

Texture TextureCache::ForText(std::string_view text, Font* font, int pixelSize, TextAnchor anchor,
                              bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  // Text "Hi" with font id 7, size 24 and anchor value 4 gives "Hi", the separator, then "7:24:1".
  // Anchors with equal remainders by 3 share a texture. The part after the last separator holds
  // only numbers and colons, so a separator inside the text cannot make two keys collide.
  std::string key;
  key.reserve(text.size() + 24);
  key.append(text);
  key += '\x1f';
  key += std::to_string(font ? font->Id() : 0) + ':' + std::to_string(pixelSize) + ':' +
         std::to_string(int(anchor) % 3);
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    // An entry without a texture is stored only for a refused text, so an empty hit means too
    // large. Other failures are not stored and are tried again.
    if (tooLarge) *tooLarge = !it->second.tex;
    return it->second.tex;
  }
  bool refused = false;
  Texture t = Upload(RenderText(text, font, pixelSize, anchor, &refused));
  if (tooLarge) *tooLarge = refused;
  if (t || refused) texts_.emplace(std::move(key), TextEntry{t, frame_});
  return t;
}

Texture TextureCache::ForFill(const void* owner, const Texture& source, FillMethod method, FillOrigin origin,
                              bool clockwise, float amount) {
  // Written as a negated comparison so that NaN also gives an empty result.
  if (!source || !(amount > 0)) return {};
  if (amount >= 1) return source;
  FillEntry* entry = nullptr;
  for (auto& e : fills_)
    if (e.owner == owner) {
      entry = &e;
      break;
    }
  if (entry && entry->sourceVersion == source.version && entry->method == method && entry->origin == origin &&
      entry->clockwise == clockwise && entry->amount == amount) {
    entry->lastUsed = frame_;
    return entry->tex;
  }
  // A target of the right size is kept and drawn over; only a change of source size needs a new
  // one.
  if (entry && (entry->tex.width != source.width || entry->tex.height != source.height)) {
    Forget(entry->tex);
    entry->tex = {};
  }
  if (!entry) {
    // Source version 0 matches no real source. The pointer taken next holds only until fills_
    // grows or shrinks again.
    fills_.push_back({owner, 0, method, origin, clockwise, amount, {}, frame_});
    entry = &fills_.back();
  }
  if (!entry->tex) {
    entry->tex = {renderer_.CreateTarget(source.width, source.height), source.width, source.height, 0};
    if (entry->tex) bytes_ += BytesOf(entry->tex);
    if (!entry->tex) {
      // The entry goes too, so no fill stays listed without a texture; the pointer difference is
      // its index.
      fills_.erase(fills_.begin() + (entry - fills_.data()));
      return {};
    }
  }
  // The fan of the fill in the texture's pixels: BuildFill's uv is the place in the picture.
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  BuildFill({0, 0, 1, 1}, method, origin, clockwise, amount, vertices, indices);
  // Each vertex lands on the pixel it samples: with a 200 x 100 source, uv (0.25, 0.5) goes to
  // (50, 50).
  for (DrawVertex& v : vertices) v.position = {v.uv.x * float(source.width), v.uv.y * float(source.height)};
  renderer_.SetTarget(entry->tex.texture);
  // A reused target still holds the previous fill, which would show wherever the new one covers
  // less.
  renderer_.Clear(Color::Clear());
  renderer_.DrawTriangles(source.texture, vertices, indices, Color::White(), true);
  renderer_.SetTarget(nullptr);
  entry->sourceVersion = source.version;
  entry->method = method;
  entry->origin = origin;
  entry->clockwise = clockwise;
  entry->amount = amount;
  entry->tex.version = NextVersion();
  entry->lastUsed = frame_;
  return entry->tex;
}

Texture TextureCache::ForTurned(const void* owner, const Texture& source, const TurnKey& key,
                                const Vec2 corners[4], int w, int h) {
  if (!owner || !source || w <= 0 || h <= 0 || w > kMaxRaster || h > kMaxRaster) return {};
  TurnedEntry* entry = nullptr;
  // A redrawn source has a new version and so gets a new entry; the old one is no longer hit and
  // ages out.
  for (auto& e : turned_)
    if (e.owner == owner && e.sourceVersion == source.version) {
      entry = &e;
      break;
    }
  if (!entry) {
    // Setting the last change 1000 frames back keeps the first real change from counting as
    // restless. Early on the subtraction wraps, but the later unsigned difference still comes out
    // right: 1001 one frame on.
    turned_.push_back({owner, source.version, key, {}, false, frame_, frame_ - 1000});
    entry = &turned_.back();
  }
  entry->lastUsed = frame_;
  if (!(entry->key == key)) {
    // Turning from frame to frame: drawing it again each time would cost more than triangles.
    bool restless = frame_ - entry->lastChanged <= 2;
    entry->key = key;
    entry->drawn = false;
    entry->lastChanged = frame_;
    if (restless) return {};
  }
  // Size and corners are not compared here, so an equal key must come with equal w, h and corners.
  if (entry->drawn) return entry->tex;
  if (entry->tex && (entry->tex.width != w || entry->tex.height != h)) {
    Forget(entry->tex);
    entry->tex = {};
  }
  if (!entry->tex) {
    entry->tex = {renderer_.CreateTarget(w, h), w, h, 0};
    // The entry stays undrawn, so the next call tries to make the target again.
    if (!entry->tex) return {};
    bytes_ += BytesOf(entry->tex);
  }
  // The bottom corners take the larger v, since v runs downwards in the texture.
  const std::vector<DrawVertex> vertices{{corners[0], {key.uvMin.x, key.uvMax.y}},
                                         {corners[1], {key.uvMax.x, key.uvMax.y}},
                                         {corners[2], {key.uvMax.x, key.uvMin.y}},
                                         {corners[3], {key.uvMin.x, key.uvMin.y}}};
  static const std::vector<int> indices{0, 1, 2, 0, 2, 3};
  renderer_.SetTarget(entry->tex.texture);
  renderer_.Clear(Color::Clear());
  renderer_.DrawTriangles(source.texture, vertices, indices, Color::White(), true);
  renderer_.SetTarget(nullptr);
  entry->drawn = true;
  entry->tex.version = NextVersion();
  return entry->tex;
}

Texture TextureCache::ForTinted(const void* owner, const Texture& source, Color tint) {
  // Rounds to the nearest byte, so 0.5 becomes 128, and so does 0.501: changes too small to move a
  // byte cause no redraw.
  auto byte = [](float v) { return uint32_t(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
  const uint32_t bytes = (byte(tint.a) << 24) | (byte(tint.r) << 16) | (byte(tint.g) << 8) | byte(tint.b);
  if (!owner || !source || bytes == 0xFFFFFFFFu || source.width > kMaxRaster || source.height > kMaxRaster)
    return {};
  TintedEntry* entry = nullptr;
  // Matched by texture pointer, unlike ForTurned, so a source drawn into again keeps its entry and
  // shows up below as a version change.
  for (auto& e : tinted_)
    if (e.owner == owner && e.source == source.texture) {
      entry = &e;
      break;
    }
  if (!entry) {
    tinted_.push_back({owner, source.texture, source.version, bytes, {}, false, frame_, frame_ - 1000});
    entry = &tinted_.back();
  }
  entry->lastUsed = frame_;
  if (entry->sourceVersion != source.version || entry->tint != bytes) {
    // Changing from frame to frame: drawing it again each time would cost more than tinting.
    const bool restless = frame_ - entry->lastChanged <= 2;
    entry->sourceVersion = source.version;
    entry->tint = bytes;
    entry->drawn = false;
    entry->lastChanged = frame_;
    if (restless) return {};
  }
  if (entry->drawn) return entry->tex;
  if (entry->tex && (entry->tex.width != source.width || entry->tex.height != source.height)) {
    Forget(entry->tex);
    entry->tex = {};
  }
  if (!entry->tex) {
    entry->tex = {renderer_.CreateTarget(source.width, source.height), source.width, source.height, 0};
    if (!entry->tex) return {};
    bytes_ += BytesOf(entry->tex);
  }
  const float w = float(source.width), h = float(source.height);
  // The quad covers the whole target with the whole source, one pixel to one pixel.
  const std::vector<DrawVertex> vertices{
      {{0, 0}, {0, 0}}, {{w, 0}, {1, 0}}, {{w, h}, {1, 1}}, {{0, h}, {0, 1}}};
  static const std::vector<int> indices{0, 1, 2, 0, 2, 3};
  renderer_.SetTarget(entry->tex.texture);
  renderer_.Clear(Color::Clear());
  renderer_.DrawTriangles(source.texture, vertices, indices, tint, true);
  renderer_.SetTarget(nullptr);
  entry->drawn = true;
  entry->tex.version = NextVersion();
  return entry->tex;
}

// Made once and kept until Clear, as neither DropWhere nor TrimToBudget touches it; its 64 x 64 x
// 4 = 16384 bytes count in bytes_.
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
      // Measured from pixel centres: alpha is full up to distance 30, half at 31 and zero from 32
      // on.
      float a = std::clamp((size / 2.f - d) / 2.f, 0.f, 1.f);  // two pixels of soft edge
      // The pitch is in bytes and may include padding, hence the division by 4. Colour stays white
      // even where alpha is 0, so only alpha shapes the edge.
      px[y * (s->pitch / 4) + x] = (Uint32(a * 255 + 0.5f) << 24) | 0xFFFFFF;
    }
  disc_ = Upload(s);
  return disc_;
}

void TextureCache::EndFrame() {
  // Advancing first means that whatever the finished frame drew now has lastUsed equal to frame_ -
  // 1, which TrimToBudget relies on.
  ++frame_;
  if (bytes_ > byteBudget_) TrimToBudget();
  // Sweeping only every 60th frame, with a limit of 300, frees an entry 301 to 360 frames after
  // its last use.
  if (frame_ % 60 != 0) return;
  DropWhere([&](uint64_t lastUsed) { return frame_ - lastUsed > kUnusedFrames; });
}

void TextureCache::DropUnusedSince(uint64_t frame) {
  DropWhere([&](uint64_t lastUsed) { return lastUsed < frame; });
}

// Frees every picture, turned, tinted, fill and text entry whose last used frame satisfies stale.
// The predicates free textures as they go, which works because std::erase_if tests each element
// once.
template <class Stale>
void TextureCache::DropWhere(Stale stale) {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    std::erase_if(it->second, [&](const PictureEntry& e) {
      if (!stale(e.lastUsed)) return false;
      Forget(e.tex);
      --pictureEntries_;
      return true;
    });
    it = it->second.empty() ? pictures_.erase(it) : std::next(it);
  }
  std::erase_if(turned_, [&](const TurnedEntry& e) {
    if (!stale(e.lastUsed)) return false;
    Forget(e.tex);
    return true;
  });
  std::erase_if(tinted_, [&](const TintedEntry& e) {
    if (!stale(e.lastUsed)) return false;
    Forget(e.tex);
    return true;
  });
  std::erase_if(fills_, [&](const FillEntry& e) {
    if (!stale(e.lastUsed)) return false;
    Forget(e.tex);
    return true;
  });
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (stale(it->second.lastUsed)) {
      Forget(it->second.tex);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

// Works in two passes: textures are freed in order of age first, then the emptied entries are
// erased, so the indices and key pointers in the candidates stay valid meanwhile.
void TextureCache::TrimToBudget() {
  // Least recently drawn first; what the last frame drew stays even over the budget.
  struct Candidate {
    uint64_t lastUsed;
    uint64_t picture;         // key into pictures_ (with `raster`), when not a text
    size_t raster;            // index into the picture's rasters
    const std::string* text;  // key into texts_
  };
  std::vector<Candidate> candidates;
  for (auto& [id, rasters] : pictures_)
    for (size_t i = 0; i < rasters.size(); ++i)
      if (rasters[i].lastUsed + 1 < frame_) candidates.push_back({rasters[i].lastUsed, id, i, nullptr});
  for (auto& [key, e] : texts_)
    if (e.lastUsed + 1 < frame_) candidates.push_back({e.lastUsed, 0, 0, &key});
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
  std::vector<std::string> dropText;
  std::vector<uint64_t> trimmed;
  for (const Candidate& c : candidates) {
    // Stops as soon as the budget is met: at 50 MiB against 48, freeing one 1024 x 1024 raster (4
    // MiB) is enough.
    if (bytes_ <= byteBudget_) break;
    if (c.text) {
      Forget(texts_[*c.text].tex);
      dropText.push_back(*c.text);
    } else {
      Texture& tex = pictures_[c.picture][c.raster].tex;
      Forget(tex);
      tex = {};  // dropped below, once no index into the list is needed any more
      trimmed.push_back(c.picture);
    }
  }
  for (auto& key : dropText) texts_.erase(key);
  for (uint64_t id : trimmed) {
    auto it = pictures_.find(id);
    // A picture that lost several rasters is listed several times; the first pass removes them all
    // and may erase its list.
    if (it == pictures_.end()) continue;
    pictureEntries_ -= size_t(std::erase_if(it->second, [](const PictureEntry& e) { return !e.tex; }));
    if (it->second.empty()) pictures_.erase(it);
  }
}

}  // namespace platform

/*
 * Draws 2D content through SDL, either into a window or into an offscreen surface, and notes which
 * parts of each texture are fully opaque. WindowRenderer and OffscreenRenderer each build an SDL
 * renderer in Create and then call Prepare; the shared SdlRenderer code does the clearing,
 * clipping, drawing and reading back. Alpha blending is the resting state: a step that overwrites
 * pixels switches it off and must switch it back on, because later draws rely on it. An empty clip
 * is kept as a flag beside SDL's own clip, and SetTarget carries that flag across switches between
 * the output and a texture target.
 */
#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace platform {
namespace {

// Clamps before scaling, so a colour above 1 or below 0 saturates instead of wrapping in 8 bits.
// Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
Uint8 Byte(float v) {
  return Uint8(std::clamp(v, 0.f, 1.f) * 255 + 0.5f);
}

SDL_Texture* Sdl(GpuTexture* texture) {
  return reinterpret_cast<SDL_Texture*>(texture);
}

// Marks a texture without a single transparent pixel: copied without blending, which the
// software renderer does several times faster (a full-screen sky, a card's face).
char opaqueMark;

// Answers false for a surface in another format or one that needs locking, since the test reads
// the pixels directly and takes the top byte as alpha. Rows are stepped by pitch, in bytes,
// because a row can be padded beyond its width.
bool Opaque(SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) return false;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

// Textures smaller than this on a side hide too little under them to be worth the search below.
constexpr int kOccluderSide = 64;

/// Rectangles of fully opaque pixels through the middle of the picture: each row's opaque run
/// through the middle column, then of the bands of rows around the middle row the widest (at least a
/// quarter of the height) and the tallest (at least a quarter of the width) by their common run.
/// Exact (every pixel in them is opaque), though not always the largest; none when the middle pixel
/// is not opaque.
std::vector<PixelRect> OpaqueCore(SDL_Surface* s) {
  // The caller must pass an ARGB8888 surface that needs no locking; unlike Opaque, this function
  // does not check.
  const int w = s->w, h = s->h, cx = w / 2, cy = h / 2;
  auto alpha = [s](int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24;
  };
  // Each row's run is half open, [left, right). A row whose middle pixel is not opaque gets left
  // == right == cx, an empty run that ends any band reaching it.
  std::vector<int> left(static_cast<size_t>(h)), right(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    int l = cx, r = cx;
    if (alpha(cx, y) == 0xFF) {
      while (l > 0 && alpha(l - 1, y) == 0xFF) --l;
      r = cx + 1;
      while (r < w && alpha(r, y) == 0xFF) ++r;
    }
    left[size_t(y)] = l;
    right[size_t(y)] = r;
  }
  PixelRect wide, tall;
  // The main side decides and area breaks ties. The area is computed in long long so that large
  // pictures cannot overflow int.
  auto better = [](const PixelRect& a, const PixelRect& b, bool byWidth) {  // a better than b
    const int ka = byWidth ? a.width : a.height, kb = byWidth ? b.width : b.height;
    return ka != kb ? ka > kb : (long long)a.width * a.height > (long long)b.width * b.height;
  };
  // Tries each band of rows [y0, y1) that contains the middle row. topL and topR hold the common
  // run of rows y0 to cy, and the inner loop narrows a copy of it while going down. With h = 80,
  // cy is 40: y0 = 30 and y1 = 50 cover rows 30 to 49, and 20 rows * 4 >= 80 lets the band compete
  // for widest.
  int topL = 0, topR = w;
  for (int y0 = cy; y0 >= 0; --y0) {
    topL = std::max(topL, left[size_t(y0)]);
    topR = std::min(topR, right[size_t(y0)]);
    if (topR <= topL) break;  // only narrower from here
    int l = topL, r = topR;
    for (int y1 = cy + 1; y1 <= h; ++y1) {
      // At y1 = cy + 1 the band ends with the middle row, which topL and topR already include;
      // each later step adds row y1 - 1.
      if (y1 > cy + 1) {
        l = std::max(l, left[size_t(y1 - 1)]);
        r = std::min(r, right[size_t(y1 - 1)]);
      }
      if (r <= l) break;
      const PixelRect band{l, y0, r - l, y1 - y0};
      if (band.height * 4 >= h && better(band, wide, true)) wide = band;
      if (band.width * 4 >= w && better(band, tall, false)) tall = band;
    }
  }
  std::vector<PixelRect> found;
  // One band can win both contests, so it is listed once; a contest that no band qualified for
  // adds nothing.
  for (const PixelRect& r : {wide, tall})
    if (r.width > 0 && r.height > 0 && (found.empty() || !(found[0] == r))) found.push_back(r);
  return found;
}

}  // namespace

Renderer::~Renderer() = default;

SdlRenderer::~SdlRenderer() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::Prepare() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Vec2 SdlRenderer::OutputSize() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {float(w), float(h)};
}

// Without a renderer OutputSize is 0 x 0, so that case ends at the size check before the renderer
// is used. Later failures only set ok and error, so the surface is freed on one path.
bool SdlRenderer::SaveScreenshot(const std::string& path, std::string& error) const {
  Vec2 size = OutputSize();
  int w = int(size.x), h = int(size.y);
  if (w <= 0 || h <= 0) {
    error = "nothing to capture: the output is empty";
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    error = SDL_GetError();
    return false;
  }
  bool ok =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (!ok)
    error = std::string("cannot read the frame: ") + SDL_GetError();
  else if (IMG_SavePNG(shot, path.c_str()) != 0) {
    ok = false;
    error = "cannot write " + path + ": " + IMG_GetError();
  }
  SDL_FreeSurface(shot);
  return ok;
}

Color SdlRenderer::ReadPixel(int x, int y) const {
  Uint32 pixel = 0;
  SDL_Rect r{x, y, 1, 1};
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return Color::Clear();
  // ARGB8888 is a packed 32-bit value, so shifts pick the channels whatever the byte order:
  // 0x80FF0000 is red 255 with alpha 128.
  return Color::FromBytes(Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), Uint8(pixel >> 24));
}

// The returned surface belongs to the caller. Null means an empty area, a failed allocation or a
// failed read.
SDL_Surface* SdlRenderer::ReadPixels(const PixelRect& area) const {
  if (area.width <= 0 || area.height <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, area.width, area.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_Rect r{area.x, area.y, area.width, area.height};
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

// Without an area the clip is dropped too, and stays off until the next SetClip. With an area the
// clip stays, and blending is off for the fill so that a transparent colour replaces the old
// pixels; blended, alpha 0 would leave them as they were.
void SdlRenderer::Clear(Color color, const PixelRect* area) {
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  if (!area) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipEmpty_ = false;
    SDL_RenderClear(renderer_);
    return;
  }
  SDL_Rect r{area->x, area->y, area->width, area->height};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &r);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Null means draw everywhere, while an empty rectangle means draw nothing. The empty one is not
// passed to SDL: clipEmpty_ makes the drawing methods return early instead.
void SdlRenderer::SetClip(const PixelRect* clip) {
  clipEmpty_ = clip && (clip->width <= 0 || clip->height <= 0);
  if (!clip || clipEmpty_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::DrawTriangles(GpuTexture* texture, std::span<const DrawVertex> vertices,
                                std::span<const int> indices, Color color, bool replace) {
  if (clipEmpty_) return;
  // scratch_ is a member so its storage is reused from one call to the next.
  scratch_.resize(vertices.size());
  SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  for (size_t i = 0; i < vertices.size(); ++i)
    scratch_[i] =
        SDL_Vertex{{vertices[i].position.x, vertices[i].position.y}, c, {vertices[i].uv.x, vertices[i].uv.y}};
  if (texture) {  // the vertex colour tints; clear what a blit left on the texture
    SDL_SetTextureColorMod(Sdl(texture), 255, 255, 255);
    SDL_SetTextureAlphaMod(Sdl(texture), 255);
  }
  // Replacing writes source pixels, alpha included, over the target. SDL takes the blend mode from
  // the texture when there is one and from the renderer otherwise, so both are switched and both
  // restored.
  if (replace) {
    if (texture) SDL_SetTextureBlendMode(Sdl(texture), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  }
  SDL_RenderGeometry(renderer_, Sdl(texture), scratch_.data(), int(scratch_.size()), indices.data(),
                     int(indices.size()));
  if (replace) {
    if (texture) SDL_SetTextureBlendMode(Sdl(texture), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
}

void SdlRenderer::FillRect(Rect screen, Color color) {
  if (clipEmpty_) return;
  SDL_FRect dst{screen.x, screen.y, screen.width, screen.height};
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SDL_RenderFillRectF(renderer_, &dst);
}

void SdlRenderer::DrawTexture(GpuTexture* texture, Rect screen, Color tint, bool flipX, bool flipY) {
  if (clipEmpty_ || !texture) return;
  SDL_FRect dst{screen.x, screen.y, screen.width, screen.height};
  if (int w = 0, h = 0;
      SDL_QueryTexture(Sdl(texture), nullptr, nullptr, &w, &h) == 0 && DrawsAtTextureSize(screen, w, h)) {
    dst.w = float(w);  // a copy, not a stretch by a fraction of a pixel
    dst.h = float(h);
  }
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureColorMod(Sdl(texture), Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(Sdl(texture), Byte(tint.a));
  // Skipping the blend is right only if the tint is opaque as well. The test uses the rounded
  // byte: alpha 0.999 becomes 255 and qualifies, 0.998 becomes 254 and is blended.
  bool opaque = Byte(tint.a) == 255 && SDL_GetTextureUserData(Sdl(texture)) == &opaqueMark;
  if (opaque) SDL_SetTextureBlendMode(Sdl(texture), SDL_BLENDMODE_NONE);
  SDL_RenderCopyExF(renderer_, Sdl(texture), nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
  if (opaque) SDL_SetTextureBlendMode(Sdl(texture), SDL_BLENDMODE_BLEND);
}

// The surface is only read and stays the caller's. Null is returned for a null surface or when SDL
// cannot make the texture.
GpuTexture* SdlRenderer::CreateTexture(SDL_Surface* pixels) {
  if (!pixels) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, pixels);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto* texture = reinterpret_cast<GpuTexture*>(t);
  if (Opaque(pixels)) {
    SDL_SetTextureUserData(t, &opaqueMark);
    opaqueAreas_[texture] = {{0, 0, pixels->w, pixels->h}};
  } else if (pixels->w >= kOccluderSide && pixels->h >= kOccluderSide &&
             pixels->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(pixels)) {
    std::vector<PixelRect> core = OpaqueCore(pixels);
    // Both sides must reach the minimum: a 150 x 50 core in a 200 x 100 picture is dropped, and
    // the texture then has no entry.
    std::erase_if(core,
                  [](const PixelRect& r) { return r.width < kOccluderSide || r.height < kOccluderSide; });
    if (!core.empty()) opaqueAreas_[texture] = std::move(core);
  }
  return texture;
}

void SdlRenderer::DestroyTexture(GpuTexture* texture) {
  if (!texture) return;
  // The map is keyed by address, which a later texture may get again; an entry left behind would
  // claim opaque areas for the wrong picture.
  opaqueAreas_.erase(texture);
  SDL_DestroyTexture(Sdl(texture));
}

// The span views the stored vector, so it must not be used after DestroyTexture. An empty span
// means no area was recorded, not that the texture has no opaque pixels.
std::span<const PixelRect> SdlRenderer::OpaqueAreas(GpuTexture* texture) const {
  auto it = opaqueAreas_.find(texture);
  if (it == opaqueAreas_.end()) return {};
  return it->second;
}

GpuTexture* SdlRenderer::CreateTarget(int width, int height) {
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  // A new target's contents are undefined, so it is cleared to transparent. SDL is called directly
  // rather than through SetTarget, which leaves the clip flags alone, and the previous target is
  // put back.
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, t);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetRenderTarget(renderer_, before);
  return reinterpret_cast<GpuTexture*>(t);
}

void SdlRenderer::SetTarget(GpuTexture* target) {
  // The output's flag is saved only when leaving the output. Going from output to target A to
  // target B and back, the second switch must not overwrite it with A's flag.
  if (target && !onTarget_) outputClipEmpty_ = clipEmpty_;
  SDL_SetRenderTarget(renderer_, Sdl(target));  // SDL keeps the output's clip meanwhile
  clipEmpty_ = target ? false : outputClipEmpty_;
  onTarget_ = target != nullptr;
}

// Matching is exact and case sensitive; for other text `choice` keeps its value.
bool ParseRendererChoice(std::string_view text, RendererChoice& choice) {
  if (text == "auto")
    choice = RendererChoice::Auto;
  else if (text == "software")
    choice = RendererChoice::Software;
  else if (text == "accelerated")
    choice = RendererChoice::Accelerated;
  else
    return false;
  return true;
}

// Looks for the names anywhere in the string, ignoring case, so "llvmpipe (LLVM, 256 bits)"
// matches. An empty string gives false, so a renderer that is not OpenGL is kept.
bool IsSoftwareRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

namespace {

/// False when the system has no GPU device node at all, so any OpenGL would be a software
/// rasteriser: no need to start one to ask. Systems without such nodes answer true.
bool MayHaveGpu() {
#ifdef __linux__
  // With an error code a missing folder gives an empty loop instead of an exception, and the
  // answer is then false.
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidiactl", ec)) return true;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  return false;
#else
  return true;
#endif
}

/// GL_RENDERER of the current OpenGL context; empty without one.
std::string CurrentGlRenderer() {
  // The function is looked up at run time, through the context that creating the renderer made
  // current.
  if (!SDL_GL_GetCurrentContext()) return {};
  using GetString = const unsigned char*(SDLCALL*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

std::unique_ptr<WindowRenderer> WindowRenderer::Create(SDL_Window* window, RendererChoice choice,
                                                       std::string& error) {
  std::unique_ptr<WindowRenderer> r(new WindowRenderer());
  r->window_ = window;
  std::string why = choice == RendererChoice::Auto ? "" : " (asked for)";
  bool tryAccelerated = choice != RendererChoice::Software;
  if (choice == RendererChoice::Auto && !MayHaveGpu()) {
    tryAccelerated = false;
    why = " (no GPU device)";
  }
  if (tryAccelerated) {
    // Tries with vsync first, then without it, and keeps the first renderer that can be made.
    for (Uint32 flags :
         {Uint32(SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC), Uint32(SDL_RENDERER_ACCELERATED)}) {
      r->renderer_ = SDL_CreateRenderer(window, -1, flags);
      if (r->renderer_) break;
    }
    if (r->renderer_ && choice == RendererChoice::Auto) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(r->renderer_, &info);
      std::string gl =
          info.name && std::string_view(info.name).starts_with("opengl") ? CurrentGlRenderer() : "";
      if (IsSoftwareRasteriser(gl)) {
        SDL_DestroyRenderer(r->renderer_);
        // Null sends control to the software fallback below and keeps the destructor from
        // destroying this renderer twice.
        r->renderer_ = nullptr;
        why = " (OpenGL is " + gl + ")";
      }
    }
  }
  if (!r->renderer_) {
    // Straight onto the window's own surface: a GL surface under it would bring the GL back.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r->renderer_) {
    error = std::string("no renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r->renderer_, &info);
  // Taken from the renderer actually made, as a fallback may differ from what was requested;
  // PresentArea depends on accelerated_ being right.
  r->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  r->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  r->description_ = std::string(info.name ? info.name : "?") + why;
  r->Prepare();
  return r;
}

void WindowRenderer::Present() {
  SDL_RenderPresent(renderer_);
}

// An empty list presents the whole frame, not nothing. For a partial update, queued drawing is
// flushed first, or the window would be sent old pixels; if the update fails, the whole frame is
// presented.
void WindowRenderer::PresentArea(const std::vector<PixelRect>& area) {
  if (accelerated_ || area.empty()) {
    Present();
    return;
  }
  // The software renderer draws into the window surface; send the window only what changed.
  SDL_RenderFlush(renderer_);
  std::vector<SDL_Rect> rects;
  rects.reserve(area.size());
  for (const PixelRect& a : area) rects.push_back({a.x, a.y, a.width, a.height});
  if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size())) != 0) Present();
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "offscreen size must be positive";
    return nullptr;
  }
  // Held by the smart pointer from the start, so if the renderer cannot be made, the destructor
  // still frees the surface.
  std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->surface_) {
    error = std::string("cannot make the offscreen surface: ") + SDL_GetError();
    return nullptr;
  }
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) {
    error = std::string("cannot make the software renderer: ") + SDL_GetError();
    return nullptr;
  }
  r->Prepare();
  return r;
}

OffscreenRenderer::~OffscreenRenderer() {
  if (renderer_) SDL_DestroyRenderer(renderer_);  // before the surface it draws into
  // The base destructor runs next and destroys any renderer that is not null, so this prevents a
  // second destroy.
  renderer_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace platform

#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace platform {
namespace {

Uint8 Byte(float v) {
  return Uint8(std::clamp(v, 0.f, 1.f) * 255 + 0.5f);
}

SDL_Texture* Sdl(GpuTexture* texture) {
  return reinterpret_cast<SDL_Texture*>(texture);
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
  return Color::FromBytes(Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), Uint8(pixel >> 24));
}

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

void SdlRenderer::SetClip(const PixelRect* clip) {
  clipEmpty_ = clip && (clip->width <= 0 || clip->height <= 0);
  if (!clip || clipEmpty_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::DrawTriangles(GpuTexture* texture, const std::vector<DrawVertex>& vertices,
                                const std::vector<int>& indices, Color color) {
  if (clipEmpty_) return;
  scratch_.resize(vertices.size());
  SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  for (size_t i = 0; i < vertices.size(); ++i)
    scratch_[i] =
        SDL_Vertex{{vertices[i].position.x, vertices[i].position.y}, c, {vertices[i].uv.x, vertices[i].uv.y}};
  if (texture) {  // the vertex colour tints; clear what a blit left on the texture
    SDL_SetTextureColorMod(Sdl(texture), 255, 255, 255);
    SDL_SetTextureAlphaMod(Sdl(texture), 255);
  }
  SDL_RenderGeometry(renderer_, Sdl(texture), scratch_.data(), int(scratch_.size()), indices.data(),
                     int(indices.size()));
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
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureColorMod(Sdl(texture), Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(Sdl(texture), Byte(tint.a));
  SDL_RenderCopyExF(renderer_, Sdl(texture), nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
}

GpuTexture* SdlRenderer::CreateTexture(SDL_Surface* pixels) {
  if (!pixels) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, pixels);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return reinterpret_cast<GpuTexture*>(t);
}

void SdlRenderer::DestroyTexture(GpuTexture* texture) {
  if (texture) SDL_DestroyTexture(Sdl(texture));
}

std::unique_ptr<WindowRenderer> WindowRenderer::Create(SDL_Window* window, std::string& error) {
  std::unique_ptr<WindowRenderer> r(new WindowRenderer());
  const Uint32 attempts[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, SDL_RENDERER_ACCELERATED,
                             SDL_RENDERER_SOFTWARE};
  for (Uint32 flags : attempts) {
    r->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (r->renderer_) break;
  }
  if (!r->renderer_) {
    error = std::string("no renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r->renderer_, &info);
  r->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  r->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  r->Prepare();
  return r;
}

void WindowRenderer::Present() {
  SDL_RenderPresent(renderer_);
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "offscreen size must be positive";
    return nullptr;
  }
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
  renderer_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace platform

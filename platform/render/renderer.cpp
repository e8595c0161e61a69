#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace platform {

Renderer::~Renderer() = default;

Vec2 Renderer::OutputSize() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {float(w), float(h)};
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) const {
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

Color Renderer::ReadPixel(int x, int y) const {
  Uint32 pixel = 0;
  SDL_Rect r{x, y, 1, 1};
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return Color::Clear();
  return Color::FromBytes(Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), Uint8(pixel >> 24));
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
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  return r;
}

WindowRenderer::~WindowRenderer() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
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
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  return r;
}

OffscreenRenderer::~OffscreenRenderer() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace platform

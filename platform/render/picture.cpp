#include "platform/render/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

std::atomic<uint64_t> nextPictureId{1};

bool EndsWith(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return converted;
}

/// Copies `src` into the middle of a new transparent w x h surface.
SDL_Surface* CentreIn(SDL_Surface* src, int w, int h) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  SDL_Rect dst{(w - src->w) / 2, (h - src->h) / 2, src->w, src->h};
  SDL_BlitSurface(src, nullptr, out, &dst);
  return out;
}

}  // namespace

Picture::Picture() : id_(nextPictureId++) {}

Picture::~Picture() {
  if (bitmap_) SDL_FreeSurface(bitmap_);
}

std::shared_ptr<Picture> Picture::LoadAsset(const std::string& resolvedPath, std::string& error) {
  if (EndsWith(resolvedPath, ".svg")) {
    std::ifstream in(resolvedPath, std::ios::binary);
    if (!in) {
      error = "cannot open picture " + resolvedPath;
      return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto p = FromSvg(text.str(), error);
    if (!p) error = resolvedPath + ": " + error;
    return p;
  }
  SDL_Surface* s = ToArgb(IMG_Load(resolvedPath.c_str()));
  if (!s) {
    error = "cannot load picture " + resolvedPath + ": " + IMG_GetError();
    return nullptr;
  }
  return FromSurface(s);
}

std::shared_ptr<Picture> Picture::FromSurface(SDL_Surface* surface) {
  std::shared_ptr<Picture> p(new Picture());
  p->bitmap_ = ToArgb(surface);
  if (p->bitmap_) {
    p->width_ = p->bitmap_->w;
    p->height_ = p->bitmap_->h;
  }
  return p;
}

std::shared_ptr<Picture> Picture::FromSvg(std::string svgText, std::string& error) {
  // Decode once at the natural size: checks the file and gives the aspect ratio.
  SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), int(svgText.size()));
  // IMG_isSVG first: the SVG decoder of SDL_image 2.6 leaks a little on every failure.
  SDL_Surface* probe = rw && IMG_isSVG(rw) ? IMG_LoadSVG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!probe || probe->w <= 0 || probe->h <= 0) {
    error = std::string("not a readable SVG picture: ") + IMG_GetError();
    if (probe) SDL_FreeSurface(probe);
    return nullptr;
  }
  std::shared_ptr<Picture> p(new Picture());
  p->width_ = probe->w;
  p->height_ = probe->h;
  SDL_FreeSurface(probe);
  p->svg_ = std::move(svgText);
  return p;
}

SDL_Surface* Picture::Rasterise(int width, int height) const {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (!IsVector()) {
    if (!bitmap_) return nullptr;
    float scale = std::min(float(width) / width_, float(height) / height_);
    int w = std::max(1, int(width_ * scale + 0.5f)), h = std::max(1, int(height_ * scale + 0.5f));
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled) return nullptr;
    SDL_SetSurfaceBlendMode(bitmap_, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(bitmap_, nullptr, scaled, nullptr);
    SDL_Surface* out = CentreIn(scaled, width, height);
    SDL_FreeSurface(scaled);
    return out;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), int(svg_.size()));
  if (!rw) return nullptr;
  SDL_Surface* fitted = ToArgb(IMG_LoadSizedSVG_RW(rw, width, height));
  SDL_RWclose(rw);
  if (!fitted) return nullptr;
  if (fitted->w == width && fitted->h == height) return fitted;
  // The rasteriser keeps the aspect ratio, so one side may come out short.
  SDL_Surface* out = CentreIn(fitted, width, height);
  SDL_FreeSurface(fitted);
  return out;
}

}  // namespace platform

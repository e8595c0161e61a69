#pragma once
// A picture asset: a bitmap (PNG) or a vector picture (SVG). Bitmaps are decoded once;
// vector pictures keep their source and are rasterised at the size they appear on
// screen (see TextureCache), so they stay sharp at any size.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/asset.h"

struct SDL_Surface;

namespace platform {

/// The natural size in pixels of an SVG picture read from its root element alone: the
/// width and height attributes (px, pt, pc, mm, cm, in at 96 dpi), or the viewBox's size
/// where they are missing, rounded up as the rasteriser sizes its output. False when the
/// text has no <svg> root or the root does not give both sides (the picture must be drawn
/// to learn them).
bool SvgSizeFromHeader(std::string_view svg, int& width, int& height);

class Picture : public Asset {
 public:
  ~Picture() override;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  [[nodiscard]] static std::shared_ptr<Picture> LoadAsset(const std::string& resolvedPath,
                                                          std::string& error);
  /// Takes ownership of the surface (tests, generated pictures).
  static std::shared_ptr<Picture> FromSurface(SDL_Surface* surface);
  [[nodiscard]] static std::shared_ptr<Picture> FromSvg(std::string svgText, std::string& error);

  bool IsVector() const { return !svg_.empty(); }
  /// Natural size in pixels: the bitmap's size, or the vector picture's own size.
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// The decoded bitmap in ARGB8888 (null for a vector picture).
  SDL_Surface* Bitmap() const { return bitmap_; }
  /// A width x height surface with the picture fitted inside, keeping its aspect ratio,
  /// and centred; the caller frees it. A bitmap is scaled, a vector picture rasterised (or,
  /// when loaded from a file, taken from the RasterCache).
  SDL_Surface* Rasterise(int width, int height) const;
  /// Unique for the life of the process (cache key that survives address reuse).
  uint64_t Id() const { return id_; }
  /// A hash of the vector picture's source text (0 for a bitmap): the raster cache's key.
  uint64_t ContentHash() const { return contentHash_; }
  /// The source text, or the bitmap's pixels.
  size_t MemoryBytes() const override {
    return sizeof(*this) + svg_.size() + (bitmap_ ? size_t(width_) * size_t(height_) * 4 : 0);
  }

 private:
  Picture();
  SDL_Surface* RasteriseSvg(int width, int height) const;
  std::string svg_;
  SDL_Surface* bitmap_ = nullptr;
  int width_ = 0, height_ = 0;
  uint64_t id_;
  uint64_t contentHash_ = 0;
};

}  // namespace platform

#pragma once
// Everything Graphics draws derives from Drawable. Graphics hands each live drawable a
// DrawContext whose transform maps the drawable's local units (y up) to screen pixels.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/rect.h"
#include "platform/render/texture_cache.h"

struct SDL_Renderer;

namespace platform {

/// A point of textured geometry: position in local units, uv in texture space (v down).
struct DrawVertex {
  Vec2 position;
  Vec2 uv;
};

class DrawContext {
 public:
  DrawContext(SDL_Renderer* renderer, TextureCache& cache) : renderer_(renderer), cache_(cache) {}

  Affine2 toScreen;       ///< the drawable's local units -> screen pixels
  Affine2 worldToScreen;  ///< world units -> screen pixels through the main camera

  TextureCache& Cache() { return cache_; }
  /// Pixels per local unit along local x and y (raster sizes of pictures and texts).
  Vec2 PixelScale() const;
  /// Draws triangles (indices into vertices); without a texture they are filled with the colour.
  void Triangles(const Texture& texture, const std::vector<DrawVertex>& vertices,
                 const std::vector<int>& indices, Color color);
  /// Draws a texture over a local rectangle; uvMin/uvMax in texture space (v down).
  void Quad(const Texture& texture, Rect local, Color color, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
  int DrawCalls() const { return drawCalls_; }

 private:
  SDL_Renderer* renderer_;
  TextureCache& cache_;
  int drawCalls_ = 0;
};

class Drawable : public Component {
 public:
  /// Name of a sorting layer known to Graphics (unknown names draw as "Default").
  std::string sortingLayer = "Default";
  /// Order within the layer: higher draws on top.
  int sortingOrder = 0;

  virtual void Draw(DrawContext& context) = 0;
};

}  // namespace platform

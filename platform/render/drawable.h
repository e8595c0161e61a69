#pragma once
// Everything Graphics draws derives from Drawable. Graphics hands each live drawable a
// DrawContext whose transform maps the drawable's local units (y up) to screen pixels.
//
// Geometry guard. Scene files can put a rectangle anywhere (an anchor of 1e7, a canvas
// without its components): a backend (SDL's software rasteriser) overflows on screen coordinates
// not far past 10^5 pixels, so nothing reaches the Renderer unchecked. Geometry that is not finite, or lies
// beyond kRefuseBeyond pixels, is not drawn, with one log line naming the node; geometry
// beyond kClipBeyond is clipped to the output first. Raster sizes (pictures, texts) are capped.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/rect.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_cache.h"

namespace platform {

/// A raster length in pixels for `length` pixels of geometry: at least 1, at most `limit`,
/// and 1 for a length that is not a finite positive number.
int RasterPixels(float length, int limit = 4096);

/// What one drawing call asked of the Renderer, in screen pixels: kept so that a frame can be
/// compared with the last one and only its changed part drawn again (Graphics).
struct DrawCommand {
  enum class Kind : uint8_t { Triangles, FillRect, Blit };
  Kind kind = Kind::Triangles;
  bool flipX = false, flipY = false;
  GpuTexture* texture = nullptr;
  uint64_t textureVersion = 0;
  int textureWidth = 0, textureHeight = 0;
  Color color;
  Rect dst;                                                                   ///< FillRect and Blit
  uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  ///< Triangles
};

/// Recorded drawing calls of a frame, and what they touch.
class DrawList {
 public:
  void Clear();
  size_t Size() const { return commands_.size(); }
  void AddTriangles(const Texture& texture, const std::vector<DrawVertex>& vertices,
                    const std::vector<int>& indices, Color color);
  void AddFillRect(Rect dst, Color color);
  void AddBlit(const Texture& texture, Rect dst, Color color, bool flipX, bool flipY);
  /// Draws commands [first, first + count) through the renderer, moved by `offset` pixels.
  void Replay(Renderer& renderer, size_t first, size_t count, Vec2 offset = {}) const;
  /// A hash of everything commands [first, first + count) draw (textures, geometry, colours).
  uint64_t Hash(size_t first, size_t count) const;
  /// The screen box those commands can touch; false when they touch nothing.
  bool Bounds(size_t first, size_t count, Rect& box) const;
  /// True when those commands draw the same pixels whether drawn whole or in parts under a
  /// clip (no scaled copies: see DrawsAtTextureSize).
  bool SameUnderClip(size_t first, size_t count) const;
  /// Adds to `areas` the screen rectangles those commands cover with fully opaque pixels, hiding
  /// whatever was drawn there before (of each fill or copy, a pixel in from its edges).
  void OpaqueAreas(const Renderer& renderer, size_t first, size_t count, std::vector<PixelRect>& areas) const;

 private:
  std::vector<DrawCommand> commands_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
};

/// A scene's clip rectangle (screen pixels) in whole pixels: rounded outwards and kept to what
/// an int holds; an empty or inverted one has no size.
PixelRect ClipPixels(const Rect& clip);

class DrawContext {
 public:
  /// Screen coordinates (pixels) beyond which no scene means what it says: refused.
  static constexpr float kRefuseBeyond = 1e7f;
  /// Screen coordinates beyond which geometry is clipped to the output before the Renderer sees it.
  static constexpr float kClipBeyond = 16384.f;

  /// Draws through the renderer at once.
  DrawContext(Renderer& renderer, TextureCache& cache) : renderer_(&renderer), cache_(cache) {}
  /// Records into `list` instead, for an output of `outputSize` pixels (Graphics).
  DrawContext(DrawList& list, Vec2 outputSize, TextureCache& cache)
      : list_(&list), outputSize_(outputSize), cache_(cache) {}

  Affine2 toScreen;            ///< the drawable's local units -> screen pixels
  Affine2 worldToScreen;       ///< world units -> screen pixels through the main camera
  const Node* node = nullptr;  ///< whose drawable draws now (named in a refusal)
  /// Tinted copies come from the cache's tinted drawing of the texture (TextureCache::ForTinted);
  /// off for a drawable that draws one texture in many tints at once (particles).
  bool tintedCopies = true;

  TextureCache& Cache() { return cache_; }
  /// Pixels per local unit along local x and y (raster sizes of pictures and texts).
  Vec2 PixelScale() const;
  /// Draws triangles (indices into vertices, positions in local units); without a texture
  /// they are filled with the colour.
  void Triangles(const Texture& texture, const std::vector<DrawVertex>& vertices,
                 const std::vector<int>& indices, Color color);
  /// Draws a texture over a local rectangle; uvMin/uvMax in texture space (v down).
  void Quad(const Texture& texture, Rect local, Color color, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
  int DrawCalls() const { return drawCalls_; }
  /// False when `local` maps to geometry the guard refuses (logged once per node): the
  /// drawable should then skip its raster work too.
  bool Accepts(Rect local);
  /// False when `local` lies wholly outside the output: a picture there needs no raster.
  bool Visible(Rect local) const;
  /// Logs once per node that its drawing is refused, and why.
  void Refuse(const std::string& why);
  /// Draws only inside `clip` (screen pixels, top left origin; see ClipPixels) from now on;
  /// null draws everywhere. Drawing at once only: a recording keeps its clip apart.
  void SetClip(const Rect* clip);

 private:
  /// A turned textured quad copied from the cache's upright drawing of it (see
  /// TextureCache::ForTurned); false when it must be drawn as triangles.
  bool Turned(const Texture& texture, Rect local, Color color, Vec2 uvMin, Vec2 uvMax);
  /// A copy of the texture over `dst` (screen pixels); a tinted one from the cache's tinted
  /// drawing of it (see TextureCache::ForTinted) where it can.
  void Blit(const Texture& texture, Rect dst, Color color, bool flipX, bool flipY);

  Renderer* renderer_ = nullptr;
  DrawList* list_ = nullptr;
  Vec2 outputSize_;
  TextureCache& cache_;
  std::vector<DrawVertex> screen_;  // scratch: the vertices in screen pixels
  std::vector<int> clippedIndices_;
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

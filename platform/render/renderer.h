#pragma once
// Where frames are drawn. Renderer is all the engine asks of a drawing backend: its output
// size, textures made from pixels, textured triangles and rectangles in screen pixels, a clip
// rectangle, presenting, and reading the frame back (screenshots, tests). Nothing above
// render/ sees which backend draws; DrawContext (drawable.h) is the drawables' side of it and
// keeps the geometry guard, so a backend only ever receives finite coordinates near the output.
//
// SdlRenderer is the backend on SDL's 2D renderer: WindowRenderer draws into a window,
// OffscreenRenderer into a software surface in memory. A GL or phone backend is one more
// Renderer, made by its own front end (platform/window).
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/rect.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Window;

namespace platform {

/// A texture of one renderer's own kind: only the renderer that made it draws or frees it.
struct GpuTexture;

/// A point of textured geometry: position (a drawable's local units, or screen pixels when a
/// backend receives it), uv in texture space (v down).
struct DrawVertex {
  Vec2 position;
  Vec2 uv;
};

/// Whole pixels of the output, top left origin.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

/// True when a texture of w x h pixels drawn over `dst` is drawn at its own size (within a
/// pixel): such a copy is placed pixel for pixel, so drawing it in parts under a clip gives the
/// same pixels as drawing it whole, which a scaled copy does not promise.
inline bool DrawsAtTextureSize(const Rect& dst, int w, int h) {
  float dw = dst.width - float(w), dh = dst.height - float(h);
  return dw > -1 && dw < 1 && dh > -1 && dh < 1;
}

class Renderer {
 public:
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Size of the drawing area in pixels (on a high-DPI window, larger than the window size).
  virtual Vec2 OutputSize() const = 0;
  virtual void Present() = 0;
  /// Presents a frame in which only `area` changed since the last one shown (a backend that
  /// can send the screen less than the whole frame does so).
  virtual void PresentArea(const std::vector<PixelRect>& area) {
    (void)area;
    Present();
  }
  /// True when what was drawn stays in place after Present, so a frame may redraw only its
  /// changed part; false when each frame must be drawn whole (a GPU's swapped back buffer).
  virtual bool KeepsFrame() const = 0;
  virtual bool IsOffscreen() const = 0;
  /// Writes what has been drawn since the last present as a PNG file.
  [[nodiscard]] virtual bool SaveScreenshot(const std::string& path, std::string& error) const = 0;
  /// The pixel at (x, y) of the current frame (tests and tools).
  virtual Color ReadPixel(int x, int y) const = 0;
  /// The pixels of `area` of what is drawn into now (the output, or the target set), as a new
  /// ARGB8888 surface the caller frees; null when the backend cannot read them back.
  virtual SDL_Surface* ReadPixels(const PixelRect& area) const {
    (void)area;
    return nullptr;
  }

  // Drawing, in screen pixels with the origin at the top left. Everything blends over what
  // is there, except Clear.
  /// Sets every pixel of `area` (null: the whole output, whatever the clip) to the colour.
  virtual void Clear(Color color, const PixelRect* area = nullptr) = 0;
  /// Draws only inside `clip` from now on; null draws everywhere. An empty rectangle draws nothing.
  virtual void SetClip(const PixelRect* clip) = 0;
  /// Triangles (indices into vertices) tinted by the colour; without a texture, filled with it.
  /// `replace` writes the texture's pixels as they are instead of blending them over.
  virtual void DrawTriangles(GpuTexture* texture, std::span<const DrawVertex> vertices,
                             std::span<const int> indices, Color color, bool replace = false) = 0;
  virtual void FillRect(Rect screen, Color color) = 0;
  /// The whole texture over `screen`, tinted, mirrored as asked; at its own size when
  /// DrawsAtTextureSize.
  virtual void DrawTexture(GpuTexture* texture, Rect screen, Color tint, bool flipX, bool flipY) = 0;
  /// A blended, smoothly scaled texture of the pixels (the surface stays the caller's); null
  /// on failure. SDL_Surface is the engine's picture in memory, whatever the backend.
  virtual GpuTexture* CreateTexture(SDL_Surface* pixels) = 0;
  virtual void DestroyTexture(GpuTexture* texture) = 0;
  /// Rectangles of the texture's pixels (top left origin) that are all fully opaque, found when it
  /// was made (for a rounded panel, its widest and its tallest band); empty when none is known.
  /// What they cover hides whatever lies under them.
  virtual std::span<const PixelRect> OpaqueAreas(GpuTexture* texture) const {
    (void)texture;
    return {};
  }
  /// A transparent w x h texture that can be drawn into (SetTarget); null on failure.
  virtual GpuTexture* CreateTarget(int width, int height) = 0;
  /// Draws into `target` from now on (its pixels, top left origin, no clip); null: the output
  /// again, with its clip as it was.
  virtual void SetTarget(GpuTexture* target) = 0;

 protected:
  Renderer() = default;
};

/// The backend on SDL's 2D renderer (accelerated or software).
class SdlRenderer : public Renderer {
 public:
  ~SdlRenderer() override;
  Vec2 OutputSize() const override;
  [[nodiscard]] bool SaveScreenshot(const std::string& path, std::string& error) const override;
  Color ReadPixel(int x, int y) const override;
  SDL_Surface* ReadPixels(const PixelRect& area) const override;
  void Clear(Color color, const PixelRect* area = nullptr) override;
  void SetClip(const PixelRect* clip) override;
  void DrawTriangles(GpuTexture* texture, std::span<const DrawVertex> vertices, std::span<const int> indices,
                     Color color, bool replace = false) override;
  void FillRect(Rect screen, Color color) override;
  void DrawTexture(GpuTexture* texture, Rect screen, Color tint, bool flipX, bool flipY) override;
  GpuTexture* CreateTexture(SDL_Surface* pixels) override;
  void DestroyTexture(GpuTexture* texture) override;
  std::span<const PixelRect> OpaqueAreas(GpuTexture* texture) const override;
  GpuTexture* CreateTarget(int width, int height) override;
  void SetTarget(GpuTexture* target) override;

 protected:
  SdlRenderer() = default;
  /// Blending on; called once the SDL renderer exists.
  void Prepare();
  SDL_Renderer* renderer_ = nullptr;

 private:
  std::unordered_map<GpuTexture*, std::vector<PixelRect>>
      opaqueAreas_;                  // of the textures large enough to hide much
  std::vector<SDL_Vertex> scratch_;  // the last DrawTriangles' vertices, kept for their capacity
  bool clipEmpty_ = false;           // SDL reads an empty clip rectangle as "no clip"
  bool outputClipEmpty_ = false;     // clipEmpty_ of the output while drawing into a target
  bool onTarget_ = false;
};

/// Which renderer a window gets.
///  - Auto: the accelerated renderer (with vsync where it can) on a real GPU; SDL's software
///    renderer on the window surface when the only OpenGL is a software rasteriser (llvmpipe,
///    softpipe, swrast: drawing the same pictures on the processor, behind a GL layer that costs
///    start-up time, threads and memory), or when the system has no GPU device at all.
///  - Software, Accelerated: that one (accelerated falls back to software where it cannot).
enum class RendererChoice { Auto, Software, Accelerated };
/// "auto", "software" or "accelerated"; false for anything else.
[[nodiscard]] bool ParseRendererChoice(std::string_view text, RendererChoice& choice);
/// True when an OpenGL renderer string (GL_RENDERER) names a software rasteriser.
bool IsSoftwareRasteriser(std::string_view glRenderer);

/// Draws into a window: see RendererChoice (the dummy video driver only has the software renderer).
class WindowRenderer : public SdlRenderer {
 public:
  [[nodiscard]] static std::unique_ptr<WindowRenderer> Create(SDL_Window* window, RendererChoice choice,
                                                              std::string& error);
  void Present() override;
  /// The software renderer sends only the changed rectangles to the window.
  void PresentArea(const std::vector<PixelRect>& area) override;
  bool KeepsFrame() const override { return !accelerated_; }
  bool IsOffscreen() const override { return false; }
  bool Accelerated() const { return accelerated_; }
  bool VSync() const { return vsync_; }
  /// Which renderer drew, and why it was chosen ("software: OpenGL is llvmpipe (...)").
  const std::string& Description() const { return description_; }

 private:
  WindowRenderer() = default;
  SDL_Window* window_ = nullptr;
  bool accelerated_ = false;
  bool vsync_ = false;
  std::string description_;
};

/// Draws into a software surface in memory: headless runs and tests.
class OffscreenRenderer : public SdlRenderer {
 public:
  [[nodiscard]] static std::unique_ptr<OffscreenRenderer> Create(int width, int height, std::string& error);
  ~OffscreenRenderer() override;
  void Present() override {}
  bool KeepsFrame() const override { return true; }
  bool IsOffscreen() const override { return true; }
  SDL_Surface* Surface() const { return surface_; }

 private:
  OffscreenRenderer() = default;
  SDL_Surface* surface_ = nullptr;
};

}  // namespace platform

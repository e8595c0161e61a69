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
#include <string>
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

class Renderer {
 public:
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Size of the drawing area in pixels (on a high-DPI window, larger than the window size).
  virtual Vec2 OutputSize() const = 0;
  virtual void Present() = 0;
  virtual bool IsOffscreen() const = 0;
  /// Writes what has been drawn since the last present as a PNG file.
  virtual bool SaveScreenshot(const std::string& path, std::string& error) const = 0;
  /// The pixel at (x, y) of the current frame (tests and tools).
  virtual Color ReadPixel(int x, int y) const = 0;

  // Drawing, in screen pixels with the origin at the top left. Everything blends over what
  // is there, except Clear.
  /// Sets every pixel of `area` (null: the whole output, whatever the clip) to the colour.
  virtual void Clear(Color color, const PixelRect* area = nullptr) = 0;
  /// Draws only inside `clip` from now on; null draws everywhere. An empty rectangle draws nothing.
  virtual void SetClip(const PixelRect* clip) = 0;
  /// Triangles (indices into vertices) tinted by the colour; without a texture, filled with it.
  virtual void DrawTriangles(GpuTexture* texture, const std::vector<DrawVertex>& vertices,
                             const std::vector<int>& indices, Color color) = 0;
  virtual void FillRect(Rect screen, Color color) = 0;
  /// The whole texture over `screen`, tinted, mirrored as asked.
  virtual void DrawTexture(GpuTexture* texture, Rect screen, Color tint, bool flipX, bool flipY) = 0;
  /// A blended, smoothly scaled texture of the pixels (the surface stays the caller's); null
  /// on failure. SDL_Surface is the engine's picture in memory, whatever the backend.
  virtual GpuTexture* CreateTexture(SDL_Surface* pixels) = 0;
  virtual void DestroyTexture(GpuTexture* texture) = 0;

 protected:
  Renderer() = default;
};

/// The backend on SDL's 2D renderer (accelerated or software).
class SdlRenderer : public Renderer {
 public:
  ~SdlRenderer() override;
  Vec2 OutputSize() const override;
  bool SaveScreenshot(const std::string& path, std::string& error) const override;
  Color ReadPixel(int x, int y) const override;
  void Clear(Color color, const PixelRect* area = nullptr) override;
  void SetClip(const PixelRect* clip) override;
  void DrawTriangles(GpuTexture* texture, const std::vector<DrawVertex>& vertices,
                     const std::vector<int>& indices, Color color) override;
  void FillRect(Rect screen, Color color) override;
  void DrawTexture(GpuTexture* texture, Rect screen, Color tint, bool flipX, bool flipY) override;
  GpuTexture* CreateTexture(SDL_Surface* pixels) override;
  void DestroyTexture(GpuTexture* texture) override;

 protected:
  SdlRenderer() = default;
  /// Blending on; called once the SDL renderer exists.
  void Prepare();
  SDL_Renderer* renderer_ = nullptr;

 private:
  std::vector<SDL_Vertex> scratch_;  // the last DrawTriangles' vertices, kept for their capacity
  bool clipEmpty_ = false;           // SDL reads an empty clip rectangle as "no clip"
};

/// Draws into a window: accelerated with vsync where the platform allows it, else the
/// software renderer (the dummy video driver refuses accelerated renderers).
class WindowRenderer : public SdlRenderer {
 public:
  static std::unique_ptr<WindowRenderer> Create(SDL_Window* window, std::string& error);
  void Present() override;
  bool IsOffscreen() const override { return false; }
  bool Accelerated() const { return accelerated_; }
  bool VSync() const { return vsync_; }

 private:
  WindowRenderer() = default;
  bool accelerated_ = false;
  bool vsync_ = false;
};

/// Draws into a software surface in memory: headless runs and tests.
class OffscreenRenderer : public SdlRenderer {
 public:
  static std::unique_ptr<OffscreenRenderer> Create(int width, int height, std::string& error);
  ~OffscreenRenderer() override;
  void Present() override {}
  bool IsOffscreen() const override { return true; }
  SDL_Surface* Surface() const { return surface_; }

 private:
  OffscreenRenderer() = default;
  SDL_Surface* surface_ = nullptr;
};

}  // namespace platform

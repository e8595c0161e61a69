#pragma once
// Where frames are drawn. Renderer is all the engine asks of a backend: the output size,
// textures made from pixels, textured triangles and rectangles, a clip rectangle, presenting,
// and reading the frame back (screenshots). The SDL renderer backs the window and the offscreen
// surface; a GL or phone backend is one more Renderer, and nothing above render/ sees which.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/rect.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace platform {

/// A texture of some renderer's own kind; only the renderer that made it draws or frees it.
struct GpuTexture;

/// A point of textured geometry: position, uv in texture space (v down).
struct DrawVertex {
  Vec2 position;
  Vec2 uv;
};

/// Whole pixels of the output, top left origin.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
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

  // Drawing (Graphics and its DrawContext). Positions are screen pixels, top left origin.
  /// Fills the whole output, whatever the clip.
  virtual void Clear(Color color) = 0;
  /// Draws only inside `clip` from now on; null draws everywhere.
  virtual void SetClip(const PixelRect* clip) = 0;
  /// Triangles (indices into vertices) tinted by the colour; without a texture, filled with it.
  virtual void DrawTriangles(GpuTexture* texture, const std::vector<DrawVertex>& vertices,
                             const std::vector<int>& indices, Color color) = 0;
  virtual void FillRect(Rect screen, Color color) = 0;
  /// The whole texture over `screen`, tinted, mirrored as asked.
  virtual void DrawTexture(GpuTexture* texture, Rect screen, Color tint, bool flipX, bool flipY) = 0;
  /// A blended, smoothly scaled texture of the pixels (the surface stays the caller's); null on failure.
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
  void Clear(Color color) override;
  void SetClip(const PixelRect* clip) override;
  void DrawTriangles(GpuTexture* texture, const std::vector<DrawVertex>& vertices,
                     const std::vector<int>& indices, Color color) override;
  void FillRect(Rect screen, Color color) override;
  void DrawTexture(GpuTexture* texture, Rect screen, Color tint, bool flipX, bool flipY) override;
  GpuTexture* CreateTexture(SDL_Surface* pixels) override;
  void DestroyTexture(GpuTexture* texture) override;

 protected:
  SdlRenderer() = default;
  SDL_Renderer* renderer_ = nullptr;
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

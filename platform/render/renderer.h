#pragma once
// Where frames are drawn: an SDL window or an offscreen software surface. Both expose the
// SDL renderer the engine draws with, report their output size in pixels and write the
// current frame as a PNG screenshot.
#include <memory>
#include <string>

#include "platform/core/math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace platform {

class Renderer {
 public:
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SDL_Renderer* Sdl() const { return renderer_; }
  /// Size of the drawing area in pixels (on a high-DPI window, larger than the window size).
  Vec2 OutputSize() const;
  virtual void Present() = 0;
  virtual bool IsOffscreen() const = 0;
  /// Writes what has been drawn since the last present as a PNG file.
  bool SaveScreenshot(const std::string& path, std::string& error) const;
  /// The pixel at (x, y) of the current frame (tests and tools).
  Color ReadPixel(int x, int y) const;

 protected:
  Renderer() = default;
  SDL_Renderer* renderer_ = nullptr;
};

/// Draws into a window: accelerated with vsync where the platform allows it, else the
/// software renderer (the dummy video driver refuses accelerated renderers).
class WindowRenderer : public Renderer {
 public:
  static std::unique_ptr<WindowRenderer> Create(SDL_Window* window, std::string& error);
  ~WindowRenderer() override;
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
class OffscreenRenderer : public Renderer {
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

#pragma once
// The game's front end: the engine's window (with the size and mode remembered in the data
// folder between runs) or its headless driver.
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/window/frontend.h"

namespace jejak {

class Frontend {
 public:
  explicit Frontend(std::unique_ptr<platform::Frontend> engine) : engine_(std::move(engine)) {}
  virtual ~Frontend() = default;
  /// Turns pending window events into input; false once the player closed the game.
  virtual bool PumpEvents(platform::World& world) { return engine_->PumpEvents(world); }
  /// Sleeps until an event or for `seconds` (see platform::Frontend::WaitWhileIdle).
  platform::IdleWake WaitWhileIdle(platform::World& world, double seconds) {
    return engine_->WaitWhileIdle(world, seconds);
  }
  platform::Renderer& GetRenderer() { return engine_->GetRenderer(); }
  /// Shows the frame drawn since the last present; LastPresentSeconds tells how long it took.
  void Present() { engine_->Present(); }
  /// The same for a frame in which only `area` changed.
  void Present(const std::vector<platform::PixelRect>& area) { engine_->Present(area); }
  double LastPresentSeconds() const { return engine_->LastPresentSeconds(); }
  /// Waits until the next frame is due (see platform::Frontend::PaceFrame).
  void PaceFrame(bool presented) { engine_->PaceFrame(presented); }
  /// Remembers what the next run should open with (window size).
  virtual void SaveState() {}

 protected:
  std::unique_ptr<platform::Frontend> engine_;
};

/// An offscreen screen of width x height pixels (the reference 1920 x 1080 unless asked otherwise).
[[nodiscard]] std::unique_ptr<Frontend> MakeHeadlessFrontend(std::string& error, int width = 1920,
                                                             int height = 1080);
/// What this run asks of the window over what the last run left (the command line).
struct WindowRequest {
  bool fullscreen = false;
  int width = 0, height = 0;  ///< 0: the remembered size
};

std::unique_ptr<Frontend> MakeWindowFrontend(
    std::string& error, platform::RendererChoice renderer = platform::RendererChoice::Auto,
    WindowRequest request = {});

}  // namespace jejak

#pragma once
// Where the frames go and where input comes from: a real window with its events, or the
// headless driver (offscreen drawing, scripted input only). A backend for another system
// (a GL window, a phone's surface) is one more Frontend with its Renderer.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/window/frame_pacer.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

/// How an idle wait ended: no wait (a frame is due within one frame's time, or the frontend
/// never waits), an event came (handled: it is the world's input now), or the time asked for passed.
enum class IdleWake { Busy, Event, TimedOut };

/// The longest an idle wait sleeps even when nothing is due: a still screen still steps now and
/// then, so something that counts time without saying so (a fault) is late, never stuck.
inline constexpr double kLongestIdleWait = 10;

class Frontend {
 public:
  virtual ~Frontend() = default;
  /// Turns pending window events into input; false once the player closed the game.
  virtual bool PumpEvents(World& world) = 0;
  /// Sleeps until an event comes or `seconds` pass (kNoWake: until an event, but at most
  /// kLongestIdleWait), handles the event, and hands the time slept to the world
  /// (World::PassIdleTime). No wait for `seconds` of a frame or less. See IdlePolicy for when.
  virtual IdleWake WaitWhileIdle(World& world, double seconds) = 0;
  virtual Renderer& GetRenderer() = 0;
  /// Shows the frame drawn since the last present.
  virtual void Present() { GetRenderer().Present(); }
  /// Shows a frame in which only `area` changed since the last one shown.
  virtual void Present(const std::vector<PixelRect>& area) { GetRenderer().PresentArea(area); }
  /// Waits until the next frame is due: at most the display's rate (60 frames a second),
  /// whether or not this one was shown, unless its present already waited for the display.
  virtual void PaceFrame(bool /*presented*/) {}
  /// Seconds the last Present took.
  double LastPresentSeconds() const { return lastPresentSeconds_; }
  void EndFrame() {
    Present();
    PaceFrame(true);
  }

 protected:
  double lastPresentSeconds_ = 0;
};

/// Draws offscreen at a fixed size; no events.
class HeadlessFrontend : public Frontend {
 public:
  [[nodiscard]] static std::unique_ptr<HeadlessFrontend> Create(int width, int height, std::string& error);
  bool PumpEvents(World&) override { return true; }
  IdleWake WaitWhileIdle(World&, double) override { return IdleWake::Busy; }
  Renderer& GetRenderer() override { return *renderer_; }

 private:
  HeadlessFrontend() = default;
  std::unique_ptr<OffscreenRenderer> renderer_;
};

struct WindowOptions {
  std::string title;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  int minWidth = 480;
  int minHeight = 270;
  RendererChoice renderer = RendererChoice::Auto;
  /// A folder of the user's cache where X11 may keep its parsed table of compose sequences
  /// between runs (it is parsed at every start otherwise, ~15 ms of a UTF-8 locale's start-up).
  /// Empty: none. Used only when the user set no XCOMPOSECACHE of their own.
  std::filesystem::path composeCache;
  /// The desktop's name for the program (its desktop file's name without ".desktop"): the X11
  /// window class and the Wayland app id, so a dock shows the launcher's icon and groups the
  /// window with it. Empty: SDL's default. Used only where the user set none of their own.
  std::string appId;
  /// The window's icon as SVG text (rasterised at 128 px); empty: none.
  std::string iconSvg;
};

/// A resizable window. Mouse and keys become the world's input (the left button is the
/// pointer; Escape and the Android back key are Back); F11 switches fullscreen, Ctrl+Q and
/// closing the window quit. While the window is minimised or hidden the game is put away
/// (World::Suspend): PumpEvents sleeps on the window's events, nothing steps or sounds, and all
/// goes on as it was when the window comes back.
class WindowFrontend : public Frontend {
 public:
  [[nodiscard]] static std::unique_ptr<WindowFrontend> Create(const WindowOptions& options,
                                                              std::string& error);
  ~WindowFrontend() override;

  bool PumpEvents(World& world) override;
  IdleWake WaitWhileIdle(World& world, double seconds) override;
  Renderer& GetRenderer() override { return *renderer_; }
  void Present() override;
  void Present(const std::vector<PixelRect>& area) override;
  void PaceFrame(bool presented) override;
  const FramePacer& Pacer() const { return *pacer_; }

  bool Fullscreen() const;
  /// Minimised or hidden: the game is put away until the window shows again.
  bool Away() const { return away_; }
  /// The window's size in window pixels (what a next run should open with).
  void Size(int& width, int& height) const;

 private:
  WindowFrontend() = default;
  [[nodiscard]] bool Init(const WindowOptions& options, std::string& error);
  /// Window pixels to drawing pixels (they differ on high-DPI screens).
  Vec2 ToOutput(int x, int y) const;
  /// False when the event ends the game.
  bool Handle(World& world, const SDL_Event& e);
  /// Sleeps on window events while the window is away; false when one of them ends the game.
  bool WaitWhileAway(World& world);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowRenderer> renderer_;
  std::unique_ptr<FramePacer> pacer_;
  bool away_ = false;
};

}  // namespace platform

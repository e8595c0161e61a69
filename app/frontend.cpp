/*
 * Wraps the engine's headless driver or window in the game's Frontend, adding stop signals to the
 * first and a remembered size to the second. For a window, the saved state is loaded, overridden
 * by the run's request and handed to both the engine and GameWindow, whose SaveState later writes
 * it back. Both makers return null when the engine cannot create its part, with `error` passed on
 * for the reason.
 */
#include "app/frontend.h"

#include "app/stop_signals.h"
#include "app/window_state.h"
#include "app_icon.h"
#include "platform/log/log.h"
#include "platform/storage/data_folder.h"

namespace jejak {
namespace {

// Without a window, SIGINT and SIGTERM end the run as closing the window would.
class GameHeadless : public Frontend {
 public:
  using Frontend::Frontend;
  bool PumpEvents(platform::World& world) override { return !StopSignalled() && Frontend::PumpEvents(world); }
};

class GameWindow : public Frontend {
 public:
  GameWindow(std::unique_ptr<platform::WindowFrontend> window, WindowState state)
      : Frontend(nullptr), window_(window.get()), state_(state) {
    // window_ took its plain pointer before this move; engine_ owns the window from here on, and
    // window_ only reaches the calls that platform::Frontend lacks.
    engine_ = std::move(window);
  }

  void SaveState() override {
    state_.fullscreen = window_->Fullscreen();
    // The size is read only outside full screen, so the windowed size from before survives a run
    // that ends in full screen.
    if (!state_.fullscreen) window_->Size(state_.width, state_.height);
    if (!state_.Save(platform::storage::BaseDataFolder()))
      platform::log::Error("cannot remember the window size");
  }

 private:
  platform::WindowFrontend* window_;
  WindowState state_;
};

}  // namespace

std::unique_ptr<Frontend> MakeHeadlessFrontend(std::string& error, int width, int height) {
  CatchStopSignals();
  auto headless = platform::HeadlessFrontend::Create(width, height, error);
  if (!headless) return nullptr;
  return std::make_unique<GameHeadless>(std::move(headless));
}

std::unique_ptr<Frontend> MakeWindowFrontend(std::string& error, platform::RendererChoice renderer,
                                             WindowRequest request) {
  WindowState state = WindowState::Load(platform::storage::BaseDataFolder());
  // A size counts only when both sides are given, and it turns off a remembered full screen. The
  // full-screen request is applied after it and so wins when both are asked for.
  if (request.width > 0 && request.height > 0) {
    state.width = request.width;
    state.height = request.height;
    state.fullscreen = false;
  }
  if (request.fullscreen) state.fullscreen = true;
  platform::WindowOptions options;
  options.title = "Jejak Jawi";
  options.appId = kAppId;
  options.iconSvg = kAppIconSvg;
  options.width = state.width;
  options.height = state.height;
  options.fullscreen = state.fullscreen;
  options.renderer = renderer;
  if (auto cache = platform::storage::CacheFolder(); !cache.empty()) options.composeCache = cache / "compose";
  auto window = platform::WindowFrontend::Create(options, error);
  if (!window) return nullptr;
  return std::make_unique<GameWindow>(std::move(window), state);
}

}  // namespace jejak

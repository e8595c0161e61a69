#include "platform/window/frontend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/graphics.h"
#include "platform/render/picture.h"

namespace platform {
namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Frames a second at most: the display's rate when it says one up to 60; more would only
// spend a tablet's battery on frames a child cannot tell apart.
double FrameRate(SDL_Window* window) {
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.refresh_rate >= 30 &&
      mode.refresh_rate < 60)
    return mode.refresh_rate;
  return 60;
}

bool MapKey(SDL_Keycode k, Uint16 mod, Key& key) {
  switch (k) {
    case SDLK_TAB:
      key = (mod & KMOD_SHIFT) ? Key::TabBack : Key::Tab;
      return true;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      key = Key::Back;
      return true;
    case SDLK_LEFT:
      key = Key::Left;
      return true;
    case SDLK_RIGHT:
      key = Key::Right;
      return true;
    case SDLK_UP:
      key = Key::Up;
      return true;
    case SDLK_DOWN:
      key = Key::Down;
      return true;
    case SDLK_RETURN:
      key = Key::Enter;
      return true;
    case SDLK_BACKSPACE:
      key = Key::Backspace;
      return true;
    case SDLK_SPACE:
      key = Key::Space;
      return true;
    case SDLK_F3:
      key = Key::F3;
      return true;
    default:
      return false;
  }
}

}  // namespace

std::unique_ptr<HeadlessFrontend> HeadlessFrontend::Create(int width, int height, std::string& error) {
  std::unique_ptr<HeadlessFrontend> f(new HeadlessFrontend);
  f->renderer_ = OffscreenRenderer::Create(width, height, error);
  if (!f->renderer_) return nullptr;
  return f;
}

std::unique_ptr<WindowFrontend> WindowFrontend::Create(const WindowOptions& options, std::string& error) {
  std::unique_ptr<WindowFrontend> f(new WindowFrontend);
  if (!f->Init(options, error)) return nullptr;
  return f;
}

WindowFrontend::~WindowFrontend() {
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
}

namespace {

// libX11 keeps a parsed compose table only in a folder named by XCOMPOSECACHE (or an existing
// ~/.compose-cache) that its user owns and only its user may write; it never does so for root.
// Set before video starts, on the main thread, while no other thread reads the environment.
void UseComposeCache(const std::filesystem::path& folder) {
  const char* own = std::getenv("XCOMPOSECACHE");
  if (folder.empty() || (own && *own)) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) return;
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
  if (!ec) setenv("XCOMPOSECACHE", folder.c_str(), 1);
}

// SDL reads the window class and the Wayland app id from the environment when the window is made.
void UseAppId(const std::string& appId) {
  if (appId.empty()) return;
  for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"})
    setenv(name, appId.c_str(), 0);
}

void SetIcon(SDL_Window* window, const std::string& svg) {
  if (svg.empty()) return;
  std::string error;
  auto picture = Picture::FromSvg(svg, error);
  SDL_Surface* icon = picture ? picture->Rasterise(128, 128) : nullptr;
  if (!icon) {
    log::Error("window: cannot draw the icon" + (error.empty() ? std::string() : ": " + error));
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

bool WindowFrontend::Init(const WindowOptions& options, std::string& error) {
  UseComposeCache(options.composeCache);
  UseAppId(options.appId);
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start video: ") + SDL_GetError();
    return false;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, options.minWidth, options.minHeight);
  SetIcon(window_, options.iconSvg);
  SDL_StopTextInput();  // SDL starts with it on, which would show a touch keyboard before any field has focus
  renderer_ = WindowRenderer::Create(window_, options.renderer, error);
  if (!renderer_) return false;
  pacer_ = std::make_unique<FramePacer>(FrameRate(window_), renderer_->VSync());
  return true;
}

bool WindowFrontend::PumpEvents(World& world) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) open = Handle(world, e) && open;
  if (open && away_) open = WaitWhileAway(world);
  return open;
}

bool WindowFrontend::WaitWhileAway(World& world) {
  // A minimised game draws nothing anyone sees and plays nothing anyone hears: it sleeps on the
  // window's events (no timeout, no heartbeat) until the window shows again.
  world.Suspend();
  double start = Now();
  bool open = true;
  SDL_Event e;
  while (open && away_ && SDL_WaitEvent(&e)) open = Handle(world, e);
  pacer_->Interrupted();
  world.Resume(Now() - start);
  world.Get<Graphics>().InvalidateFrame();
  return open;
}

IdleWake WindowFrontend::WaitWhileIdle(World& world, double seconds) {
  if (!(seconds > pacer_->Period())) return IdleWake::Busy;
  // Nothing moves, sounds or is due before then: sleep instead of drawing the same frame.
  pacer_->Interrupted();
  double wait = std::min(seconds, kLongestIdleWait);
  // A millisecond past it: waking a little late finds the wait over, a little early would cost a
  // frame that finds it not quite over. SDL counts whole milliseconds and may end its timeout a
  // little short, so what is left of it is slept here.
  double start = Now(), until = start + wait + 0.001;
  SDL_Event e;
  bool event = SDL_WaitEventTimeout(&e, int(std::ceil(wait * 1000)) + 1) != 0;
  if (double left = until - Now(); !event && left > 0)
    std::this_thread::sleep_for(std::chrono::duration<double>(left));
  world.PassIdleTime(Now() - start);
  if (!event) return IdleWake::TimedOut;
  if (!Handle(world, e)) world.RequestQuit();
  return IdleWake::Event;
}

void WindowFrontend::Present() {
  double start = Now();
  renderer_->Present();
  lastPresentSeconds_ = Now() - start;
}

void WindowFrontend::Present(const std::vector<PixelRect>& area) {
  double start = Now();
  renderer_->PresentArea(area);
  lastPresentSeconds_ = Now() - start;
}

void WindowFrontend::PaceFrame(bool presented) {
  double now = Now();
  double next = pacer_->EndFrame(now, presented);
  if (next > now) std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
}

bool WindowFrontend::Fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowFrontend::Size(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

Vec2 WindowFrontend::ToOutput(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  Vec2 out = renderer_->OutputSize();
  return {x * out.x / float(ww), y * out.y / float(wh)};
}

bool WindowFrontend::Handle(World& world, const SDL_Event& e) {
  auto& input = world.Get<Input>();
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
        away_ = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetFocused(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetFocused(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
          e.window.event == SDL_WINDOWEVENT_MAXIMIZED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
        away_ = false;
      // What the window showed may be gone (uncovered, resized, restored): draw it whole.
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
        world.Get<Graphics>().InvalidateFrame();
      break;
    case SDL_MOUSEMOTION:
      input.QueuePointerMove(ToOutput(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) input.QueuePointerDown(ToOutput(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) input.QueuePointerUp(ToOutput(e.button.x, e.button.y));
      break;
    case SDL_MOUSEWHEEL:
      input.QueueWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come as fractions of the window.
      Vec2 out = renderer_->OutputSize();
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Down
                         : e.type == SDL_FINGERUP ? TouchPhase::Up
                                                  : TouchPhase::Move;
      input.QueueTouch(int64_t(e.tfinger.fingerId), phase, {e.tfinger.x * out.x, e.tfinger.y * out.y});
      break;
    }
    case SDL_TEXTINPUT:
      input.QueueText(e.text.text);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      if (down && e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) return false;
      if (down && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        break;
      }
      Key key;
      if (!e.key.repeat && MapKey(e.key.keysym.sym, e.key.keysym.mod, key)) input.QueueKey(key, down);
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace platform

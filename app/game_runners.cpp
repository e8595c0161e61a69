#include "app/game_runners.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/autoparent/parents_robot.h"
#include "app/autoplay/autoplay_command.h"
#include "app/autoplay/game_autoplay.h"
#include "app/autoplay/shop_autoplay.h"
#include "app/autotrace/autotrace_command.h"
#include "app/frame_step.h"
#include "app/game_app.h"
#include "app/soak/soak_run.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/window/frame_stats.h"
#include "platform/window/idle_policy.h"
#include "shell/settings/settings_store.h"

namespace jejak {

namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// F3 shows and hides what a frame costs, over the picture.
class StatsOverlay {
 public:
  explicit StatsOverlay(platform::World& world) : world_(world) {}
  bool Shown() const { return shown_; }
  void AfterStep() {
    auto& graphics = world_.Get<platform::Graphics>();
    if (world_.Get<platform::Input>().KeyDown(platform::Key::F3)) {
      shown_ = !shown_;
      graphics.SetOverlayText(shown_ ? "update - ms  draw - ms  present - ms" : "");
    }
    if (shown_ && stats_.Changed()) graphics.SetOverlayText(stats_.Text());
  }
  void Add(double updateSeconds, const FrameStep::Shown& shown) {
    stats_.Add(Now(), updateSeconds, shown.drawSeconds, shown.presentSeconds, shown.presented);
  }

 private:
  platform::World& world_;
  platform::FrameStats stats_;
  bool shown_ = false;
};

// --frame-times: one line per frame, in milliseconds.
class FrameTimesFile {
 public:
  explicit FrameTimesFile(const std::string& path) {
    if (!path.empty()) out_.open(path, std::ios::trunc);
  }
  bool Open() const { return out_.is_open(); }
  void Add(const platform::World& world, double updateSeconds, const FrameStep::Shown& shown) {
    if (!out_.is_open()) return;
    char line[64];
    std::snprintf(line, sizeof line, " update %.3f draw %.3f present %.3f\n", updateSeconds * 1000,
                  shown.drawSeconds * 1000, shown.presentSeconds * 1000);
    out_ << "frame " << world.GetTime().frameCount << " scene " << world.ActiveSceneName() << line;
  }

 private:
  std::ofstream out_;
};

// A window shows its frames as a player sees them: each frame redraws only what changed, a frame
// in which nothing changed is not presented at all, and the store is committed once a frame is
// on the screen.
void ShowLikeAWindow(platform::World& world) {
  auto& graphics = world.Get<platform::Graphics>();
  graphics.SetRedrawChangesOnly(true);
  world.Get<SettingsStore>().SaveAfterPresent(true);
}

}  // namespace

int RunPlayer(const AppOptions& options, GameSession& game) {
  platform::World& world = game.world;
  Frontend& frontend = *game.frontend;
  // The loop draws a frame only when something on it may have changed, and paces itself:
  // a still screen costs (almost) nothing, a moving one at most the display's rate.
  world.Get<platform::Graphics>().SetDrawStage(false);
  if (!options.headless) ShowLikeAWindow(world);
  FrameStep step(options, world, frontend);
  StatsOverlay overlay(world);
  FrameTimesFile frameTimes(options.frameTimesFile);
  if (!options.frameTimesFile.empty() && !frameTimes.Open()) {
    std::fprintf(stderr, "jejak: cannot write the frame times to %s\n", options.frameTimesFile.c_str());
    return 2;
  }
  platform::IdlePolicy idle;
  const int frames = options.frames >= 0 ? options.frames : (options.headless ? 600 : -1);
  bool stoppedAtFrames = false;
  for (int f = 0; frames < 0 || f < frames; ++f) {
    if (!frontend.PumpEvents(world)) break;
    game.script.Feed(world, world.GetTime().frameCount + 1);
    double stepStart = Now();
    world.Step();
    double updateSeconds = Now() - stepStart;
    overlay.AfterStep();
    stoppedAtFrames = frames >= 0 && f == frames - 1;
    FrameStep::Shown shown = step.Show(stoppedAtFrames);
    overlay.Add(updateSeconds, shown);
    frameTimes.Add(world, updateSeconds, shown);
    if (world.QuitRequested()) break;
    // A window at rest sleeps until the next thing due or the next event instead of running
    // frames that would show the same picture; a scripted run plays every frame of its script,
    // and the overlay keeps telling what a still screen costs.
    double wake = idle.AfterFrame(shown.presented, world.NextWake());
    if (game.script.Pending()) wake = 0;
    if (overlay.Shown()) wake = std::min(wake, 0.5);
    double wakeAt = Now() + wake;
    frontend.PaceFrame(shown.presented);
    frontend.WaitWhileIdle(world, wakeAt - Now());
    if (world.QuitRequested()) break;
  }
  // The --screenshot of a run that ended before its last frame (quit, or the window closed).
  bool lastShotFailed =
      !stoppedAtFrames && !options.screenshotFile.empty() && !step.Shoot(options.screenshotFile);
  world.Get<SettingsStore>().Save();
  frontend.SaveState();
  // The last line tells a script where the game stopped.
  if (options.headless && stoppedAtFrames && !world.QuitRequested())
    std::cout << "scene " << world.ActiveSceneName() << " frame " << world.GetTime().frameCount << std::endl;
  return step.ShotsFailed() || lastShotFailed ? 1 : 0;
}

int RunAutotrace(const AppOptions& options, const TraceRun& traceRun, GameSession& game) {
  platform::World& world = game.world;
  // The robot plays without drawing; a frame is drawn only for a screenshot that is due. Watched
  // in a window, each of its frames is drawn, shown and paced as a player's frame is.
  const bool watched = options.trace.watch && !options.headless;
  if (watched) {
    world.Get<platform::Graphics>().SetDrawStage(false);
    ShowLikeAWindow(world);
  }
  FrameStep step(options, world, *game.frontend);
  bool windowClosed = false;
  auto afterFrame = [&] {
    if (!watched) return step.ShootWhenDue();
    if (!game.frontend->PumpEvents(world)) windowClosed = true;
    game.frontend->PaceFrame(step.Show(false).presented);
  };
  int status = traceRun.Run(world, std::cout, afterFrame, [&] { return windowClosed; });
  bool shotFailed = !options.screenshotFile.empty() && !step.Shoot(options.screenshotFile);
  return status != 0 ? status : (shotFailed || step.ShotsFailed()) ? 1 : 0;
}

namespace {

// The map robot steps the world itself, frame after frame, deep inside its road: at the end of each
// frame this takes the --screenshot-every picture that is due, as the other robots' runners do.
class ShotsWhenDue : public platform::Service {
 public:
  explicit ShotsWhenDue(platform::World&) {}
  FrameStep* step = nullptr;
  void RunStage(platform::FrameStage stage) override {
    if (stage == platform::FrameStage::EndOfFrame && step) step->ShootWhenDue();
  }
};

}  // namespace

int RunAutoplayRoad(const AppOptions& options, GameSession& game) {
  game.world.SetClock(std::make_unique<platform::FixedStepClock>());
  FrameStep step(options, game.world, *game.frontend);
  auto& shots = game.world.Get<ShotsWhenDue>();
  shots.step = &step;
  int status = RunAutoplay(game.world, options.autoplay, std::cout);
  shots.step = nullptr;
  if (!options.screenshotFile.empty() && !step.Shoot(options.screenshotFile) && status == 0) status = 1;
  return status == 0 && step.ShotsFailed() ? 1 : status;
}

namespace {

// A robot on the fixed step whose last frame alone may be pictured (--screenshot).
template <class Robot>
int RunRobotRoad(const AppOptions& options, GameSession& game, Robot robot) {
  game.world.SetClock(std::make_unique<platform::FixedStepClock>());
  int status = robot();
  FrameStep step(options, game.world, *game.frontend);
  if (!options.screenshotFile.empty() && !step.Shoot(options.screenshotFile) && status == 0) status = 1;
  return status;
}

}  // namespace

int RunGameAutoplayRoad(const AppOptions& options, GameSession& game) {
  return RunRobotRoad(options, game,
                      [&] { return RunGameAutoplay(game.world, options.autoplayGame, std::cout); });
}

int RunShopAutoplayRoad(const AppOptions& options, GameSession& game) {
  return RunRobotRoad(options, game, [&] { return RunShopAutoplay(game.world, std::cout); });
}

int RunParentsRoad(const AppOptions& options, GameSession& game) {
  return RunRobotRoad(options, game, [&] { return RunParentsRobot(game.world, std::cout); });
}

int RunSoakPlay(const AppOptions& options, GameSession& game) {
  SoakOptions soak;
  soak.seconds = options.soakSeconds;
  soak.seed = options.seed.value_or(1);
  RunSoak(game.world, game.firstScene, soak, std::cout);
  game.world.Get<SettingsStore>().Save();
  return 0;
}

}  // namespace jejak

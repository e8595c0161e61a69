/*
 * Turns a stepped world into a drawn, saved and presented frame. Show is the path for runs that
 * display their frames, while ShootWhenDue and Shoot draw only for a picture. The periodic
 * pictures in both paths share one due test and one file name, taken from the world's frame count.
 * A failed write in Show or ShootWhenDue is remembered in shotsFailed_ and the run goes on; Shoot
 * leaves its result to the caller.
 */
#include "app/frame_step.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/game_app.h"
#include "platform/render/graphics.h"
#include "shell/settings/settings_store.h"

namespace jejak {

namespace {
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Options, world and front end are kept by reference, so all three must outlive this object.
FrameStep::FrameStep(const AppOptions& options, platform::World& world, Frontend& frontend)
    : options_(options), world_(world), frontend_(frontend) {}

FrameStep::Shown FrameStep::Show(bool finalShot) {
  auto& graphics = world_.Get<platform::Graphics>();
  Shown shown;
  const bool shotDue = ShotDue();
  const bool wantShot = finalShot && !options_.screenshotFile.empty();
  double drawStart = Now();
  if (graphics.RedrawChangesOnly() && !shotDue && !wantShot)
    graphics.DrawChanges();
  else
    graphics.DrawFrame();
  shown.drawSeconds = Now() - drawStart;
  if (shotDue && !Write(DueShotPath())) shotsFailed_ = true;
  if (wantShot && !Write(options_.screenshotFile)) shotsFailed_ = true;
  // An unchanged frame is not presented, so its presentSeconds stays 0.
  shown.presented = graphics.FrameChanged();
  if (shown.presented) {
    frontend_.Present(graphics.ChangedArea());
    shown.presentSeconds = frontend_.LastPresentSeconds();
    ReportSceneTime();
  }
  world_.Get<SettingsStore>().SaveFrame();
  return shown;
}

void FrameStep::ShootWhenDue() {
  if (ShotDue() && !Shoot(DueShotPath())) shotsFailed_ = true;
}

bool FrameStep::Shoot(const std::string& path) {
  auto& graphics = world_.Get<platform::Graphics>();
  // Write saves what the front end's renderer holds, so the frame must be drawn through that one.
  // The renderer set before is put back even when the write fails.
  platform::Renderer* before = graphics.GetRenderer();
  graphics.SetRenderer(&frontend_.GetRenderer());
  graphics.DrawFrame();
  bool written = Write(path);
  graphics.SetRenderer(before);
  return written;
}

bool FrameStep::ShotDue() const {
  // With an interval of 30, frames 30, 60 and 90 are due. The test for > 0 comes first, as it
  // keeps the remainder from dividing by zero.
  return options_.screenshotEvery > 0 &&
         world_.GetTime().frameCount % uint64_t(options_.screenshotEvery) == 0;
}

std::string FrameStep::DueShotPath() const {
  char name[32];
  // Zero padding keeps the files in frame order when sorted by name, up to frame 999999. Even a
  // 20-digit count fits the 32 bytes.
  std::snprintf(name, sizeof name, "frame-%06llu.png", (unsigned long long)world_.GetTime().frameCount);
  return options_.screenshotDir + "/" + name;
}

bool FrameStep::Write(const std::string& path) {
  std::string error;
  if (frontend_.GetRenderer().SaveScreenshot(path, error)) return true;
  std::fprintf(stderr, "jejak: %s\n", error.c_str());
  return false;
}

// --scene-times: the wall-clock time (microseconds since the epoch) at which each scene's first
// frame was shown, so a benchmark can measure start-up from the moment it ran the game.
void FrameStep::ReportSceneTime() {
  // Only the last scene shown is remembered, so coming back to an earlier scene prints a line
  // again.
  if (!options_.sceneTimes || world_.ActiveSceneName() == shownScene_) return;
  shownScene_ = world_.ActiveSceneName();
  auto now = std::chrono::system_clock::now().time_since_epoch();
  std::cout << "scene " << shownScene_ << " shown at "
            << std::chrono::duration_cast<std::chrono::microseconds>(now).count() << " us" << std::endl;
}

}  // namespace jejak

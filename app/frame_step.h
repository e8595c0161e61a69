#pragma once
// The end of a frame, the same in every mode that shows its frames (a player's window or a
// headless run, a robot watched in a window): draw the frame (only what changed, unless a
// picture of it is due), write the pictures due, present it, tell when a scene was first shown
// (--scene-times) and commit the store once the frame is on the screen.
#include <string>

#include "app/frontend.h"
#include "platform/core/world.h"

namespace jejak {

struct AppOptions;

class FrameStep {
 public:
  FrameStep(const AppOptions& options, platform::World& world, Frontend& frontend);

  struct Shown {
    bool presented = false;  ///< something changed and was presented
    double drawSeconds = 0, presentSeconds = 0;
  };
  /// Draws and shows the frame just stepped. `finalShot`: the run's last frame, whose --screenshot
  /// is written before presenting (a window's back buffer is gone after).
  Shown Show(bool finalShot);
  /// The --screenshot-every picture of the frame just stepped, when one is due, for a run that
  /// does not show its frames (a robot playing without drawing).
  void ShootWhenDue();
  /// Draws the whole frame and writes it to `path`; false, said on stderr, when it could not be.
  [[nodiscard]] bool Shoot(const std::string& path);
  /// A picture could not be written: the run ends with status 1.
  bool ShotsFailed() const { return shotsFailed_; }

 private:
  bool ShotDue() const;
  std::string DueShotPath() const;
  [[nodiscard]] bool Write(const std::string& path);
  void ReportSceneTime();

  const AppOptions& options_;
  platform::World& world_;
  Frontend& frontend_;
  std::string shownScene_;
  bool shotsFailed_ = false;
};

}  // namespace jejak

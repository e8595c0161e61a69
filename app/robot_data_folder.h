#pragma once
// A robot's own data folder: a fresh one under TMPDIR, made before the settings store opens and
// removed at the end, so a robot (--autotrace, --autoplay, --soak) never records levels or stars in
// the player's store. Where none can be made the robot does not play: it says so and the game ends
// with status 2, never falling back to the player's folder.
#include <filesystem>
#include <string>

namespace jejak {

class RobotDataFolder {
 public:
  /// `robot` names the run, in the folder's name and in Problem(); nothing is made unless `wanted`.
  RobotDataFolder(const std::string& robot, bool wanted);
  ~RobotDataFolder();
  RobotDataFolder(const RobotDataFolder&) = delete;
  RobotDataFolder& operator=(const RobotDataFolder&) = delete;

  /// Why no folder could be made ("autoplay: no temporary data folder can be made (...); give one
  /// with --data-dir"); empty when it was made or not wanted.
  const std::string& Problem() const { return problem_; }

 private:
  std::filesystem::path folder_;
  std::string problem_;
};

}  // namespace jejak

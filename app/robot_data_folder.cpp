/*
 * Makes a temporary folder, points the game's storage at it for the lifetime of the object, and
 * undoes both on destruction.
 */
#include "app/robot_data_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/storage/data_folder.h"

namespace jejak {

RobotDataFolder::RobotDataFolder(const std::string& robot, bool wanted) {
  if (!wanted) return;
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);  // TMPDIR, when usable
  // mkdtemp rewrites the six X in place, so afterwards `pattern` holds the real folder name.
  std::string pattern = (temp / ("jejak-" + robot + "-XXXXXX")).string();
  if (!ec && ::mkdtemp(pattern.data())) {
    folder_ = pattern;
    platform::storage::SetDataFolder(folder_);
    return;
  }
  problem_ = robot + ": no temporary data folder can be made (" +
             (ec ? ec.message() : std::string(std::strerror(errno))) + "); give one with --data-dir";
}

RobotDataFolder::~RobotDataFolder() {
  if (folder_.empty()) return;
  platform::storage::SetDataFolder({});
  std::error_code ec;
  // The error_code form reports a failed delete without throwing out of the destructor.
  std::filesystem::remove_all(folder_, ec);
}

}  // namespace jejak

#pragma once
// Benchmarks that run the game's own scenes start the same way: a fresh data folder of their
// own (never the player's), the game's assets and components, and no log on the terminal.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/game_registration.h"
#include "content/content_paths.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/log/log.h"
#include "platform/storage/data_folder.h"

namespace jejak::bench {

/// Makes the folder (named after NAME) and points the game at it; false when no folder can be made.
inline bool UseGameWithFreshData(const char* name, std::string& folder) {
  folder =
      (std::filesystem::temp_directory_path() / (std::string("jejak_bench_") + name + "_XXXXXX")).string();
  if (!::mkdtemp(folder.data())) return false;
  platform::storage::SetDataFolder(folder);
  platform::SetAssetRoots({content::AssetsRoot(), content::GeneratedRoot()});
  RegisterGameComponents(platform::ComponentRegistry::Global());
  platform::log::SetEcho(false);
  return true;
}

/// A fixture's fresh data folder (UseGameWithFreshData), removed with the log's echo restored when the
/// fixture ends. Declared before the fixture's world and renderer, it outlives them.
class FreshGameData {
 public:
  explicit FreshGameData(const char* name) {
    std::string folder;
    if (UseGameWithFreshData(name, folder)) folder_ = folder;
  }
  ~FreshGameData() {
    platform::log::SetEcho(true);
    platform::storage::SetDataFolder({});
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  FreshGameData(const FreshGameData&) = delete;
  FreshGameData& operator=(const FreshGameData&) = delete;
  /// False when no folder could be made.
  bool Made() const { return !folder_.empty(); }

 private:
  std::filesystem::path folder_;
};

}  // namespace jejak::bench

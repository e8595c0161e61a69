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

}  // namespace jejak::bench

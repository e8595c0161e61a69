#pragma once
// The window's size and mode, remembered in the data folder between runs.
#include <filesystem>

namespace jejak {

struct WindowState {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;

  /// Reads "window.txt" from the folder; keeps the defaults for a missing or damaged file.
  static WindowState Load(const std::filesystem::path& folder);
  [[nodiscard]] bool Save(const std::filesystem::path& folder) const;
};

}  // namespace jejak

#pragma once
// Test folders: a fresh temporary folder per test (tests run in parallel processes),
// removed with everything in it afterwards; and the same folder as the game's data folder.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/storage/data_folder.h"

namespace testsupport {

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "jejak") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// Writes a file below the folder, creating its folders.
  void Write(const std::filesystem::path& relative, const std::string& text) const {
    auto file = path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  std::filesystem::path path;
};

/// A temporary folder that is the game's data folder while it lives.
class TempDataFolder : public TempFolder {
 public:
  explicit TempDataFolder(const std::string& prefix = "jejak_data") : TempFolder(prefix) {
    platform::storage::SetDataFolder(path);
  }
  ~TempDataFolder() { platform::storage::SetDataFolder({}); }
};

}  // namespace testsupport

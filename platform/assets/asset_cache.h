#pragma once
// Asset roots and the cache of loaded assets. Files name assets by paths relative to
// the asset roots ("pictures/owl.svg"); the first root holding the file wins, so the
// generated content folder can sit behind the hand-written assets. Paths that are
// absolute or climb out with ".." are refused: a file never reaches outside the roots.
//
// The cache keeps every asset loaded by path for the life of the process (or until
// Clear), so a picture used by a hundred nodes is decoded once. It is meant for the
// game's one thread.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/assets/asset.h"

namespace platform {

void SetAssetRoots(std::vector<std::filesystem::path> roots);
const std::vector<std::filesystem::path>& AssetRoots();

/// The file for a path relative to the asset roots; empty with a message when the path
/// is refused or no root has the file.
std::filesystem::path ResolveAssetPath(const std::string& relative, std::string& error);
/// How messages name a resolved file: the root folder's name and the relative path
/// ("assets/scenes/home.json"); a file outside the roots keeps its own path.
std::string DisplayAssetPath(const std::filesystem::path& resolved);

class AssetCache {
 public:
  using LoadFunction = std::shared_ptr<Asset> (*)(const std::string& resolvedPath, std::string& error);

  static AssetCache& Global();

  /// The asset at `relative` loaded as type A (through A::LoadAsset), from the cache
  /// when it was loaded before; null with a message otherwise.
  template <class A>
  std::shared_ptr<A> Load(const std::string& relative, std::string& error) {
    auto asset = Load(relative, typeid(A), &LoadAs<A>, error);
    return std::static_pointer_cast<A>(asset);
  }
  std::shared_ptr<Asset> Load(const std::string& relative, std::type_index type, LoadFunction load,
                              std::string& error);

  /// Forgets every cached asset (assets still held by components stay alive).
  void Clear() { assets_.clear(); }
  size_t Size() const { return assets_.size(); }

 private:
  template <class A>
  static std::shared_ptr<Asset> LoadAs(const std::string& resolvedPath, std::string& error) {
    return A::LoadAsset(resolvedPath, error);
  }
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> assets_;
  std::set<std::string> loading_;  // files being loaded now: an asset that needs itself is refused
};

}  // namespace platform

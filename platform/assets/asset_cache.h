#pragma once
// Asset roots and the cache of loaded assets. Files name assets by paths relative to
// the asset roots ("pictures/owl.svg"); the first root holding the file wins, so the
// generated content folder can sit behind the hand-written assets. Paths that are
// absolute or climb out with ".." are refused: a file never reaches outside the roots.
//
// The cache gives every asset loaded by path once, so a picture used by a hundred nodes is
// decoded once, and it keeps assets while anything holds them. Of the assets nobody holds any
// more (the letters of an earlier word, the pictures of a scene left behind), it keeps the most
// recently asked for, at most kKeptUnused of them and kKeptUnusedBytes of their MemoryBytes():
// coming back to a scene is quick, and a long session over many words and scenes does not
// grow without limit. An asset dropped and asked for again is loaded again. It is meant for
// the game's one thread.
#include <cstdint>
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
  [[nodiscard]] std::shared_ptr<A> Load(const std::string& relative, std::string& error) {
    auto asset = Load(relative, typeid(A), &LoadAs<A>, error);
    return std::static_pointer_cast<A>(asset);
  }
  [[nodiscard]] std::shared_ptr<Asset> Load(const std::string& relative, std::type_index type,
                                            LoadFunction load, std::string& error);

  /// Forgets every cached asset (assets still held by components stay alive).
  void Clear() { assets_.clear(); }
  size_t Size() const { return assets_.size(); }
  /// The asset is in the cache now (no load).
  bool Holds(const std::string& relative, std::type_index type) const;

  static constexpr size_t kKeptUnused = 256;
  static constexpr size_t kKeptUnusedBytes = size_t(16) << 20;
  /// The room for unused assets (tests); the defaults above otherwise.
  void SetKeptUnused(size_t count, size_t bytes) {
    keptUnused_ = count;
    keptUnusedBytes_ = bytes;
  }
  /// Drops the least recently asked-for assets nobody holds until what is left fits the room.
  void Trim();

 private:
  template <class A>
  [[nodiscard]] static std::shared_ptr<Asset> LoadAs(const std::string& resolvedPath, std::string& error) {
    return A::LoadAsset(resolvedPath, error);
  }
  struct Entry {
    std::shared_ptr<Asset> asset;
    uint64_t lastAsked = 0;
  };
  std::map<std::pair<std::string, std::type_index>, Entry> assets_;
  uint64_t asks_ = 0;
  size_t loadsSinceTrim_ = 0;
  size_t keptUnused_ = kKeptUnused;
  size_t keptUnusedBytes_ = kKeptUnusedBytes;
  std::set<std::string> loading_;  // files being loaded now: an asset that needs itself is refused
};

}  // namespace platform

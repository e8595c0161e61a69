#pragma once
// Base of every loadable asset (picture, font, clip, template). Fields of components
// hold assets as std::shared_ptr<T>; scene files name them by path relative to the
// asset roots, and an asset remembers that path so a copy of a node can name it again.
#include <cstddef>
#include <string>

namespace platform {

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& AssetPath() const { return assetPath_; }
  /// About how many bytes the asset holds in memory (decoded sound, source text, pixels); what
  /// the asset cache counts against the room it keeps for assets nobody uses.
  virtual size_t MemoryBytes() const { return sizeof(*this) + assetPath_.size(); }
  void SetAssetPath(std::string path) { assetPath_ = std::move(path); }
  /// A scene or template being built names the asset in a field: it is about to be used, and may
  /// start getting ready for it (a sound clip decodes ahead). Assets loaded on demand are not told.
  virtual void Prefetch() {}

 private:
  std::string assetPath_;
};

}  // namespace platform

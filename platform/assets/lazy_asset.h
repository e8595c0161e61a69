#pragma once
// An asset field that loads when it is first used rather than with its scene: for lists
// that name many assets of which a scene uses a few (a catalogue of letters, one template
// per letter code). Reading the scene checks only that the file is there; the asset is
// loaded through the asset cache on the first Get and held until Release, and a file that then
// fails to load is logged once and reads as null from then on.
//
// A field of this type names its asset in a scene file as a plain asset path, like
// std::shared_ptr<A>; code may also give it an asset already loaded.
#include <memory>
#include <string>
#include <utility>

#include "platform/assets/asset_cache.h"

namespace platform {

/// Logs a failed on-demand load once per path (lazy_asset.cpp).
void ReportLazyLoadFailure(const std::string& path, const std::string& error);

template <class A>
class LazyAsset {
 public:
  LazyAsset() = default;
  /// An asset already loaded (tests, generated content).
  LazyAsset(std::shared_ptr<A> asset) : asset_(std::move(asset)) {
    if (asset_) path_ = asset_->AssetPath();
  }
  /// The asset at `path` (relative to the asset roots), loaded on first use.
  static LazyAsset Named(std::string path) {
    LazyAsset a;
    a.path_ = std::move(path);
    return a;
  }

  const std::string& Path() const { return path_; }
  bool IsLoaded() const { return asset_ != nullptr; }
  /// The asset, loaded now if it was not yet; null when it names nothing or does not load.
  const std::shared_ptr<A>& Get() const {
    if (!asset_ && !failed_ && !path_.empty()) {
      std::string error;
      asset_ = AssetCache::Global().Load<A>(path_, error);
      if (!asset_) {
        failed_ = true;
        ReportLazyLoadFailure(path_, error);
      }
    }
    return asset_;
  }
  /// Lets go of the loaded asset (a catalogue that outlives scenes, once a scene no longer needs it);
  /// the asset cache may keep it a while, and the next Get takes it from there or loads it again.
  void Release() { asset_.reset(); }
  /// Names an asset (it may not have loaded yet, or may fail to).
  explicit operator bool() const { return asset_ || !path_.empty(); }

 private:
  std::string path_;
  mutable std::shared_ptr<A> asset_;
  mutable bool failed_ = false;
};

}  // namespace platform

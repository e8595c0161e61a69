/*
 * Finds files under the asset roots and keeps loaded assets by normalized path and type. Load
 * looks in the map first; on a miss it resolves the path, runs the type's load function and stores
 * the result, now and then trimming what nobody else holds. Failures come back as null or an empty
 * path, with a message in `error`. The roots are shared by the whole program and must be set
 * before the first load.
 */
#include "platform/assets/asset_cache.h"

#include <algorithm>
#include <system_error>

namespace platform {

namespace {

std::vector<std::filesystem::path>& Roots() {
  static std::vector<std::filesystem::path> roots;
  return roots;
}

std::string RootName(const std::filesystem::path& root) {
  auto normal = root.lexically_normal();
  // A trailing slash leaves the filename empty: "content/assets/" steps up to "content/assets",
  // whose name is "assets".
  if (normal.filename().empty()) normal = normal.parent_path();
  return normal.filename().string();
}

}  // namespace

void SetAssetRoots(std::vector<std::filesystem::path> roots) {
  Roots() = std::move(roots);
}

const std::vector<std::filesystem::path>& AssetRoots() {
  return Roots();
}

std::filesystem::path ResolveAssetPath(const std::string& relative, std::string& error) {
  std::filesystem::path p(relative);
  if (relative.empty()) {
    error = "empty asset path";
    return {};
  }
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
    error = "asset path \"" + relative + "\" must be relative to the asset folders";
    return {};
  }
  // Compared part by part, so a file name like "a..b" passes while "a/../b" is refused.
  for (auto& part : p)
    if (part == "..") {
      error = "asset path \"" + relative + "\" must not contain \"..\"";
      return {};
    }
  if (Roots().empty()) {
    error = "no asset folders are set (SetAssetRoots)";
    return {};
  }
  std::error_code ec;
  for (auto& root : Roots()) {
    auto candidate = root / p;
    // With `ec` a root that cannot be read counts as not having the file, instead of throwing.
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  std::string names;
  for (auto& root : Roots()) names += (names.empty() ? "" : ", ") + RootName(root);
  error = "no file \"" + relative + "\" in the asset folders (" + names + ")";
  return {};
}

std::string DisplayAssetPath(const std::filesystem::path& resolved) {
  auto file = resolved.lexically_normal();
  for (auto& root : Roots()) {
    auto rel = file.lexically_relative(root.lexically_normal());
    if (!rel.empty() && *rel.begin() != "..")
      return (std::filesystem::path(RootName(root)) / rel).generic_string();
  }
  return file.generic_string();
}

AssetCache& AssetCache::Global() {
  static AssetCache cache;
  return cache;
}

std::shared_ptr<Asset> AssetCache::Load(const std::string& relative, std::type_index type, LoadFunction load,
                                        std::string& error) {
  // One key for all spellings: "pictures/./owl.svg" and "pictures/owl.svg" share an entry. An
  // inner ".." is folded away here, so "a/../b" is looked up as "b"; a leading one stays and is
  // refused.
  std::string key = std::filesystem::path(relative).lexically_normal().generic_string();
  auto it = assets_.find({key, type});
  if (it != assets_.end()) {
    it->second.lastAsked = ++asks_;
    return it->second.asset;
  }
  auto resolved = ResolveAssetPath(key, error);
  if (resolved.empty()) return nullptr;
  std::string file = resolved.string();
  // A load function may call Load for assets it needs. If that leads back to a file still being
  // loaded, this stops the endless recursion.
  if (loading_.count(file)) {
    error = "\"" + key + "\" needs itself (a cycle of assets)";
    return nullptr;
  }
  loading_.insert(file);
  std::string loadError;
  std::shared_ptr<Asset> asset = load(file, loadError);
  loading_.erase(file);
  if (!asset) {
    error = loadError.empty() ? "could not load \"" + key + "\"" : loadError;
    return nullptr;
  }
  asset->SetAssetPath(key);
  // The local `asset` is a second holder, so the Trim below cannot drop what was just loaded.
  assets_[{key, type}] = Entry{asset, ++asks_};
  // A look over the whole cache now and then: loads come in bursts of hundreds with a scene.
  if (++loadsSinceTrim_ >= 32) Trim();
  return asset;
}

bool AssetCache::Holds(const std::string& relative, std::type_index type) const {
  return assets_.count({std::filesystem::path(relative).lexically_normal().generic_string(), type}) > 0;
}

void AssetCache::Trim() {
  loadsSinceTrim_ = 0;
  std::vector<decltype(assets_)::iterator> unused;
  size_t bytes = 0;
  for (auto it = assets_.begin(); it != assets_.end(); ++it)
    if (it->second.asset.use_count() == 1) {  // only the cache holds it
      unused.push_back(it);
      bytes += it->second.asset->MemoryBytes();
    }
  if (unused.size() <= keptUnused_ && bytes <= keptUnusedBytes_) return;
  // Oldest request first. Erasing from a std::map leaves its other iterators valid, so the sorted
  // list can be erased one by one.
  std::sort(unused.begin(), unused.end(),
            [](auto a, auto b) { return a->second.lastAsked < b->second.lastAsked; });
  size_t left = unused.size();
  for (auto it : unused) {
    // Both limits must hold before it stops: with room for 256, 300 small unused assets lose the
    // 44 oldest. Assets that only a dropped one held are not in this list and wait for a later
    // Trim.
    if (left <= keptUnused_ && bytes <= keptUnusedBytes_) break;
    bytes -= it->second.asset->MemoryBytes();
    --left;
    assets_.erase(it);
  }
}

}  // namespace platform

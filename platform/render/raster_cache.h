#pragma once
// Rasters of vector pictures kept on disk between runs, so a second start draws its pictures
// without rasterising them again. An entry is keyed by the picture's asset path, the raster's
// size and a hash of the picture's source text; it is one file per path and size, replaced
// when the source changes.
//
// The folder is a cache and never trusted: a file that is short, long, of another size or
// source, or whose checksum does not match is ignored (and replaced by the next store); sizes
// are checked against the file's length before anything is allocated. Files are written to a
// temporary name and renamed, so a reader never sees half a file. The folder is bounded by
// bytes: beyond the limit the least recently used entries are removed. A folder that is
// missing and cannot be made, or cannot be written, turns the cache off for the run: it costs
// speed only. Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Surface;

namespace platform {

/// A fast 64-bit hash of a byte range (not cryptographic: cache keys and checksums).
uint64_t HashBytes(const void* data, size_t size, uint64_t seed = 0);

class RasterCache {
 public:
  static constexpr uint64_t kDefaultByteLimit = 48ull << 20;
  static constexpr int kMaxSide = 4096;

  /// The one the pictures use; off until SetFolder.
  static RasterCache& Global();

  /// Keeps rasters in `folder` (made on first store) up to `byteLimit` bytes; an empty path
  /// turns the cache off.
  void SetFolder(std::filesystem::path folder, uint64_t byteLimit = kDefaultByteLimit);
  const std::filesystem::path& Folder() const { return folder_; }
  bool Enabled() const { return !folder_.empty(); }
  /// False once a store failed (a read-only or full folder): kept rasters are still read.
  bool Writable() const { return Enabled() && !readOnly_; }

  /// The raster of `file` at width x height made from a source with `contentHash`, as a new
  /// ARGB8888 surface the caller frees; null when none is kept (or the kept one is unusable).
  SDL_Surface* Find(std::string_view file, uint64_t contentHash, int width, int height);
  /// Keeps `raster` (ARGB8888) as that entry, replacing any older one.
  void Store(std::string_view file, uint64_t contentHash, const SDL_Surface& raster);

  struct Stats {
    int hits = 0, misses = 0, rejected = 0, stores = 0, evictions = 0;
    uint64_t bytes = 0;  ///< what the folder's entries hold now (once scanned)
  };
  const Stats& GetStats() const { return stats_; }
  /// The file an entry lives in (tests).
  std::filesystem::path EntryPath(std::string_view file, int width, int height) const;

 private:
  struct Entry {
    uint64_t bytes;
    uint64_t lastUse;  // order of use: the smallest is evicted first
  };
  void Scan();
  void Evict();
  void Forget(const std::string& name);

  std::filesystem::path folder_;
  uint64_t byteLimit_ = kDefaultByteLimit;
  bool readOnly_ = false;
  bool scanned_ = false;
  uint64_t useCounter_ = 0;
  std::unordered_map<std::string, Entry> entries_;
  Stats stats_;
};

}  // namespace platform

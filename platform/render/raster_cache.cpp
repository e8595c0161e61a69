/*
 * Packs a raster into one self-describing file and reads it back. Store builds header, key, rows
 * and checksum in memory, writes them to a temporary file and renames it into place; Find derives
 * the same name and hands out pixels only when length, header, key and checksum agree. Both
 * consult an in-memory index of names, sizes and use order, which Scan fills from the folder once
 * after each SetFolder. Forget and Evict keep that index and the byte total in step, so the limit
 * is applied without listing the folder again.
 */
#include "platform/render/raster_cache.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/log/log.h"

namespace platform {
namespace {

// File layout (host byte order; the byte-order mark refuses a file from another machine):
//   "JJRAST01"  u32 width  u32 height  u32 keyLength  u32 byteOrderMark  u64 contentHash
//   key bytes   width * height ARGB8888 pixels, rows packed   u64 checksum of all before it
constexpr char kMagic[8] = {'J', 'J', 'R', 'A', 'S', 'T', '0', '1'};
constexpr uint32_t kByteOrderMark = 0x01020304;
// The magic takes 8 bytes, the four 32-bit fields 16 and the hash 8, so 32 in all; the offsets in
// PutHeader and GetHeader must add up to the same.
constexpr size_t kHeaderBytes = 8 + 4 * 4 + 8;
constexpr size_t kMaxKeyBytes = 4096;
constexpr const char* kSuffix = ".raster";

// Each shift and odd multiply can be undone, so two different inputs never give the same output.
uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

// A 10 x 10 raster with a 5-byte key takes 32 + 5 + 400 + 8 = 445 bytes.
uint64_t ExpectedFileBytes(size_t keyBytes, int width, int height) {
  return kHeaderBytes + keyBytes + uint64_t(width) * uint64_t(height) * 4 + 8;
}

// The key enters only as a hash, so its slashes never reach the file name. Two keys with the same
// hash share a file, which is why Find also compares the key stored inside. The content hash is
// left out, so a changed source overwrites its old raster.
std::string HexName(std::string_view file, int width, int height) {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d", (unsigned long long)HashBytes(file.data(), file.size()),
                width, height);
  return std::string(name) + kSuffix;
}

// A read may return fewer bytes than asked, hence the loop; an early end of file counts as
// failure. Zero bytes succeed at once, as for an empty key.
bool ReadAll(int fd, void* out, size_t bytes) {
  auto* p = static_cast<char*>(out);
  while (bytes > 0) {
    ssize_t n = ::read(fd, p, bytes);
    if (n <= 0) return false;
    p += n;
    bytes -= size_t(n);
  }
  return true;
}

bool WriteAll(int fd, const void* data, size_t bytes) {
  auto* p = static_cast<const char*>(data);
  while (bytes > 0) {
    ssize_t n = ::write(fd, p, bytes);
    if (n <= 0) return false;
    p += n;
    bytes -= size_t(n);
  }
  return true;
}

struct Header {
  uint32_t width, height, keyLength, byteOrder;
  uint64_t contentHash;
};

void PutHeader(char* out, const Header& h) {
  std::memcpy(out, kMagic, 8);
  std::memcpy(out + 8, &h.width, 4);
  std::memcpy(out + 12, &h.height, 4);
  std::memcpy(out + 16, &h.keyLength, 4);
  std::memcpy(out + 20, &h.byteOrder, 4);
  std::memcpy(out + 24, &h.contentHash, 8);
}

// Only the magic is judged here; Find compares the other fields with what it wants.
bool GetHeader(const char* in, Header& h) {
  if (std::memcmp(in, kMagic, 8) != 0) return false;
  std::memcpy(&h.width, in + 8, 4);
  std::memcpy(&h.height, in + 12, 4);
  std::memcpy(&h.keyLength, in + 16, 4);
  std::memcpy(&h.byteOrder, in + 20, 4);
  std::memcpy(&h.contentHash, in + 24, 8);
  return true;
}

}  // namespace

// Passing one result as the next seed chains pieces into one checksum. The size of each piece is
// mixed in, so writer and reader must cut the data at the same places. For 45 bytes, 32 go through
// the lanes, 8 through the word loop and 5 into the tail.
uint64_t HashBytes(const void* data, size_t size, uint64_t seed) {
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t h = seed ^ (0x9e3779b97f4a7c15ull * (size + 1));
  // Four lanes of eight bytes at a time keep the multiplies independent (fast on long pixels).
  uint64_t lanes[4] = {h, h ^ 0x243f6a8885a308d3ull, h ^ 0x13198a2e03707344ull, h ^ 0xa4093822299f31d0ull};
  size_t i = 0;
  for (; i + 32 <= size; i += 32)
    for (int l = 0; l < 4; ++l) {
      uint64_t w;
      std::memcpy(&w, p + i + 8 * l, 8);
      lanes[l] = (lanes[l] ^ w) * 0x9fb21c651e98df25ull;
      lanes[l] ^= lanes[l] >> 29;
    }
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    lanes[0] = Mix(lanes[0] ^ w);
  }
  // At most 7 bytes remain. The zeroed word pads them and their count goes in the top byte, so
  // zero tails of different lengths still differ.
  uint64_t tail = 0;
  std::memcpy(&tail, p + i, size - i);
  lanes[1] = Mix(lanes[1] ^ tail ^ (uint64_t(size - i) << 56));
  return Mix(lanes[0] ^ Mix(lanes[1]) ^ Mix(lanes[2] + 1) ^ Mix(lanes[3] + 2));
}

RasterCache& RasterCache::Global() {
  static RasterCache cache;
  return cache;
}

// Touches no file: it only empties the index, and the next lookup or store scans the new folder.
// Clearing readOnly_ gives that folder a fresh chance after an earlier failure.
void RasterCache::SetFolder(std::filesystem::path folder, uint64_t byteLimit) {
  folder_ = std::move(folder);
  byteLimit_ = byteLimit;
  readOnly_ = false;
  scanned_ = false;
  entries_.clear();
  stats_ = {};
}

std::filesystem::path RasterCache::EntryPath(std::string_view file, int width, int height) const {
  return folder_ / HexName(file, width, height);
}

void RasterCache::Scan() {
  if (scanned_) return;
  // Set before the work, so a missing folder yields an empty index and is not tried again.
  scanned_ = true;
  std::error_code ec;
  std::vector<std::pair<std::filesystem::file_time_type, std::string>> byAge;
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // Kept apart from ec, which ends the loop: one unreadable file is skipped without stopping the
    // scan.
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    if (name.find(".tmp.") != std::string::npos) {
      // A writer that died between writing and renaming left this; anything live renames fast.
      auto age = std::filesystem::file_time_type::clock::now() - it->last_write_time(fileEc);
      if (!fileEc && age > std::chrono::minutes(1)) std::filesystem::remove(it->path(), fileEc);
      continue;
    }
    if (name.size() <= std::strlen(kSuffix) || !name.ends_with(kSuffix)) continue;
    uint64_t bytes = it->file_size(fileEc);
    if (fileEc) continue;
    auto time = it->last_write_time(fileEc);
    entries_[name] = {bytes, 0};
    stats_.bytes += bytes;
    byAge.emplace_back(time, name);
  }
  // Older files first, so eviction removes what earlier runs used least recently.
  std::sort(byAge.begin(), byAge.end());
  for (auto& [time, name] : byAge) entries_[name].lastUse = ++useCounter_;
  Evict();
}

void RasterCache::Forget(const std::string& name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return;
  // The total is unsigned; the min keeps it from wrapping below zero.
  stats_.bytes -= std::min(stats_.bytes, it->second.bytes);
  entries_.erase(it);
}

void RasterCache::Evict() {
  while (stats_.bytes > byteLimit_ && !entries_.empty()) {
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](auto& a, auto& b) { return a.second.lastUse < b.second.lastUse; });
    std::error_code ec;
    std::filesystem::remove(folder_ / oldest->first, ec);
    ++stats_.evictions;
    // The entry goes even if its file could not be removed, so each pass shrinks the index and the
    // loop ends.
    Forget(oldest->first);
  }
}

SDL_Surface* RasterCache::Find(std::string_view file, uint64_t contentHash, int width, int height) {
  if (!Enabled() || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      file.size() > kMaxKeyBytes)
    return nullptr;
  Scan();
  std::string name = HexName(file, width, height);
  // The index decides without touching the disk, so a file another process adds after the scan is
  // not found.
  if (!entries_.count(name)) {
    ++stats_.misses;
    return nullptr;
  }
  // The file and its index entry stay; a later Store under the same name replaces both.
  auto reject = [&]() -> SDL_Surface* {
    ++stats_.rejected;
    return nullptr;
  };
  int fd = ::open((folder_ / name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    Forget(name);
    ++stats_.misses;
    return nullptr;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // Every size is checked against the file's length before anything is allocated.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return reject();
  if (uint64_t(st.st_size) != ExpectedFileBytes(file.size(), width, height)) return reject();
  char head[kHeaderBytes];
  Header h{};
  if (!ReadAll(fd, head, kHeaderBytes) || !GetHeader(head, h)) return reject();
  if (h.byteOrder != kByteOrderMark || h.width != uint32_t(width) || h.height != uint32_t(height) ||
      h.keyLength != file.size() || h.contentHash != contentHash)
    return reject();
  std::string key(file.size(), '\0');
  if (!ReadAll(fd, key.data(), key.size()) || key != file) return reject();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  const size_t row = size_t(width) * 4;
  // Pieces and order must match those in Store. Only the row's own bytes are hashed, since the
  // surface's pitch may add padding.
  uint64_t sum = HashBytes(head, kHeaderBytes);
  sum = HashBytes(key.data(), key.size(), sum);
  bool ok = true;
  for (int y = 0; y < height && ok; ++y) {
    char* dst = static_cast<char*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
    ok = ReadAll(fd, dst, row);
    if (ok) sum = HashBytes(dst, row, sum);
  }
  uint64_t stored = 0;
  if (!ok || !ReadAll(fd, &stored, 8) || stored != sum) {
    SDL_FreeSurface(surface);
    return reject();
  }
  ::futimens(fd, nullptr);  // recently used: the next run's eviction keeps it
  entries_[name].lastUse = ++useCounter_;
  ++stats_.hits;
  return surface;
}

void RasterCache::Store(std::string_view file, uint64_t contentHash, const SDL_Surface& raster) {
  const int width = raster.w, height = raster.h;
  if (!Writable() || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      file.size() > kMaxKeyBytes || !raster.format || raster.format->format != SDL_PIXELFORMAT_ARGB8888)
    return;
  const uint64_t bytes = ExpectedFileBytes(file.size(), width, height);
  // With the default 48 MiB the cut is 12 MiB: 1920 x 1080 (about 8 MB) is kept, 2048 x 1536 is
  // just over once header and key are added.
  if (bytes > byteLimit_ / 4) return;  // one picture never pushes out most of the others
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec || !std::filesystem::is_directory(folder_, ec)) {
    readOnly_ = true;
    log::Write("picture cache off for this run: cannot make " + folder_.string());
    return;
  }
  Scan();

  std::vector<char> data(bytes);
  Header h{uint32_t(width), uint32_t(height), uint32_t(file.size()), kByteOrderMark, contentHash};
  PutHeader(data.data(), h);
  std::memcpy(data.data() + kHeaderBytes, file.data(), file.size());
  char* pixels = data.data() + kHeaderBytes + file.size();
  const size_t row = size_t(width) * 4;
  // Drops the padding: at width 3 rows lie 12 bytes apart in the file, even if the surface's pitch
  // is 16.
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels + size_t(y) * row,
                static_cast<const char*>(raster.pixels) + size_t(y) * size_t(raster.pitch), row);
  // The checksum runs over the same pieces as a reader reads them: header, key, each row.
  uint64_t sum = HashBytes(data.data(), kHeaderBytes);
  sum = HashBytes(file.data(), file.size(), sum);
  for (int y = 0; y < height; ++y) sum = HashBytes(pixels + size_t(y) * row, row, sum);
  std::memcpy(data.data() + bytes - 8, &sum, 8);

  // Process id and counter keep temporary names apart between processes and calls; O_EXCL refuses
  // one that already exists.
  static unsigned counter = 0;
  std::string name = HexName(file, width, height);
  auto temp = folder_ / (name + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter));
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && WriteAll(fd, data.data(), data.size());
  // A delayed write error may show only on close, so it must be checked before the rename.
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  // No flush to disk: a file cut short by a power loss fails its checksum and is rebuilt.
  if (ok) ok = ::rename(temp.c_str(), (folder_ / name).c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    readOnly_ = true;  // read-only or full: stop trying for this run
    log::Write("picture cache off for this run: cannot write in " + folder_.string());
    return;
  }
  // The replaced entry's bytes must leave the total first, or the same file would be counted
  // twice.
  Forget(name);
  entries_[name] = {bytes, ++useCounter_};
  stats_.bytes += bytes;
  ++stats_.stores;
  Evict();
}

}  // namespace platform

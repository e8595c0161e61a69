// The picture cache on disk: what it keeps comes back pixel for pixel, and nothing it finds
// in its folder is trusted.
#include "platform/render/raster_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/picture.h"
#include "render_fixture.h"
#include "support/file_rights.h"
#include "support/temp_folder.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// Gives each pixel a value from the seed and its index, wrapping at 32 bits: in a picture 37 wide,
// pixel (2, 1) gets seed * 2654435761 + 39. Neighbours differ, so a shifted row shows, and seeds 1
// and 2 differ at each position. The caller frees the surface.
SDL_Surface* Pattern(int w, int h, uint32_t seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = seed * 2654435761u + uint32_t(y * w + x);
  return s;
}

// Compares row by row over w * 4 bytes, because the two surfaces may have different pitches and
// the padding after a row means nothing. Both must hold 32-bit pixels; the formats themselves are
// not compared.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                    static_cast<const char*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
      return false;
  return true;
}

// A file that cannot be opened reads as an empty string, which is why the damage test first
// asserts that the good entry is not empty.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the next line reads it.
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Each test gets its own temporary folder. The cache uses a subfolder of it, which leaves room
// beside the entries for other files such as a link target. The folder is declared first and so
// outlives the cache.
class RasterCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { cache.SetFolder(folder.path / "pictures"); }
  testsupport::TempFolder folder{"jejak_rasters"};
  RasterCache cache;
};

// The entry path is made from the key and the size but not from the source number. A changed
// source therefore meets the old file under the same path, and the cache must tell from its
// content that it is stale.
TEST_F(RasterCacheTest, KeepsARasterByFileSizeAndSource) {
  SDL_Surface* raster = Pattern(37, 21, 1);
  EXPECT_EQ(cache.Find("pictures/a.svg", 7, 37, 21), nullptr);
  cache.Store("pictures/a.svg", 7, *raster);
  EXPECT_TRUE(fs::is_regular_file(cache.EntryPath("pictures/a.svg", 37, 21)));

  // A fresh cache on the same folder is the next run.
  RasterCache next;
  // This object has stored nothing itself, so a hit can only come from the disk.
  next.SetFolder(folder.path / "pictures");
  SDL_Surface* back = next.Find("pictures/a.svg", 7, 37, 21);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(SamePixels(raster, back));
  // A found surface belongs to the caller.
  SDL_FreeSurface(back);
  EXPECT_EQ(next.GetStats().hits, 1);

  EXPECT_EQ(next.Find("pictures/a.svg", 8, 37, 21), nullptr) << "the source changed";
  EXPECT_EQ(next.Find("pictures/a.svg", 7, 36, 21), nullptr) << "another size";
  EXPECT_EQ(next.Find("pictures/b.svg", 7, 37, 21), nullptr) << "another file";
  // The changed source replaces the entry.
  SDL_Surface* changed = Pattern(37, 21, 2);
  // Source 8 has the same path as source 7, so this store must overwrite the file rather than add
  // one beside it.
  next.Store("pictures/a.svg", 8, *changed);
  back = next.Find("pictures/a.svg", 8, 37, 21);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(SamePixels(changed, back));
  SDL_FreeSurface(back);
  SDL_FreeSurface(changed);
  SDL_FreeSurface(raster);
}

// Spoils one good entry in a different way per case. Each time a fresh cache must miss, then store
// over the damage and read the right pixels back, which also restores the entry for the next case.
TEST_F(RasterCacheTest, ADamagedOrHostileFileIsIgnoredAndRebuilt) {
  SDL_Surface* raster = Pattern(16, 9, 3);
  const std::string key = "pictures/a.svg";
  cache.Store(key, 5, *raster);
  const fs::path entry = cache.EntryPath(key, 16, 9);
  const std::string good = ReadFile(entry);
  ASSERT_FALSE(good.empty());

  // Starts from the good bytes, so the damage does not add up. XOR with 0x40 turns exactly one
  // bit, so the byte is sure to change.
  auto flipByte = [&](size_t at) {
    std::string bad = good;
    bad[at] = char(bad[at] ^ 0x40);
    WriteFile(entry, bad);
  };
  // Rewrites the width at offset 8 and the height at offset 12 and leaves the rest as it was.
  // Claiming 9 x 16 for a 16 x 9 picture keeps 144 pixels, so the file length alone cannot give it
  // away; two sides of 0x7fffffff would need almost 2^64 bytes.
  auto claimSize = [&](uint32_t w, uint32_t h) {
    std::string bad = good;
    std::memcpy(bad.data() + 8, &w, 4);
    std::memcpy(bad.data() + 12, &h, 4);
    WriteFile(entry, bad);
  };
  const std::vector<std::pair<const char*, std::function<void()>>> damage = {
      {"empty", [&] { WriteFile(entry, ""); }},
      {"cut short", [&] { WriteFile(entry, good.substr(0, good.size() / 2)); }},
      {"one byte short", [&] { WriteFile(entry, good.substr(0, good.size() - 1)); }},
      {"longer", [&] { WriteFile(entry, good + "x"); }},
      {"a pixel changed", [&] { flipByte(good.size() / 2); }},
      {"the checksum changed", [&] { flipByte(good.size() - 3); }},
      {"another magic", [&] { flipByte(2); }},
      {"the key changed", [&] { flipByte(33); }},
      {"claims a huge size", [&] { claimSize(0x7fffffff, 0x7fffffff); }},
      {"claims another size of the same length", [&] { claimSize(9, 16); }},
      {"a folder in its place",
       [&] {
         // The file must go first, as a folder cannot be made over it.
         fs::remove(entry);
         fs::create_directory(entry);
       }},
      {"a link to another file",
       [&] {
         // The target holds the good bytes, so only its being a link can make the cache refuse it.
         WriteFile(folder.path / "elsewhere", good);
         fs::remove(entry);
         fs::create_symlink(folder.path / "elsewhere", entry);
       }},
  };
  for (auto& [name, spoil] : damage) {
    SCOPED_TRACE(name);
    spoil();
    RasterCache next;
    next.SetFolder(folder.path / "pictures");
    EXPECT_EQ(next.Find(key, 5, 16, 9), nullptr);
    // The next store mends it (a folder in the way is cleared by hand, as a player would).
    std::error_code ec;
    // Removing a link leaves its target alone, and the folder is empty, so a plain remove is
    // enough for both.
    if (fs::is_directory(entry) || fs::is_symlink(entry)) fs::remove(entry, ec);
    next.Store(key, 5, *raster);
    SDL_Surface* back = next.Find(key, 5, 16, 9);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(raster, back));
    SDL_FreeSurface(back);
  }
  SDL_FreeSurface(raster);
}

TEST_F(RasterCacheTest, StaysWithinItsByteLimitDroppingTheLeastRecentlyUsed) {
  SDL_Surface* raster = Pattern(32, 32, 4);  // 4 KiB of pixels per entry
  // Measuring a real entry lets the limits below be given in whole entries, without the test
  // knowing the file layout. The folder is then wiped so that the probe does not count.
  const uint64_t entryBytes = fs::file_size([&] {
    cache.Store("probe", 1, *raster);
    return cache.EntryPath("probe", 32, 32);
  }());
  fs::remove_all(folder.path / "pictures");
  RasterCache small;
  // A quarter of this limit is one entry, so these pictures just pass the quarter rule tested at
  // the end.
  small.SetFolder(folder.path / "pictures", entryBytes * 4);
  for (int i = 0; i < 4; ++i) small.Store("p" + std::to_string(i), 1, *raster);
  // Only the use matters here, so the surface is freed at once; SDL accepts null if nothing was
  // found.
  SDL_FreeSurface(small.Find("p0", 1, 32, 32));  // p0 is used again: p1 is now the oldest
  // The fifth entry goes over the limit and one must leave: p0, p2, p3 and p4 stay.
  small.Store("p4", 1, *raster);
  EXPECT_LE(small.GetStats().bytes, entryBytes * 4);
  EXPECT_TRUE(fs::exists(small.EntryPath("p0", 32, 32)));
  EXPECT_FALSE(fs::exists(small.EntryPath("p1", 32, 32)));
  EXPECT_TRUE(fs::exists(small.EntryPath("p4", 32, 32)));
  EXPECT_EQ(small.GetStats().evictions, 1);

  // A later run with a smaller limit trims what earlier runs left, oldest first.
  RasterCache smaller;
  smaller.SetFolder(folder.path / "pictures", entryBytes * 2);
  // p1 was already dropped under the first limit. The four files still there have to shrink to
  // two, which the count below checks.
  EXPECT_EQ(smaller.Find("p1", 1, 32, 32), nullptr);
  int left = 0;
  for (auto& e : fs::directory_iterator(folder.path / "pictures")) left += e.path().extension() == ".raster";
  EXPECT_EQ(left, 2);
  // A picture larger than a quarter of the limit is not kept at all.
  SDL_Surface* large = Pattern(64, 64, 5);
  // 64 x 64 pixels take 16384 bytes, four times the pixels of one entry, while the whole limit is
  // two entries.
  smaller.Store("large", 1, *large);
  EXPECT_FALSE(fs::exists(smaller.EntryPath("large", 64, 64)));
  SDL_FreeSurface(large);
  SDL_FreeSurface(raster);
}

TEST_F(RasterCacheTest, AFolderThatCannotBeWrittenCostsOnlySpeed) {
  SDL_Surface* raster = Pattern(8, 8, 6);
  // A file where the folder should be: nothing can be made there.
  WriteFile(folder.path / "blocked", "x");
  RasterCache blocked;
  // The parent is a plain file, so making the folder fails whatever rights the user has.
  blocked.SetFolder(folder.path / "blocked" / "pictures");
  blocked.Store("a", 1, *raster);
  EXPECT_FALSE(blocked.Writable());
  EXPECT_EQ(blocked.Find("a", 1, 8, 8), nullptr);

  // A read-only folder still gives what it holds.
  cache.Store("a", 1, *raster);
  // A user such as root may write despite the file modes, which would make the read-only check
  // meaningless. The rights stay given up until the test ends.
  testsupport::WithoutFileRights noRights;
  if (!noRights.Active()) GTEST_SKIP() << "cannot give up the rights that pass over file modes";
  // Execute permission on a folder is what allows opening files in it by name; without write
  // permission no entry can be added.
  fs::permissions(folder.path / "pictures", fs::perms::owner_read | fs::perms::owner_exec);
  RasterCache readOnly;
  readOnly.SetFolder(folder.path / "pictures");
  readOnly.Store("b", 1, *raster);
  EXPECT_FALSE(readOnly.Writable());
  SDL_Surface* back = readOnly.Find("a", 1, 8, 8);
  EXPECT_NE(back, nullptr);
  SDL_FreeSurface(back);
  // Given back so that the temporary folder can be emptied and removed.
  fs::permissions(folder.path / "pictures", fs::perms::owner_all);
  SDL_FreeSurface(raster);
}

TEST_F(RasterCacheTest, APictureFromAFileIsRasterisedOnceAcrossRuns) {
  RasterCache& global = RasterCache::Global();
  global.SetFolder(folder.path / "pictures");
  std::string error;
  auto first = Picture::LoadAsset(CatSvgPath(), error);
  ASSERT_TRUE(first) << error;
  // Both pictures are given the same path before they are rasterised, so the second, a separate
  // object, can find what the first one stored.
  first->SetAssetPath("pictures/cat.svg");
  SDL_Surface* drawn = first->Rasterise(120, 80);
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(global.GetStats().stores, 1);

  // Setting the folder again also starts the counts anew: stores was 1 above and is expected to be
  // 0 below.
  global.SetFolder(folder.path / "pictures");  // the next run
  auto second = Picture::LoadAsset(CatSvgPath(), error);
  second->SetAssetPath("pictures/cat.svg");
  SDL_Surface* kept = second->Rasterise(120, 80);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(global.GetStats().hits, 1);
  EXPECT_EQ(global.GetStats().stores, 0);
  EXPECT_TRUE(SamePixels(drawn, kept));
  SDL_FreeSurface(drawn);
  SDL_FreeSurface(kept);
  // The global cache outlives this test but the folder does not, so it must not keep pointing
  // there.
  global.SetFolder({});
}

TEST(HashBytes, DependsOnEveryByteAndTheLength) {
  std::string text(100, 'a');
  const uint64_t base = HashBytes(text.data(), text.size());
  // Changes one position at a time, so a hash that skips a byte or a tail block fails at that
  // index.
  for (size_t i = 0; i < text.size(); ++i) {
    std::string changed = text;
    changed[i] = 'b';
    EXPECT_NE(HashBytes(changed.data(), changed.size()), base) << i;
  }
  // The first 99 bytes are the same, so only the length can make the difference.
  EXPECT_NE(HashBytes(text.data(), 99), base);
  EXPECT_NE(HashBytes(text.data(), 0), HashBytes(text.data(), 1));
}

}  // namespace
}  // namespace platform::testing

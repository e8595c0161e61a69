// Asset fields that load on first use: a list naming many files costs nothing until one is used.
#include "platform/assets/lazy_asset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <typeindex>

#include "platform/assets/json.h"
#include "platform/assets/template.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "test_components.h"

namespace platform::test {
namespace {

class Shelf : public Component {
 public:
  std::vector<LazyAsset<TextAsset>> books;
  LazyAsset<TextAsset> favourite;
  template <class F>
  void Fields(F& f) {
    f("books", books);
    f("favourite", favourite);
  }
};

class LazyAssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a", "b", "c"}) root.Write(std::string("books/") + name + ".txt", name);
    UseFixtures({root.path});
    ComponentRegistry::Global().Register<Shelf>("Shelf");
    TextAsset::loads = 0;
  }
  std::shared_ptr<Template> ShelfTemplate(const std::string& books, std::string& error) {
    Json file = Json::parse(R"({"nodes": [{"name": "Shelf", "components": [{"type": "Shelf", "books": )" +
                            books + "}]}]}");
    return Template::FromJson(file, "shelf.json", error);
  }
  TempFolder root{"jejak_lazy"};
  World world;
};

TEST_F(LazyAssetTest, ListedFilesLoadOnlyWhenUsed) {
  std::string error;
  auto tmpl = ShelfTemplate(R"(["books/a.txt", "books/b.txt", "books/c.txt"])", error);
  ASSERT_TRUE(tmpl) << error;
  Shelf& shelf = *Instantiate(world, *tmpl).GetComponent<Shelf>();
  ASSERT_EQ(shelf.books.size(), 3u);
  EXPECT_EQ(TextAsset::loads, 0) << "reading the list loads nothing";
  EXPECT_TRUE(shelf.books[1]);
  EXPECT_FALSE(shelf.books[1].IsLoaded());
  EXPECT_FALSE(shelf.favourite);

  ASSERT_TRUE(shelf.books[1].Get());
  EXPECT_EQ(shelf.books[1].Get()->text, "b");
  EXPECT_EQ(TextAsset::loads, 1);
  // A copy of the node names the same files and shares what was loaded through the cache.
  Shelf& copy = *Clone(shelf.GetNode()).GetComponent<Shelf>();
  EXPECT_EQ(copy.books[2].Path(), "books/c.txt");
  EXPECT_FALSE(copy.books[2].IsLoaded());
  EXPECT_EQ(copy.books[1].Get(), shelf.books[1].Get());
  EXPECT_EQ(TextAsset::loads, 1);

  // An asset given by code (no file) is copied as itself.
  auto made = std::make_shared<TextAsset>();
  made->text = "made";
  shelf.favourite = made;
  EXPECT_EQ(Clone(shelf.GetNode()).GetComponent<Shelf>()->favourite.Get(), made);
}

TEST_F(LazyAssetTest, AMissingFileIsRefusedWithTheSceneAndOneThatGoesLaterIsLoggedOnce) {
  std::string error;
  EXPECT_FALSE(ShelfTemplate(R"(["books/a.txt", "books/none.txt"])", error));
  EXPECT_NE(error.find("books/none.txt"), std::string::npos) << error;
  EXPECT_NE(error.find("books[1]"), std::string::npos) << error;
  EXPECT_FALSE(ShelfTemplate(R"(["../books/a.txt"])", error)) << "paths stay inside the asset folders";

  auto tmpl = ShelfTemplate(R"(["books/a.txt", "books/c.txt"])", error);
  ASSERT_TRUE(tmpl) << error;
  Shelf& shelf = *Instantiate(world, *tmpl).GetComponent<Shelf>();
  std::filesystem::remove(root.path / "books/c.txt");
  log::Clear();
  EXPECT_EQ(shelf.books[1].Get(), nullptr);
  EXPECT_EQ(shelf.books[1].Get(), nullptr);
  const auto lines = log::Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("books/c.txt") != std::string::npos; }),
            1);
  EXPECT_EQ(shelf.books[0].Get()->text, "a") << "the others still load";
}

// The cache keeps what is held and only a bounded number of the assets nobody holds, the most
// recently asked for; one dropped is loaded again when asked for, and a released lazy field
// lets go of its asset for that.
TEST_F(LazyAssetTest, TheCacheDropsTheOldestUnusedAssetsAndLoadsThemAgain) {
  for (int i = 0; i < 8; ++i)
    root.Write("shelf/" + std::to_string(i) + ".txt", std::string(1000, char('0' + i)));
  AssetCache& cache = AssetCache::Global();
  cache.Clear();
  cache.SetKeptUnused(3, AssetCache::kKeptUnusedBytes);
  const std::type_index type = typeid(TextAsset);
  auto name = [](int i) { return "shelf/" + std::to_string(i) + ".txt"; };
  std::string error;
  std::shared_ptr<TextAsset> held = cache.Load<TextAsset>(name(0), error);
  ASSERT_TRUE(held) << error;
  for (int i = 1; i < 8; ++i)
    ASSERT_TRUE(cache.Load<TextAsset>(name(i), error)) << error;  // nobody keeps these
  EXPECT_TRUE(cache.Load<TextAsset>(name(2), error)) << error;    // asked for again: recent
  cache.Trim();
  std::string kept;
  for (int i = 0; i < 8; ++i) kept += cache.Holds(name(i), type) ? char('0' + i) : '.';
  EXPECT_EQ(kept, "0.2...67") << "the held one, and the three unused asked for last";
  TextAsset::loads = 0;
  auto again = cache.Load<TextAsset>(name(1), error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->text, std::string(1000, '1'));
  EXPECT_EQ(TextAsset::loads, 1) << "a dropped asset is read again";
  EXPECT_EQ(cache.Load<TextAsset>(name(0), error), held) << "a held one never";
  EXPECT_EQ(TextAsset::loads, 1);

  // By bytes too: room for two of these.
  cache.SetKeptUnused(100, 2500);
  again.reset();
  cache.Trim();
  size_t unusedKept = 0;
  for (int i = 1; i < 8; ++i) unusedKept += cache.Holds(name(i), type);
  EXPECT_EQ(unusedKept, 2u);

  // A lazy field that lets go: its asset becomes unused, so the cache may drop it, and the next
  // Get loads it again.
  LazyAsset<TextAsset> lazy = LazyAsset<TextAsset>::Named(name(5));
  std::shared_ptr<TextAsset> first = lazy.Get();
  ASSERT_TRUE(first);
  first.reset();
  lazy.Release();
  EXPECT_FALSE(lazy.IsLoaded());
  cache.SetKeptUnused(0, 0);
  cache.Trim();
  EXPECT_FALSE(cache.Holds(name(5), type));
  EXPECT_TRUE(cache.Holds(name(0), type));
  TextAsset::loads = 0;
  ASSERT_TRUE(lazy.Get());
  EXPECT_EQ(lazy.Get()->text, std::string(1000, '5'));
  EXPECT_EQ(TextAsset::loads, 1);
  cache.SetKeptUnused(AssetCache::kKeptUnused, AssetCache::kKeptUnusedBytes);
}

}  // namespace
}  // namespace platform::test

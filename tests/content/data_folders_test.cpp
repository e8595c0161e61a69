// Finding the game's data from the folder of its executable: installed, unpacked elsewhere, or a
// development build inside a checkout.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/content_paths.h"
#include "support/temp_folder.h"

namespace jejak::content {
namespace {

namespace fs = std::filesystem;

struct LayoutCase {
  const char* name;
  std::vector<const char*> alphabets;  // where assets/content/alphabet.json files are, below the folder
  const char* program;                 // the executable's folder, below the temporary folder
  const char* assets;                  // expected, below the temporary folder; nullptr: not found
  const char* generated;
};

TEST(DataFolders, FoundFromTheProgramFolder) {
  const LayoutCase cases[] = {
      {"installed",
       {"usr/share/jejak-jawi/assets"},
       "usr/bin",
       "usr/share/jejak-jawi/assets",
       "usr/share/jejak-jawi/generated"},
      {"unpacked anywhere",
       {"x/y/share/jejak-jawi/assets"},
       "x/y/bin",
       "x/y/share/jejak-jawi/assets",
       "x/y/share/jejak-jawi/generated"},
      {"build inside a checkout",
       {"repo/assets"},
       "repo/build/release",
       "repo/assets",
       "repo/.cache/content"},
      {"test folder of a build",
       {"repo/assets"},
       "repo/build/asan/tests",
       "repo/assets",
       "repo/.cache/content"},
      {"the nearest checkout",
       {"outer/assets", "outer/inner/assets"},
       "outer/inner/build",
       "outer/inner/assets",
       "outer/inner/.cache/content"},
      {"an install inside a checkout is itself",
       {"repo/assets", "repo/build/stage/share/jejak-jawi/assets"},
       "repo/build/stage/bin",
       "repo/build/stage/share/jejak-jawi/assets",
       "repo/build/stage/share/jejak-jawi/generated"},
      {"a share folder without the data is passed over",
       {"repo/assets"},
       "repo/prefix/bin",
       "repo/assets",
       "repo/.cache/content"},
      {"nothing anywhere", {}, "usr/bin", nullptr, nullptr},
      {"the data below the program is not its own", {"usr/bin/sub/assets"}, "usr/bin", nullptr, nullptr},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempFolder tmp("jejak_data_folders");
    for (const char* at : c.alphabets) tmp.Write(fs::path(at) / "content/alphabet.json", "{}");
    fs::create_directories(tmp.path / c.program);
    fs::create_directories(tmp.path / "repo/prefix/share/jejak-jawi/assets");  // empty: not an install
    DataFolders found;
    std::string error;
    bool ok = FindDataFolders(tmp.path / c.program, found, error);
    if (!c.assets) {
      EXPECT_FALSE(ok);
      EXPECT_NE(error.find((tmp.path / c.program).string()), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(found.assets, tmp.path / c.assets);
    EXPECT_EQ(found.generated, tmp.path / c.generated);
  }
}

TEST(DataFolders, AnUnknownProgramFolderFindsNothing) {
  DataFolders found;
  std::string error;
  EXPECT_FALSE(FindDataFolders({}, found, error));
  EXPECT_FALSE(error.empty());
}

// This test runs from the build folder, so the lookup the game makes finds the checkout it was built from.
TEST(DataFolders, ABuildFindsItsOwnCheckout) {
  std::string error;
  ASSERT_TRUE(LocateDataFolders(error)) << error;
  EXPECT_TRUE(fs::equivalent(AssetsRoot(), fs::path(JEJAK_SOURCE_DIR) / "assets"));
  EXPECT_EQ(GeneratedRoot(), AssetsRoot().parent_path() / ".cache" / "content");
}

}  // namespace
}  // namespace jejak::content

/*
 * Checks where the program keeps its data and cache files, and which file names it accepts there.
 * The chosen folder, the application name and the environment variables outlast a single call, so
 * the fixture picks a folder inside a temporary one before each of its tests and clears the choice
 * afterwards. Tests that change the environment put it back themselves. A refused name or an
 * unusable folder shows up as an empty path or as false.
 */
#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/log/log.h"
#include "support/temp_folder.h"

namespace platform::storage {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDataFolder(folder.path / "data"); }
  void TearDown() override { SetDataFolder({}); }

  testsupport::TempFolder folder;
};

TEST_F(DataFolderTest, TheChosenFolderIsCreatedOnFirstUse) {
  EXPECT_FALSE(fs::exists(folder.path / "data"));
  EXPECT_EQ(DataFolder(), folder.path / "data");
  EXPECT_TRUE(fs::is_directory(folder.path / "data"));

  // The empty last part gives the path a trailing separator, which the returned folder must not
  // have; both missing levels are created.
  SetDataFolder(folder.path / "nested" / "again" / "");
  EXPECT_EQ(DataFolder(), folder.path / "nested" / "again");
  EXPECT_TRUE(fs::is_directory(DataFolder()));
}

TEST_F(DataFolderTest, OnlyPlainFileNamesArePlacedInTheFolder) {
  for (std::string_view name : {"Map.dat", "MapStar.dat", ".dat", "..hidden", "name with spaces", "ڤتا.dat"})
    EXPECT_EQ(PathInDataFolder(name), DataFolder() / fs::path(name)) << name;
  // The s suffix keeps the full length of each literal: without it the last name would end at its
  // null character and pass as the plain name "x".
  for (std::string_view name :
       {""s, "."s, ".."s, "/etc/passwd"s, "../Map.dat"s, "a/b"s, "a\\b"s, "..\\x"s, "sub/"s, "x\0y"s})
    EXPECT_EQ(PathInDataFolder(name), fs::path()) << name;
}

TEST_F(DataFolderTest, FilesAreFoundAndDeletedOnlyInsideTheFolder) {
  std::ofstream(PathInDataFolder("Map.dat")) << "x";
  // This file really exists, so the refusals below come from the name and not from a missing file.
  std::ofstream(folder.path / "outside.dat") << "x";
  fs::create_directory(DataFolder() / "sub");

  EXPECT_TRUE(FileExists("Map.dat"));
  EXPECT_FALSE(FileExists("sub"));
  EXPECT_FALSE(FileExists("../outside.dat"));
  EXPECT_FALSE(DeleteFile("../outside.dat"));
  EXPECT_TRUE(fs::exists(folder.path / "outside.dat"));
  EXPECT_FALSE(DeleteFile("sub"));
  EXPECT_TRUE(fs::is_directory(DataFolder() / "sub"));

  EXPECT_TRUE(DeleteFile("Map.dat"));
  EXPECT_FALSE(FileExists("Map.dat"));
  EXPECT_TRUE(DeleteFile("Map.dat"));  // already gone
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeGivesEmptyPathsAndOneLogLine) {
  // A plain file stands where a parent folder would be needed, so creating the folder must fail.
  std::ofstream(folder.path / "plain file") << "x";
  SetDataFolder(folder.path / "plain file" / "data");
  log::Clear();
  log::SetEcho(false);
  EXPECT_EQ(DataFolder(), fs::path());
  EXPECT_EQ(PathInDataFolder("Map.dat"), fs::path());
  EXPECT_FALSE(FileExists("Map.dat"));
  EXPECT_FALSE(DeleteFile("Map.dat"));
  log::SetEcho(true);
  EXPECT_EQ(log::Lines().size(), 1u);
}

// The per-user default, pointed at a temporary home so no real data is touched.
TEST_F(DataFolderTest, WithoutAChoiceThePerUserFolderIsUsed) {
  // An optional tells an unset variable from an empty one, and the copy stays valid when setenv
  // changes the environment.
  std::optional<std::string> saved;
  if (const char* old = std::getenv("XDG_DATA_HOME")) saved = old;
  ::setenv("XDG_DATA_HOME", (folder.path / "home data").c_str(), 1);
  SetDataFolderName("EngineTests", "EngineTests", "engine-tests");
  // An empty path withdraws the choice made in SetUp, which brings the per-user default into play.
  SetDataFolder({});
  fs::path chosen = DataFolder();
  // Restored before the assertions, because a failing ASSERT returns from the test at once.
  if (saved)
    ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");

  ASSERT_FALSE(chosen.empty());
  EXPECT_EQ(chosen.string().rfind((folder.path / "home data").string(), 0), 0u) << chosen;
  EXPECT_TRUE(fs::is_directory(chosen));
  // The variable is already restored here, so this holds because the folder found above is
  // remembered.
  EXPECT_EQ(PathInDataFolder("settings.db").parent_path(), chosen);
}

// The cache folder follows XDG_CACHE_HOME when it is absolute, else the home's .cache.
TEST(CacheFolder, IsNamedAfterTheApplication) {
  auto saved = [](const char* name) -> std::optional<std::string> {
    if (const char* v = std::getenv(name)) return std::string(v);
    return std::nullopt;
  };
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v)
      ::setenv(name, v->c_str(), 1);
    else
      ::unsetenv(name);
  };
  const auto xdg = saved("XDG_CACHE_HOME"), home = saved("HOME");
  SetDataFolderName("EngineTests", "EngineTests", "engine-tests");
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_CACHE_HOME", "/var/cache/player", 1);
  EXPECT_EQ(CacheFolder(), fs::path("/var/cache/player/engine-tests"));
  ::setenv("XDG_CACHE_HOME", "relative/cache", 1);  // not absolute: ignored, as the convention says
  EXPECT_EQ(CacheFolder(), fs::path("/home/player/.cache/engine-tests"));
  ::unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(CacheFolder(), fs::path("/home/player/.cache/engine-tests"));
  ::unsetenv("HOME");
  // With neither variable set there is nothing to build on, and the result is an empty path.
  EXPECT_TRUE(CacheFolder().empty());
  restore("XDG_CACHE_HOME", xdg);
  restore("HOME", home);
}

}  // namespace
}  // namespace platform::storage

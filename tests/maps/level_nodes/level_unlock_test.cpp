/*
 * Checks how a key-driven map is painted when it opens and which settings keys the opening itself
 * writes. Progress is put into the settings first, then OpenMap runs, and the fixture's helpers
 * read back tints, pulses, stars and the camera's pan target. Level 0 counts as open without a
 * key, star totals are read as 0 to 3, and reading maps keep their progress under a prefix of
 * their own.
 */
#include "maps/level_nodes/level_unlock.h"

#include <gtest/gtest.h>

#include "key_map_fixture.h"
#include "shell/settings/level_keys.h"

namespace jejak::testing {
namespace {

using L = LevelUnlockNode;

TEST_F(KeyMapFixture, AFirstVisitOpensLevel0AloneMakesItPulseAndPansToIt) {
  OpenMap();
  EXPECT_EQ(MainTint(0), L::kOpenColor);
  EXPECT_EQ(PictureTint(0), Color::Black());
  EXPECT_TRUE(Unlock(0).isLatestUnlockLevel);
  EXPECT_TRUE(Pulsing(0));
  EXPECT_EQ(Settings().GetString("Level 0"), "unlock");
  for (int i = 1; i < levelCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(MainTint(i), L::kLockedColor);
    EXPECT_EQ(PictureTint(i), TintProbe::kUntouched);
    EXPECT_FALSE(Unlock(i).isLatestUnlockLevel);
    EXPECT_FALSE(Pulsing(i));
    // Opening the map stores an unlock key for level 0 alone; a key written for a locked level
    // would open it at the next visit.
    EXPECT_FALSE(Settings().HasKey("Level " + std::to_string(i)));
  }
  for (int i = 0; i < levelCount; ++i) {
    // The star key has to exist for locked levels too, not merely read as 0.
    EXPECT_TRUE(Settings().HasKey("Level " + std::to_string(i) + " total star")) << i;
    EXPECT_EQ(Settings().GetInt("Level " + std::to_string(i) + " total star"), 0);
  }
  EXPECT_EQ(PanTarget(), (platform::Vec3{0, kCameraY, 0}));
}

// Level 0 is left out of open when it has no key, as the loop treats it as open anyway. The list
// pulsing must not be empty and must end with the level the camera pans to, because its last entry
// gives the expected target.
struct Progress {
  const char* name;
  std::vector<int> open, completed;
  std::vector<std::pair<int, int>> stars;  // level, stars
  std::vector<int> pulsing;
  int litStarsOfLevel0;
};

// What the tracing scene leaves behind, painted at the next visit.
TEST_F(KeyMapFixture, TheMapIsPaintedFromTheKeysTheGameWrote) {
  // The lowest int is written as a subtraction because 2147483648 does not fit an int and so
  // cannot simply be negated.
  const std::vector<Progress> cases = {
      {"level 0 completed", {1}, {0}, {{0, 2}}, {1}, 2},
      {"three stars", {1, 2}, {0, 1}, {{0, 3}, {1, 1}}, {2}, 3},
      {"a star key holding 0", {1}, {0}, {{0, 0}}, {1}, 0},
      {"a gap: both open ends pulse", {2}, {0}, {}, {0, 2}, 0},
      {"a damaged star count above the stars", {1}, {0}, {{0, 9}}, {1}, 3},
      {"a damaged star count below zero", {1}, {0}, {{0, -2147483647 - 1}}, {1}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings outlive a case, so keys left from the one before would open or complete further
    // levels.
    Settings().DeleteAll();
    for (int id : c.open) Settings().SetInt(keys::LevelKey(id), 1);
    for (int id : c.completed) Settings().SetString(keys::LevelCompletedKey(id), "true");
    for (auto [id, n] : c.stars) Settings().SetInt(keys::LevelTotalStarKey(id), n);
    OpenMap();
    for (int i = 0; i < levelCount; ++i) {
      SCOPED_TRACE(i);
      bool open = i == 0 || std::count(c.open.begin(), c.open.end(), i);
      bool completed = std::count(c.completed.begin(), c.completed.end(), i) > 0;
      bool pulses = std::count(c.pulsing.begin(), c.pulsing.end(), i) > 0;
      EXPECT_EQ(MainTint(i), !open ? L::kLockedColor : completed ? L::kCompletedColor : L::kOpenColor);
      if (open) {
        EXPECT_EQ(PictureTint(i), completed ? Color::White() : Color::Black());
      }
      EXPECT_EQ(Unlock(i).isLatestUnlockLevel, pulses);
      EXPECT_EQ(Pulsing(i), pulses);
      EXPECT_EQ(Unlock(i).CheckLevelExist(), open);
    }
    // Counts are clamped before painting: 9 lights all three stars, and the lowest int lights
    // none.
    for (int s = 0; s < 3; ++s)
      EXPECT_EQ(StarTint(0, s), s < c.litStarsOfLevel0 ? L::kStarGold : TintProbe::kUntouched);
    EXPECT_EQ(Unlock(0).totalStar, c.litStarsOfLevel0) << "read as 0 to 3";
    // With several pulsing levels the last one wins: in the gap case, 0 and 2 pulse and the target
    // is 2 * kSpacing.
    EXPECT_EQ(PanTarget().x, c.pulsing.back() * kSpacing);
  }
}

TEST_F(KeyMapFixture, AReadingMapUsesItsOwnKeysAndNoLevelPicture) {
  reading = true;
  Settings().SetString("Level 0 completed", "true");  // a tracing map's keys change nothing here
  Settings().SetInt("Level 1", 1);
  Settings().SetString("Membaca Level 0 completed", "true");
  Settings().SetInt("Membaca Level 1", 1);
  Settings().SetInt("Membaca Level 0 total star", 3);
  OpenMap();
  EXPECT_EQ(MainTint(0), L::kCompletedColor);
  EXPECT_EQ(MainTint(1), L::kOpenColor);
  EXPECT_EQ(MainTint(2), L::kLockedColor);
  EXPECT_TRUE(Pulsing(1));
  EXPECT_EQ(StarTint(0, 2), L::kStarGold);
  for (int i = 0; i < levelCount; ++i) EXPECT_EQ(PictureTint(i), TintProbe::kUntouched) << i;
  EXPECT_EQ(Settings().GetString("Membaca Level 0"), "unlock");
  EXPECT_TRUE(Settings().HasKey("Membaca Level 3 total star"));
  // The star keys created at opening also carry the reading prefix, so a visit leaves no trace in
  // the tracing map's progress.
  EXPECT_FALSE(Settings().HasKey("Level 3 total star"));
}

}  // namespace
}  // namespace jejak::testing

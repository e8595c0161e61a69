// The robot child through the shop (--autoshop) by real taps, twice on one data folder, and a finished
// mini game counting towards the outfits earned by playing.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/storage/key_value_store.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/wallet_keys.h"
#include "support/game_command.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

using testsupport::LinesStartingWith;
using testsupport::RunGame;

TEST(Autoshop, EachTabIsPlayedTheMapsOwlWearsWhatWasBoughtAndASecondRunFindsItKept) {
  testsupport::TempFolder data("jejak_autoshop");
  // Both runs share these arguments, so the second opens the folder the first one filled.
  const std::string args = "--headless --autoshop --data-dir " + data.path.string();
  auto first = RunGame(args);
  ASSERT_EQ(first.status, 0) << first.output;
  const auto shop = LinesStartingWith(first.output, "shop ");
  // Three tabs times four actions. The assert must stop the test here, since a thirteenth line
  // would make i / 4 index past the end of tabs.
  ASSERT_EQ(shop.size(), 12u) << first.output;
  std::regex line(
      R"(shop (Owl|Hat|Hand) (\S+) price (\d+) action (\S+) owned (yes|no) worn (yes|no) total (\d+))");
  const char* const tabs[] = {"Owl", "Hat", "Hand"};
  // The order matters: line i belongs to tab i / 4 and action i % 4, so i = 7 is Hat and buy.
  const char* const actions[] = {"free", "try-on", "too-dear", "buy"};
  int total = 100;
  for (size_t i = 0; i < shop.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(shop[i], m, line)) << shop[i];
    EXPECT_EQ(m[1], tabs[i / 4]) << shop[i];
    EXPECT_EQ(m[4], actions[i % 4]) << shop[i];
    // Only the free and the bought item end up owned; the tried-on and the too-dear one are worn
    // without being owned.
    EXPECT_EQ(m[5], i % 4 == 0 || i % 4 == 3 ? "yes" : "no") << shop[i];
    EXPECT_EQ(m[6], "yes") << shop[i];
    // Subtracted before the comparison because a buy line already reports the total left after
    // paying; the other three actions leave it unchanged.
    if (i % 4 == 3) total -= std::stoi(m[3]);
    EXPECT_EQ(std::stoi(m[7]), total) << shop[i];
  }
  EXPECT_EQ(total, 5);  // 40 + 30 + 25 of the first 100
  const auto map = LinesStartingWith(first.output, "map ");
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map[0], "map Peta Abc Besar Owl Biru Hat Pita Hand Belon");

  auto second = RunGame(args);
  ASSERT_EQ(second.status, 0) << second.output;
  const auto kept = LinesStartingWith(second.output, "shop ");
  // One line per tab this time, each with the total still at 5, so nothing was charged again.
  ASSERT_EQ(kept.size(), 3u) << second.output;
  for (const auto& l : kept)
    EXPECT_NE(l.find("action kept owned yes worn yes total 5"), std::string::npos) << l;
  EXPECT_EQ(LinesStartingWith(second.output, "map "), map);
}

TEST(Autoshop, AFinishedMiniGameCountsOneForEveryItemEarnedByPlaying) {
  testsupport::TempFolder data("jejak_autoshop_games");
  auto run = RunGame("--headless --autoplay-game 'Padan Kad' --data-dir " + data.path.string());
  ASSERT_EQ(run.status, 0) << run.output;
  // Opened only after the run has ended, as a running game holds the store.
  auto store = platform::KeyValueStore::Open(data.path / SettingsStore::kFileName);
  ASSERT_TRUE(store);
  // Ungu after 5 games, Topi Tinggi after 3, Layang-layang after 4: item 5 of each tab.
  EXPECT_EQ(store->GetInt(keys::RemainingPriceKey("Owl", 5), -1), 4);
  // One finished game takes one off the count, 3 - 1 = 2. The fallback of -1 keeps a missing key
  // from passing as a count.
  EXPECT_EQ(store->GetInt(keys::RemainingPriceKey("Hat", 5), -1), 2);
  EXPECT_EQ(store->GetInt(keys::RemainingPriceKey("Hand", 5), -1), 3);
  EXPECT_FALSE(store->HasKey(keys::RemainingPriceKey("Owl", 4))) << "a level item is not counted";
}

}  // namespace
}  // namespace jejak

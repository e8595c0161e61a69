// The report's figures from a scripted week of play, written as the game writes them.
#include "shell/parents/progress_report.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/time/calendar.h"
#include "shell/parents/play_clock.h"
#include "shell/settings/album_keys.h"
#include "shell/settings/parent_keys.h"
#include "shell/settings/play_record.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

const std::vector<std::string> kAlphabet{"alif", "ba", "ta", "taMarbutah", "tsa", "jim"};

TEST(ProgressReport, AScriptedWeekGivesEachLettersStarsThePractiseListWordsGamesAndDays) {
  testsupport::TempDataFolder data{"jejak_report"};
  platform::World world;
  auto& store = world.Get<SettingsStore>();
  using namespace settings;
  // Monday: the word of codes "baka" with two slips on ba, then the album's alif with 3 stars.
  RecordLetterTraced(store, "ba", 2);
  RecordLetterTraced(store, "alif", 0);
  RecordLetterTraced(store, "alif", 0);
  RecordWordTraced(store, "baka");
  for (const char* l : {"ba", "alif"}) RecordLetterStars(store, l, 2);
  RecordLetterStars(store, "alif", 3);
  AddSecondsPlayed(store, "2027-01-04", 300);
  // Wednesday: ta with five slips, ba again without; "baka" again, a game twice, another once.
  RecordLetterTraced(store, "ta", 5);
  RecordLetterTraced(store, "ba", 0);
  RecordLetterStars(store, "ba", 1);  // lower: the best stays 2
  RecordWordTraced(store, "baka");
  RecordWordTraced(store, "tai");
  RecordMiniGamePlayed(store, "Padan Kad");
  RecordMiniGamePlayed(store, "Padan Kad");
  RecordMiniGamePlayed(store, "Siapa Saya");
  AddSecondsPlayed(store, "2027-01-06", 90);
  // Sunday, today; and a day three weeks back that the two weeks leave out.
  AddSecondsPlayed(store, "2027-01-10", 45);
  AddSecondsPlayed(store, "2026-12-20", 999);
  store.SetInt(keys::ShapeStarsKey(3), 3);  // the album's ta (third card), played before the report counted

  ProgressReport r = ProgressReport::Of(store, kAlphabet, "2027-01-10");
  ASSERT_EQ(r.letters.size(), kAlphabet.size());
  struct Row {
    int stars, traced, errors;
  } want[] = {{3, 2, 0}, {2, 2, 2}, {3, 1, 5}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  for (size_t i = 0; i < kAlphabet.size(); ++i) {
    SCOPED_TRACE(kAlphabet[i]);
    EXPECT_EQ(r.letters[i].letter, kAlphabet[i]);
    EXPECT_EQ(r.letters[i].bestStars, want[i].stars);
    EXPECT_EQ(r.letters[i].traced, want[i].traced);
    EXPECT_EQ(r.letters[i].errors, want[i].errors);
  }
  EXPECT_EQ(r.lettersTraced, 3);
  EXPECT_EQ(r.practise, (std::vector<std::string>{"ta", "ba"}));
  EXPECT_EQ(r.words, (std::vector<std::pair<std::string, int>>{{"baka", 2}, {"tai", 1}}));
  EXPECT_EQ(r.games, (std::vector<std::pair<std::string, int>>{{"Padan Kad", 2}, {"Siapa Saya", 1}}));
  ASSERT_EQ(r.days.size(), 14u);
  EXPECT_EQ(r.days.front().first, "2026-12-28");
  EXPECT_EQ(r.days.back(), (std::pair<std::string, int>{"2027-01-10", 45}));
  int total = 0;
  for (const auto& [date, seconds] : r.days) total += seconds;
  EXPECT_EQ(total, 300 + 90 + 45) << "the day three weeks back is not in the two weeks";
  EXPECT_EQ(r.days[14 - 1 - 6].second, 300);  // Monday
}

TEST(ProgressReport, TheCalendarCountsBackOverMonthsYearsAndLeapDays) {
  struct Case {
    const char* date;
    int days;
    const char* want;
  } cases[] = {{"2027-01-04", 13, "2026-12-22"},
               {"2028-03-01", 1, "2028-02-29"},
               {"2027-03-01", 1, "2027-02-28"},
               {"2027-01-04", 0, "2027-01-04"},
               {"2027-02-30", 1, ""},
               {"04-01-2027", 1, ""},
               {"2027-01-04x", 1, ""}};
  for (const Case& c : cases) EXPECT_EQ(platform::DateDaysBefore(c.date, c.days), c.want) << c.date;
  EXPECT_EQ(platform::LocalDateToday().size(), 10u);
}

TEST(PlayClock, FramesPlayedAddUpToTodaysSecondsTenAtATimeKeepingTheRest) {
  testsupport::TempDataFolder data{"jejak_clock"};
  platform::World world;
  auto& clock = world.Get<PlayClock>();
  clock.today = [] { return std::string("2027-01-04"); };
  auto& store = world.Get<SettingsStore>();
  world.StepFrames(60 * 9);  // nine seconds at the fixed step: not yet written
  EXPECT_EQ(store.GetInt(keys::SecondsPlayedKey("2027-01-04")), 0);
  world.StepFrames(60 * 2);
  EXPECT_EQ(store.GetInt(keys::SecondsPlayedKey("2027-01-04")), 10);
  EXPECT_NEAR(clock.Pending(), 1.0, 0.05);
  clock.Flush();  // a switch of child: the whole seconds so far
  EXPECT_EQ(store.GetInt(keys::SecondsPlayedKey("2027-01-04")), 11);
  EXPECT_LT(clock.Pending(), 1.0);
}

}  // namespace
}  // namespace jejak

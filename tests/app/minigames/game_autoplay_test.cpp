// The robot child through the home screen's game chooser into Collecting letters and to its end, and
// what the command line refuses.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

testsupport::CommandRun Jejak(const std::string& args) {
  return testsupport::RunCommand(std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                                 JEJAK_BINARY_DIR + "/jejak " + args + " 2>&1");
}

std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

TEST(GameAutoplay, CollectingLettersIsPlayedToTheEndAndPaysThreeStarsEachTime) {
  testsupport::TempFolder data("jejak_game_autoplay");
  const std::string args =
      "--headless --autoplay-game 'Kumpul Huruf' --wrong 3 --data-dir " + data.path.string();
  for (int total : {103, 106}) {
    auto run = Jejak(args);
    ASSERT_EQ(run.status, 0) << run.output;
    auto words = Lines(run.output, "word ");
    ASSERT_EQ(words.size(), 10u) << run.output;
    std::regex line(R"(word (\d+) \S+ \((\S+)\) letters (\d+) wrong (\d+))");
    for (size_t i = 0; i < words.size(); ++i) {
      std::smatch m;
      ASSERT_TRUE(std::regex_match(words[i], m, line)) << words[i];
      EXPECT_EQ(m[1], std::to_string(i + 1));
      EXPECT_NE(m[2], "?") << words[i];
      if (i == 0) {
        EXPECT_GE(std::stoi(m[4]), 3) << "the wrong cards come first: " << words[0];
      }
    }
    auto game = Lines(run.output, "game ");
    ASSERT_EQ(game.size(), 1u) << run.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        game[0], m, std::regex(R"(game Kumpul Huruf questions 10 wrong (\d+) stars 3 paid 3 total (\d+))")))
        << game[0];
    EXPECT_GE(std::stoi(m[1]), 3);
    EXPECT_EQ(std::stoi(m[2]), total) << "the wallet carries over on the same data folder";
  }
}

// Memory matching: four levels of 3 to 6 pairs, every deal checked by the robot; the mistakes asked
// for come first; always 3 stars.
TEST(GameAutoplay, MemoryMatchingIsPlayedToTheEndLevelByLevel) {
  testsupport::TempFolder data("jejak_game_autoplay_memory");
  // A fixed deal: on some deals the first level ends before the robot knows two cards that differ.
  auto run =
      Jejak("--headless --seed 1 --autoplay-game 'Padan Kad' --wrong 2 --data-dir " + data.path.string());
  ASSERT_EQ(run.status, 0) << run.output;
  auto levels = Lines(run.output, "level ");
  ASSERT_EQ(levels.size(), 4u) << run.output;
  // The robot knows only the cards it has seen: two unseen cards turned for a mistake may match by
  // chance (one deal in five of three pairs), so a mistake not made carries over to the next level.
  int mistakesBeforeLast = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(levels[i], m, std::regex(R"(level (\d+) pairs (\d+) wrong (\d+))")))
        << levels[i];
    EXPECT_EQ(std::stoi(m[1]), int(i) + 1);
    EXPECT_EQ(std::stoi(m[2]), int(i) + 3) << "one pair more each level";
    if (i + 1 < levels.size()) mistakesBeforeLast += std::stoi(m[3]);
  }
  EXPECT_GE(mistakesBeforeLast, 2) << "the mistakes come first:\n" << run.output;
  auto game = Lines(run.output, "game ");
  ASSERT_EQ(game.size(), 1u) << run.output;
  EXPECT_TRUE(std::regex_match(
      game[0], std::regex(R"(game Padan Kad questions 4 wrong (\d+) stars 3 paid 3 total 103)")))
      << game[0];
}

// What is my name: ten pictures named by taps on the cards; K wrong taps first cost stars by the rule.
TEST(GameAutoplay, WhatIsMyNameIsPlayedToTheEndAndRatedByItsWrongTaps) {
  struct Case {
    int wrong, stars;
  };
  for (Case c : {Case{0, 3}, Case{2, 2}, Case{3, 1}}) {
    testsupport::TempFolder data("jejak_game_autoplay_name");
    auto run = Jejak("--headless --autoplay-game 'Siapa Nama Saya' --wrong " + std::to_string(c.wrong) +
                     " --data-dir " + data.path.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Lines(run.output, "question ").size(), 10u) << run.output;
    auto game = Lines(run.output, "game ");
    ASSERT_EQ(game.size(), 1u) << run.output;
    const std::string s = std::to_string(c.stars);
    EXPECT_EQ(game[0], "game Siapa Nama Saya questions 10 wrong " + std::to_string(c.wrong) + " stars " + s +
                           " paid " + s + " total " + std::to_string(100 + c.stars));
  }
}

// Who am I: the robot taps the right card where it glides, after K wrong taps on moving cards.
TEST(GameAutoplay, WhoAmIIsPlayedToTheEndTappingTheGlidingCards) {
  testsupport::TempFolder data("jejak_game_autoplay_who");
  auto run = Jejak("--headless --autoplay-game 'Siapa Saya' --wrong 2 --data-dir " + data.path.string());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Lines(run.output, "question ").size(), 10u) << run.output;
  auto game = Lines(run.output, "game ");
  ASSERT_EQ(game.size(), 1u) << run.output;
  EXPECT_EQ(game[0], "game Siapa Saya questions 10 wrong 2 stars 2 paid 2 total 102");
}

// The reading game's tile opens the first reading map, where the robot reads its first level.
TEST(GameAutoplay, TheReadingTileLeadsToAReadingMapLevel) {
  testsupport::TempFolder data("jejak_game_autoplay_reading");
  auto run = Jejak("--headless --autoplay-game 'Membaca Huruf Jawi' --data-dir " + data.path.string());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Lines(run.output, "level "),
            std::vector<std::string>{"level 1 letter alif word ayam cards LLLLWLWP stars 3"});
  EXPECT_EQ(Lines(run.output, "map "),
            std::vector<std::string>{"map Peta Membaca Awal completed 1 pulsing 2 paid 3"});
}

TEST(GameAutoplay, ListsTheGamesAndRefusesWhatItCannotPlay) {
  auto list = Jejak("--list-games");
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.output, "Kumpul Huruf\nPadan Kad\nSiapa Nama Saya\nSiapa Saya\nMembaca Huruf Jawi\n");
  struct Case {
    std::string args, says;
  };
  const std::vector<Case> cases = {
      {"--headless --autoplay-game Tiada", "is not a game"},
      {"--headless --autoplay-game", "needs a game"},
      {"--headless --autoplay-game 'Kumpul Huruf' --wrong -1", "--wrong needs a whole number"},
      {"--headless --autoplay-game 'Kumpul Huruf' --wrong dua", "--wrong needs a whole number"},
      {"--headless --wrong 2", "--wrong goes with --autoplay-game"},
  };
  for (const Case& c : cases) {
    auto run = Jejak(c.args);
    EXPECT_EQ(run.status, 2) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
  }
}

}  // namespace
}  // namespace jejak

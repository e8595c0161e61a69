// The whole road from the logo to finished levels and back, played by the built game's robot child,
// and continued on the same data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "maps/level_files/int_list_file.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

// Runs the built game as a separate process and compares chosen lines of what it prints with exact
// expected text. Jejak() starts the game and hands back its exit status and output, and
// LinesStartingWith() picks the report lines out of that output. Progress passes from one run to
// the next only through the data folder, so a test of continuing gives the same TempFolder to
// several runs, and their order matters. Some tests also read the level files after a run, or
// write them before it to start far along a map.
struct GameRun {
  // Not 0 until a run fills it in, so an empty GameRun cannot pass for a success.
  int status = -1;
  std::string output;
};

// The arguments go into a shell command as they are, so a map name with spaces must bring its own
// single quotes. The dummy drivers let the game run without a screen or a sound device, and 2>&1
// puts error messages into the output that failed checks print.
GameRun Jejak(const std::string& args) {
  std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + JEJAK_BINARY_DIR +
                        "/jejak " + args + " 2>&1";
  testsupport::CommandRun run = testsupport::RunCommand(command);
  return {run.status, run.output};
}

// Keeps the lines in the order they were printed, so comparing the whole vector also checks their
// order and number. The search is tied to position 0: "level " does not pick up a line such as
// "autoplay: level 18 ...".
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

TEST(Autoplay, TheLettersMapIsPlayedFromTheLogoAndContinuedOnTheSameFolder) {
  testsupport::TempFolder data("jejak_autoplay");
  GameRun first = Jejak("--headless --autoplay 'Peta Abc Besar' 2 --data-dir " + data.path.string());
  ASSERT_EQ(first.status, 0) << first.output;
  auto levels = LinesStartingWith(first.output, "level ");
  ASSERT_EQ(levels.size(), 2u) << first.output;
  EXPECT_EQ(levels[0], "level 1 word a (ا) stars 3");
  EXPECT_EQ(levels[1], "level 2 word b (ب) stars 3");
  EXPECT_EQ(LinesStartingWith(first.output, "map "),
            std::vector<std::string>{"map Peta Abc Besar completed 1,2 pulsing 3"});

  // The number after the map is how many levels to play, not which one: with 1 and 2 stored,
  // asking for 1 plays level 3.
  GameRun again = Jejak("--headless --autoplay 'Peta Abc Besar' 1 --data-dir " + data.path.string());
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(LinesStartingWith(again.output, "level "),
            std::vector<std::string>{"level 3 word t (ت) stars 3"});
  EXPECT_EQ(LinesStartingWith(again.output, "map "),
            std::vector<std::string>{"map Peta Abc Besar completed 1,2,3 pulsing 4"});

  // Another map on the same folder starts at its own first level. The syllables map keeps its
  // progress in its level-unlock store: two files, the completed levels and their stars.
  GameRun other = Jejak("--headless --autoplay 'Peta Abc Kecil' 1 --data-dir " + data.path.string());
  ASSERT_EQ(other.status, 0) << other.output;
  EXPECT_EQ(LinesStartingWith(other.output, "map "),
            std::vector<std::string>{"map Peta Abc Kecil completed 1 pulsing 2"});
  std::vector<int32_t> completed, stars;
  std::string error;
  ASSERT_TRUE(ReadIntListFile(data.path / "PetaAbcKecil.dat", completed, error)) << error;
  ASSERT_TRUE(ReadIntListFile(data.path / "PetaAbcKecilStar.dat", stars, error)) << error;
  // The files count levels from 0, so finished level 1 is stored as 0, with its 3 stars at the
  // same position in the other file.
  EXPECT_EQ(completed, std::vector<int32_t>{0});
  EXPECT_EQ(stars, std::vector<int32_t>{3});

  // The run on the other map must leave this one's progress alone: levels 1 to 3 are still there
  // and this run adds 4.
  GameRun lettersAgain = Jejak("--headless --autoplay 'Peta Abc Besar' 1 --data-dir " + data.path.string());
  ASSERT_EQ(lettersAgain.status, 0) << lettersAgain.output;
  EXPECT_EQ(LinesStartingWith(lettersAgain.output, "map "),
            std::vector<std::string>{"map Peta Abc Besar completed 1,2,3,4 pulsing 5"});
}

// The first level of every other map: syllables, short words, longer words.
TEST(Autoplay, EveryMapOpensItsFirstLevelFromTheHomeScreen) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Peta Abc Kecil", "level 1 word ba (با) stars 3"},
      {"Peta Abc Konsonan", "level 1 word aim (ايم) stars 3"},
      {"Peta Abc Vokal", "level 1 word aitiq (ايتيق) stars 3"},
  };
  for (const auto& [map, line] : cases) {
    SCOPED_TRACE(map);
    // A new folder for each map, so that every case starts with nothing completed.
    testsupport::TempFolder data("jejak_autoplay");
    GameRun run = Jejak("--headless --autoplay '" + map + "' 1 --data-dir " + data.path.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(LinesStartingWith(run.output, "level "), std::vector<std::string>{line});
    EXPECT_EQ(LinesStartingWith(run.output, "map "),
              std::vector<std::string>{"map " + map + " completed 1 pulsing 2"});
  }
}

// Next after a map's last level brings the map back: no level follows it.
TEST(Autoplay, NextAfterTheMapsLastLevelBringsTheMapBack) {
  testsupport::TempFolder data("jejak_autoplay");
  std::vector<int32_t> completed, stars;
  // Indexes 0 to 16 are levels 1 to 17, which leaves level 18 as the next to play. Both lists grow
  // together, one star entry for each level.
  for (int32_t i = 0; i < 17; ++i) completed.push_back(i), stars.push_back(3);
  std::string error;
  ASSERT_TRUE(WriteIntListFile(data.path / "PetaAbcKecil.dat", completed, error)) << error;
  ASSERT_TRUE(WriteIntListFile(data.path / "PetaAbcKecilStar.dat", stars, error)) << error;
  // Two levels are asked for but only one is left, so a single level line is expected.
  GameRun run = Jejak("--headless --autoplay 'Peta Abc Kecil' 2 --data-dir " + data.path.string());
  EXPECT_EQ(LinesStartingWith(run.output, "level "),
            std::vector<std::string>{"level 18 word lo (لو) stars 3"})
      << run.output;
  EXPECT_EQ(LinesStartingWith(run.output, "autoplay: level 18"),
            std::vector<std::string>{"autoplay: level 18 was the map's last; Next brought the map back"});
}

TEST(Autoplay, TakesAPictureEveryNFramesAsTheOtherRobotsDo) {
  testsupport::TempFolder data("jejak_autoplay");
  testsupport::TempFolder shots("jejak_autoplay_shots");
  GameRun run = Jejak("--headless --autoplay 'Peta Abc Kecil' 1 --screenshot-every 200 " +
                      shots.path.string() + " --data-dir " + data.path.string());
  ASSERT_EQ(run.status, 0) << run.output;
  int pictures = 0;
  // Only a PNG of more than 1000 bytes counts, so an empty or cut-off file does not. The size is
  // asked for only when the extension matches.
  for (const auto& entry : std::filesystem::directory_iterator(shots.path))
    pictures += entry.path().extension() == ".png" && std::filesystem::file_size(entry.path()) > 1000;
  // A lower bound, because the number of pictures depends on how many frames the run takes.
  EXPECT_GE(pictures, 3) << "the home screen, the map and the level";
}

// The reading maps, one on each progress scheme: every card read in order, the level recorded where the
// map keeps it, and a second run on the same folder goes on with the next letters.
TEST(Autoplay, TheReadingMapsAreReadLevelByLevelAndContinued) {
  struct Case {
    const char* map;
    std::vector<std::string> first, again;
    const char* files;  ///< the map's level file, or none
  };
  const std::vector<Case> table = {
      {"Peta Membaca Awal",
       {"level 1 letter alif word ayam cards LLLLWLWP stars 3",
        "level 2 letter ba word bas cards LLLLWLWP stars 3"},
       {"level 3 letter ta word teh cards LLLLWLWP stars 3"},
       nullptr},
      {"Peta Membaca Akhir",
       {"level 1 letter alif word mata cards LLLLWLWP stars 3",
        "level 2 letter ba word lebah cards LLLLWLWP stars 3"},
       {"level 3 letter ta word ketam cards LLLLWLWP stars 3"},
       "PetaMembacaAkhir.dat"},
  };
  for (const Case& c : table) {
    testsupport::TempFolder data("jejak_autoplay_reading");
    const std::string map = std::string("'") + c.map + "'";
    GameRun first = Jejak("--headless --autoplay " + map + " 2 --data-dir " + data.path.string());
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(LinesStartingWith(first.output, "level "), c.first) << first.output;
    // The paid figure covers this run only: two levels at 3 stars give 6, and the single level of
    // the second run gives 3.
    EXPECT_EQ(LinesStartingWith(first.output, "map "),
              std::vector<std::string>{std::string("map ") + c.map + " completed 1,2 pulsing 3 paid 6"});
    GameRun again = Jejak("--headless --autoplay " + map + " 1 --data-dir " + data.path.string());
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(LinesStartingWith(again.output, "level "), c.again) << again.output;
    EXPECT_EQ(LinesStartingWith(again.output, "map "),
              std::vector<std::string>{std::string("map ") + c.map + " completed 1,2,3 pulsing 4 paid 3"});
    // A null entry means the map has no level file to check, and its progress is then judged by
    // the printed lines alone.
    if (c.files) {
      std::vector<int32_t> completed;
      std::string error;
      ASSERT_TRUE(ReadIntListFile(data.path / c.files, completed, error)) << error;
      // Two levels from the first run and one from the second, counted from 0. The extra
      // parentheses keep the macro from splitting its arguments at the commas inside the braces.
      EXPECT_EQ(completed, (std::vector<int32_t>{0, 1, 2}));
    }
  }
}

TEST(Autoplay, ListsTheMapsAndRefusesAnUnknownOne) {
  GameRun list = Jejak("--list-maps");
  EXPECT_EQ(list.status, 0);
  // The whole output is compared, so the order of the maps is fixed and any stray log line, even
  // on the error stream, fails the test.
  EXPECT_EQ(list.output,
            "Peta Abc Besar\nPeta Abc Kecil\nPeta Abc Konsonan\nPeta Abc Vokal\nPeta Perkataan Sendiri\n"
            "Peta Membaca Awal\nPeta Membaca Akhir\n");
  GameRun unknown = Jejak("--headless --autoplay 'Peta Tiada' 1");
  EXPECT_NE(unknown.status, 0);
  EXPECT_NE(unknown.output.find("is not a map"), std::string::npos) << unknown.output;
}

}  // namespace
}  // namespace jejak

// The own-word map played by the built game's robot child from the logo: it types words on the
// real on-screen keys, traces them and finds them on the shelf; continued on the same data folder.
#include <gtest/gtest.h>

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

TEST(OwnWordAutoplay, WordsTypedOnTheKeysAreTracedAndStayOnTheShelf) {
  testsupport::TempFolder data("jejak_own_word_autoplay");
  const std::string args =
      "--headless --autoplay 'Peta Perkataan Sendiri' 3 --data-dir " + data.path.string();
  auto first = Jejak(args);
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(Lines(first.output, "level "),
            (std::vector<std::string>{"level 1 word bato (باتو) stars 3", "level 2 word goro (ݢورو) stars 3",
                                      "level 3 word skolh (سکوله) stars 3"}));
  EXPECT_EQ(Lines(first.output, "map "),
            std::vector<std::string>{"map Peta Perkataan Sendiri completed 1,2,3 pulsing 4"});

  auto again = Jejak(args);
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(Lines(again.output, "level "),
            (std::vector<std::string>{"level 4 word pasr (ڤاسر) stars 3", "level 5 word caon (چاون) stars 3",
                                      "level 6 word dapor (داڤور) stars 3"}));
  EXPECT_EQ(Lines(again.output, "map "),
            std::vector<std::string>{"map Peta Perkataan Sendiri completed 1,2,3,4,5,6 pulsing 7"});

  // The own words are levels of their own: the letters map on the same folder starts at its first.
  auto letters = Jejak("--headless --autoplay 'Peta Abc Besar' 1 --data-dir " + data.path.string());
  ASSERT_EQ(letters.status, 0) << letters.output;
  EXPECT_EQ(Lines(letters.output, "map "),
            std::vector<std::string>{"map Peta Abc Besar completed 1 pulsing 2"});
}

}  // namespace
}  // namespace jejak

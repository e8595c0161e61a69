// The converter on everyday words it was not tuned on (tests/data/spelling/everyday_words.tsv, made
// before the tables and rules were written): at least 97 in 100 must come out in their standard spelling.
// The figure and the words it gets wrong are printed, for the notes of whoever changes the rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "content/content_paths.h"
#include "content/rumi_to_jawi.h"

namespace jejak::content {
namespace {

TEST(EverydayWords, AtLeast97InAHundredTakeTheirStandardSpelling) {
  RumiSpeller speller;
  std::string error;
  ASSERT_TRUE(speller.Load(AssetsRoot(), error)) << error;
  std::ifstream file(std::string(JEJAK_TESTDATA_DIR) + "/spelling/everyday_words.tsv");
  ASSERT_TRUE(file) << "no held-out word list";
  int total = 0, right = 0, fromTables = 0;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t'), tab2 = line.find('\t', tab + 1);
    ASSERT_NE(tab, std::string::npos) << line;
    const std::string rumi = line.substr(0, tab), jawi = line.substr(tab + 1, tab2 - tab - 1);
    JawiSpelling spelling;
    const bool spelled = speller.Spell(rumi, spelling, error);
    EXPECT_FALSE(spelling.fromCatalogue) << rumi << " is a catalogue word: it does not belong in the list";
    ++total;
    if (spelled && spelling.jawi == jawi) {
      ++right;
    } else {
      std::printf("  %s: %s, the standard spelling %s\n", rumi.c_str(),
                  spelled ? (spelling.jawi + " (" + spelling.words[0].how + ")").c_str() : error.c_str(),
                  jawi.c_str());
    }
    for (const JawiWord& word : spelling.words)
      if (word.how.rfind("loan", 0) == 0 || word.how.rfind("customary", 0) == 0 ||
          word.how.rfind("e taling", 0) == 0)
        ++fromTables;
  }
  ASSERT_GT(total, 0);
  std::printf(
      "everyday words: %d of %d (%.1f%%) in their standard spelling; %d words straight from a table\n", right,
      total, 100.0 * right / total, fromTables);
  EXPECT_GE(right * 100, total * 97) << right << " of " << total;
}

}  // namespace
}  // namespace jejak::content

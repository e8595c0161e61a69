// The converter on everyday words it was not tuned on (tests/data/spelling/everyday_words.tsv, made
// before the tables and rules were written) and on forms of e taling words that are no table entries
// (taling_forms.tsv): at least 97 in 100 of each must come out in their standard spelling.
// The figure and the words it gets wrong are printed, for the notes of whoever changes the rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "content/content_paths.h"
#include "content/rumi_to_jawi.h"

namespace jejak::content {
namespace {

// The share of a list's words (rumi<TAB>jawi<TAB>...) spelled as it says, in tenths of a per cent; each
// miss is printed.
int PerMilleRight(const RumiSpeller& speller, const std::string& list, int& total) {
  std::ifstream file(std::string(JEJAK_TESTDATA_DIR) + "/spelling/" + list);
  EXPECT_TRUE(file) << "no held-out word list " << list;
  int right = 0, fromTables = 0;
  total = 0;
  std::string line, error;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t'), tab2 = line.find('\t', tab + 1);
    EXPECT_NE(tab, std::string::npos) << line;
    if (tab == std::string::npos) continue;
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
  std::printf("%s: %d of %d (%.1f%%) in their standard spelling; %d words straight from a table\n",
              list.c_str(), right, total, total ? 100.0 * right / total : 0.0, fromTables);
  return total ? right * 1000 / total : 0;
}

TEST(EverydayWords, AtLeast97InAHundredTakeTheirStandardSpelling) {
  RumiSpeller speller;
  std::string error;
  ASSERT_TRUE(speller.Load(AssetsRoot(), error)) << error;
  // Everyday words outside the catalogue, and the affixed, reduplicated and phrase forms of e taling words.
  for (const char* list : {"everyday_words.tsv", "taling_forms.tsv"}) {
    int total = 0;
    const int perMille = PerMilleRight(speller, list, total);
    EXPECT_GT(total, 0) << list;
    EXPECT_GE(perMille, 970) << list;
  }
}

}  // namespace
}  // namespace jejak::content

// Rumi to Jawi: the spelling rules on words outside the catalogue, the catalogue's own spellings, and the
// words that cannot be spelled.
#include "content/rumi_to_jawi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "content/content_commands.h"
#include "content/content_paths.h"
#include "support/content_files.h"

namespace jejak::content {
namespace {

class RumiToJawi : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    alphabet = new Alphabet(testsupport::LoadedAlphabet(AlphabetFile(AssetsRoot())));
    catalogue = new WordCatalogue(testsupport::LoadedCatalogue(WordCatalogueFile(AssetsRoot())));
  }
  static void TearDownTestSuite() {
    delete alphabet;
    delete catalogue;
  }
  static std::string ByRules(const std::string& rumi) {
    std::vector<JawiLetter> letters;
    std::string error;
    EXPECT_TRUE(SpellRumiByRules(rumi, letters, error)) << rumi << ": " << error;
    return JawiText(letters, *alphabet);
  }
  static bool InCatalogue(const std::string& rumi) {
    for (const CatalogueWord* w : catalogue->AllWords())
      if (w->rumi == rumi) return true;
    return false;
  }
  static inline Alphabet* alphabet = nullptr;
  static inline WordCatalogue* catalogue = nullptr;
};

// Everyday words outside the catalogue, each with the rule it shows. Spellings as in the standard
// (Dewan Bahasa dan Pustaka) word lists.
TEST_F(RumiToJawi, TheSpellingRulesOnWordsOutsideTheCatalogue) {
  struct Case {
    const char* rumi;
    const char* jawi;
    const char* rule;
  };
  const Case cases[] = {
      {"makan", "ماکن", "open a takes alif, closed a does not"},
      {"cawan", "چاون", "c is ca"},
      {"tanah", "تانه", "final -ah is ha without alif"},
      {"sekolah", "سکوله", "e pepet unwritten; final -ah"},
      {"saya", "ساي", "the last open a after an open a loses its alif"},
      {"nama", "نام", "a + a"},
      {"rasa", "راس", "a + a"},
      {"ada", "اد", "a + a, the first a on alif"},
      {"apa", "اڤ", "a + a; p is pa"},
      {"siapa", "سياڤ", "a after i rides on alif; then a + a"},
      {"gula", "ݢولا", "after u the last a keeps its alif; g is ga; lam alif"},
      {"bola", "بولا", "o is wau; after o the last a keeps its alif"},
      {"pagi", "ڤاݢي", "i is ya"},
      {"minum", "مينوم", "i and u in closed syllables too"},
      {"ikat", "ايکت", "initial i on alif"},
      {"ini", "اين", "traditional spelling"},
      {"emak", "امق", "initial e pepet on alif; final k is qaf"},
      {"tidak", "تيدق", "native final k is qaf"},
      {"besar", "بسر", "e pepet is not written"},
      {"kecil", "کچيل", "e pepet unwritten, closed i with ya"},
      {"boleh", "بوليه", "e taling in the last syllable with ya"},
      {"oleh", "اوليه", "initial o on alif"},
      {"nyanyi", "ڽاڽي", "ny is nya"},
      {"akhir", "اخير", "kh is kha"},
      {"syampu", "شمڤو", "sy is syin"},
      {"vokal", "ۏوکل", "v is va"},
      {"jejak", "ججق", "e pepet unwritten"},
      {"dua", "دوا", "a after u rides on alif"},
      {"buah", "بواه", "a closed syllable after a vowel rides on alif"},
      {"baik", "باءيق", "i after a rides on hamzah"},
      {"bacaan", "باچاءن", "a after a rides on hamzah"},
      {"perkataan", "ڤرکاتاءن", "a after a rides on hamzah"},
      {"kuih", "کوءيه", "i after u rides on hamzah"},
      {"daerah", "داءيره", "e after a is taling on hamzah"},
      {"pantai", "ڤنتاي", "final diphthong ai"},
      {"sungai", "سوڠاي", "final diphthong ai; ng is nga"},
      {"pulau", "ڤولاو", "final diphthong au"},
      {"kerbau", "کرباو", "final diphthong au"},
      {"amboi", "امبوي", "final diphthong oi"},
      {"kita", "کيت", "traditional spelling"},
      {"dia", "دي", "traditional spelling"},
      {"huruf", "حروف", "a loan spelled as in Arabic"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(InCatalogue(c.rumi)) << c.rumi << " is in the catalogue: pick a word outside it";
    EXPECT_EQ(ByRules(c.rumi), c.jawi) << c.rumi << " (" << c.rule << ")";
  }
}

// The rules meet the catalogue's spellings for most of its words; where they do not (loans, e taling that
// Rumi does not mark) the catalogue's spelling is the one given.
TEST_F(RumiToJawi, CatalogueWordsTakeTheCatalogueSpelling) {
  int agree = 0, total = 0;
  for (const CatalogueWord* w : catalogue->AllWords()) {
    JawiSpelling spelling;
    std::string error;
    ASSERT_TRUE(SpellRumiInJawi(w->rumi, *catalogue, *alphabet, spelling, error)) << error;
    EXPECT_TRUE(spelling.fromCatalogue);
    EXPECT_EQ(spelling.letters, w->letters) << w->rumi;
    EXPECT_EQ(spelling.jawi, JawiText(w->letters, *alphabet));
    ++total;
    if (ByRules(w->rumi) == JawiText(w->letters, *alphabet)) ++agree;
  }
  // A guard on the rules themselves: a broken rule shows up as many catalogue words spelled differently.
  std::printf("%d of %d catalogue words spelled alike by the rules\n", agree, total);
  EXPECT_GE(agree * 10, total * 8) << agree << " of " << total << " catalogue words agree with the rules";
}

TEST_F(RumiToJawi, CaseAndETalingMarks) {
  EXPECT_EQ(ByRules("MAKAN"), "ماکن");
  EXPECT_EQ(ByRules("méja"), "ميجا");  // é: e taling in a first syllable, which plain e would read as pepet
  EXPECT_EQ(ByRules("meja"), "مجا");
}

TEST_F(RumiToJawi, WordsThatCannotBeSpelled) {
  for (const char* bad : {"", "kupu-kupu", "dua puluh", "x1", "tr", "\xC3"}) {
    std::vector<JawiLetter> letters;
    std::string error;
    EXPECT_FALSE(SpellRumiByRules(bad, letters, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST_F(RumiToJawi, TheCommandPrintsOneLinePerWordAndFailsOnABadOne) {
  std::ostringstream out, err;
  EXPECT_EQ(PrintJawiSpellings({"kucing", "makan"}, out, err), 0);
  EXPECT_EQ(out.str(), "kucing\tکوچيڠ\nmakan\tماکن\n");
  std::ostringstream out2, err2;
  EXPECT_EQ(PrintJawiSpellings({"makan", "kupu-kupu"}, out2, err2), 1);
  EXPECT_EQ(out2.str(), "makan\tماکن\n");
  EXPECT_NE(err2.str().find("kupu-kupu"), std::string::npos);
}

}  // namespace
}  // namespace jejak::content

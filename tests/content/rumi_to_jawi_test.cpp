// Rumi to Jawi: one table of words per rule family (outside the catalogue, each with its standard
// spelling), the tables of loans, customary spellings and e taling, affixes and reduplication split off
// a base that keeps its spelling, phrases, the catalogue's own spellings, the words that cannot be spelled
// and the --to-jawi command.
#include "content/rumi_to_jawi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "content/content_commands.h"
#include "content/content_paths.h"
#include "content/letter_code_text.h"
#include "content/spelling_tables.h"
#include "support/temp_folder.h"

namespace jejak::content {
namespace {

struct Case {
  const char* rumi;
  const char* jawi;
  const char* why;
};

class RumiToJawi : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    speller = new RumiSpeller;
    std::string error;
    ASSERT_TRUE(speller->Load(AssetsRoot(), error)) << error;
  }
  static void TearDownTestSuite() { delete speller; }

  // The tables and the rules alone: no catalogue, no corrections.
  static std::string ByRulesAndTables(const std::string& rumi) {
    JawiSpelling spelling;
    std::string error;
    EXPECT_TRUE(speller->SpellByRulesAndTables(rumi, spelling, error)) << rumi << ": " << error;
    return spelling.jawi;
  }
  static std::string Spelled(const std::string& rumi, const SpellingCorrections& corrections = {}) {
    JawiSpelling spelling;
    std::string error;
    EXPECT_TRUE(speller->Spell(rumi, spelling, error, corrections)) << rumi << ": " << error;
    return spelling.jawi;
  }
  static bool InCatalogue(const std::string& rumi) {
    for (const CatalogueWord* w : speller->GetCatalogue().AllWords())
      if (w->rumi == rumi) return true;
    return false;
  }
  static void ExpectSpellings(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      EXPECT_FALSE(InCatalogue(c.rumi)) << c.rumi << " is in the catalogue: pick a word outside it";
      EXPECT_EQ(Spelled(c.rumi), c.jawi) << c.rumi << " (" << c.why << ")";
    }
  }
  static inline RumiSpeller* speller = nullptr;
};

// Everyday words outside the catalogue and the tables, each with the rule it shows. Spellings as in
// the Daftar Kata Bahasa Melayu Rumi-Sebutan-Jawi and the rules of the Pedoman Umum Ejaan Jawi (DBP).
TEST_F(RumiToJawi, TheSpellingRules) {
  ExpectSpellings({
      {"makan", "ماکن", "open a takes alif, closed a does not"},
      {"cawan", "چاون", "c is ca"},
      {"tanah", "تانه", "final -ah is ha without alif"},
      {"sekolah", "سکوله", "e pepet unwritten; final -ah"},
      {"pagi", "ڤاݢي", "i is ya"},
      {"minum", "مينوم", "i and u in closed syllables too"},
      {"ikat", "ايکت", "initial i on alif"},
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
      {"krim", "کريم", "a word may start with a cluster"},
  });
}

// The final open a: with alif, except after an open a; a final -wa keeps it; a first open a before an
// open ha is not written.
TEST_F(RumiToJawi, TheFinalA) {
  ExpectSpellings({
      {"saya", "ساي", "the last open a after an open a loses its alif"},
      {"nama", "نام", "a + a"},
      {"rasa", "راس", "a + a"},
      {"ada", "اد", "a + a, the first a on alif"},
      {"apa", "اڤ", "a + a; p is pa"},
      {"raya", "راي", "final -ya after an open a"},
      {"berapa", "براڤ", "e + a + a"},
      {"gula", "ݢولا", "after u the last a keeps its alif; lam alif"},
      {"bola", "بولا", "after o the last a keeps its alif"},
      {"cinta", "چينتا", "after a closed syllable the last a keeps its alif"},
      {"bangsa", "بڠسا", "after a closed a the last a keeps its alif"},
      {"bawa", "باوا", "final -wa keeps its alif"},
      {"tawa", "تاوا", "final -wa keeps its alif"},
      {"bahasa", "بهاس", "first open a before an open ha"},
      {"cahaya", "چهاي", "first open a before an open ha"},
      {"sahaja", "سهاج", "first open a before an open ha"},
  });
}

// Two vowels side by side, and the diphthongs that end a word.
TEST_F(RumiToJawi, VowelsSideBySide) {
  ExpectSpellings({
      {"siapa", "سياڤ", "a after i rides on alif"},
      {"dua", "دوا", "a after u rides on alif"},
      {"buah", "بواه", "a closed syllable after a vowel rides on alif"},
      {"baik", "باءيق", "i after a rides on hamzah"},
      {"haus", "هاءوس", "u after a rides on hamzah"},
      {"bacaan", "باچاءن", "a after a rides on hamzah"},
      {"kuih", "کوءيه", "i after u rides on hamzah"},
      {"daerah", "داءيره", "e after a is taling on hamzah"},
      {"nyiur", "ڽيور", "u after i is written alone"},
      {"pantai", "ڤنتاي", "final diphthong ai"},
      {"sungai", "سوڠاي", "final diphthong ai; ng is nga"},
      {"pulau", "ڤولاو", "final diphthong au"},
      {"kerbau", "کرباو", "final diphthong au"},
      {"amboi", "امبوي", "final diphthong oi"},
  });
}

// Words the rules do not reach, from the tables with their sources.
TEST_F(RumiToJawi, LoansAndCustomarySpellingsComeFromTheTables) {
  ExpectSpellings({
      {"khamis", "خميس", "Arabic: the days of the week"},
      {"sabtu", "سبتو", "Arabic"},
      {"solat", "صلاة", "Arabic: prayer words keep ta marbutah"},
      {"doa", "دعا", "Arabic: ain"},
      {"ilmu", "علمو", "Arabic"},
      {"huruf", "حروف", "Arabic: ha pedas"},
      {"plastik", "ڤلاستيک", "English: vowels in full, final k is kaf"},
      {"muzik", "موزيک", "English: final k is kaf"},
      {"televisyen", "تيليۏيشن", "English: vowels in full"},
      {"télefon", "تيليفون", "a loan stands however its e's are typed"},
      {"september", "سيڤتيمبر", "English: the months, their vowels in full"},
      {"dewan", "ديوان", "Persian by Arabic: its a written, not a word of e taling"},
      {"kita", "کيت", "customary"},
      {"dia", "دي", "customary"},
      {"itu", "ايت", "customary"},
      {"mereka", "مريک", "customary"},
      {"di", "د", "customary: the preposition"},
  });
}

// The e taling lexicon marks the taling e's that Rumi writes as plain e; the rules spell the rest of the
// word (meja ميجا, not مجا). Typed é marks them too, in the lexicon's words and any other.
TEST_F(RumiToJawi, ETaling) {
  ExpectSpellings({
      {"meja", "ميجا", "lexicon: e taling in a first syllable"},
      {"méja", "ميجا", "typed é agrees with the lexicon"},
      {"MÉJA", "ميجا", "É folds to é, not to e"},
      {"merah", "ميره", "lexicon"},
      {"esok", "ايسوق", "lexicon: initial e taling on alif with ya"},
      {"bendera", "بنديرا", "lexicon: the taling e is the middle one"},
      {"perang", "ڤرڠ", "plain e is pepet: war"},
      {"pérang", "ڤيرڠ", "é is taling: brown"},
  });
}

// Every word of the lexicon marks an e the rules would read as pepet: a mark that changes nothing (an e
// of the last syllable, already read as taling) or a word written without ya anyway belongs elsewhere.
TEST_F(RumiToJawi, EveryTalingEntryChangesWhatTheRulesWrite) {
  int entries = 0;
  for (const auto& [plain, entry] : speller->Tables().words) {
    if (entry.table != "taling") continue;
    ++entries;
    std::vector<JawiLetter> marked, unmarked;
    std::string error;
    ASSERT_TRUE(SpellRumiByRules(entry.marked, marked, error)) << entry.marked << ": " << error;
    ASSERT_TRUE(SpellRumiByRules(plain, unmarked, error)) << plain << ": " << error;
    EXPECT_NE(marked, unmarked) << entry.marked << ": its mark changes nothing";
    EXPECT_GT(std::count(marked.begin(), marked.end(), JawiLetter::ya),
              std::count(unmarked.begin(), unmarked.end(), JawiLetter::ya))
        << entry.marked << ": its e taling is not written with ya";
  }
  EXPECT_GT(entries, 0);
}

// An affixed word: the affixes split off a known base, which keeps its own spelling (its final a, its
// e taling, its loan letters), and are joined by the rules for affixes.
TEST_F(RumiToJawi, AffixesJoinABaseThatKeepsItsSpelling) {
  ExpectSpellings({
      {"berlari", "برلاري", "ber-"},
      {"bersama", "برسام", "ber- on a base that lost its final alif"},
      {"berenang", "برنڠ", "be- before r"},
      {"belajar", "بلاجر", "bel- + ajar"},
      {"membaca", "ممباچ", "mem- on baca باچ"},
      {"memukul", "مموکول", "mem- takes the place of p"},
      {"menulis", "منوليس", "men- takes the place of t"},
      {"mengenal", "مڠنل", "meng- takes the place of k"},
      {"mengkaji", "مڠکاجي", "meng- before a k it keeps"},
      {"menyapu", "مڽاڤو", "meny- takes the place of s"},
      {"mengambil", "مڠمبيل", "meng- on a closed a: the alif goes"},
      {"mengajar", "مڠاجر", "meng- on an open a: the alif stays"},
      {"melukis", "ملوکيس", "me-"},
      {"dimakan", "دماکن", "di-"},
      {"bermeja", "برميجا", "ber- on a taling base"},
      {"bersolat", "برصلاة", "ber- on a loan"},
      {"makanan", "ماکنن", "-an after a consonant: the base's closed a stays without alif"},
      {"pakaian", "ڤاکاين", "-an after i"},
      {"bantuan", "بنتوان", "-an after u"},
      {"bacakan", "باچکن", "-kan"},
      {"namanya", "نامڽ", "-nya"},
      {"makanlah", "ماکنله", "-lah"},
      {"kebersihan", "کبرسيهن", "ke- -an"},
      {"kesihatan", "کصحتن", "ke- -an on a loan"},
      {"permainan", "ڤرماءينن", "per- -an"},
  });
}

// A reduplicated word is its base once with ٢; the parts that are not one base repeated keep the
// hyphen.
TEST_F(RumiToJawi, Reduplication) {
  ExpectSpellings({
      {"anak-anak", "انق٢", "a base repeated"},
      {"kupu-kupu", "کوڤو٢", "a base repeated"},
      {"meja-meja", "ميجا٢", "the base keeps its e taling"},
      {"berlari-lari", "برلاري٢", "a prefix on the first half"},
      {"sayur-sayuran", "سايور٢ن", "a suffix on the second half follows ٢"},
      {"sayur-mayur", "سايور-مايور", "not one base repeated: the hyphen stays"},
      {"lauk-pauk", "لاءوق-ڤاءوق", "not one base repeated: the hyphen stays"},
  });
  JawiSpelling spelling;
  std::string error;
  ASSERT_TRUE(speller->Spell("buku-buku", spelling, error)) << error;
  ASSERT_EQ(spelling.words.size(), 1u);
  EXPECT_EQ(spelling.words[0].repeatAt, 4u);  // the letters are the base's, ٢ after them
  EXPECT_EQ(JawiText(spelling.letters, speller->GetAlphabet()), "بوکو");
}

TEST_F(RumiToJawi, APhraseIsSpelledWordByWord) {
  ExpectSpellings({
      {"selamat pagi", "سلامت ڤاݢي", "a loan and a word by the rules"},
      {"kereta api", "کريتا اڤي", "a catalogue word and a word by the rules"},
      {"terima  kasih", "تريما کاسيه", "two spaces count as one"},
      {"anak-anak saya", "انق٢ ساي", "a reduplicated word in a phrase"},
  });
  JawiSpelling spelling;
  std::string error;
  ASSERT_TRUE(speller->Spell("kereta api", spelling, error)) << error;
  ASSERT_EQ(spelling.words.size(), 2u);
  EXPECT_EQ(spelling.words[0].how, "catalogue");
  EXPECT_FALSE(spelling.fromCatalogue);
  EXPECT_EQ(spelling.letters.size(), spelling.words[0].letters.size() + spelling.words[1].letters.size());
  // Traced, its codes have a gap between the words, which the Jawi text of the codes writes as a space.
  EXPECT_EQ(JawiTextOfCodes("krita api", AssetsRoot()), "کريتا اڤي");
  std::vector<JawiLetter> letters;
  EXPECT_TRUE(LettersOfCodes("krita api", AssetsRoot(), letters, error)) << error;
  EXPECT_EQ(letters.size(), 8u);
}

// A parent's correction comes after the catalogue and before the tables and rules, for a whole word, a
// base of an affixed word and the words of a phrase.
TEST_F(RumiToJawi, ACorrectionOutranksTheTablesAndTheRules) {
  using L = JawiLetter;
  const SpellingCorrections corrections = [](std::string_view rumi) -> std::optional<std::vector<L>> {
    if (rumi == "perang") return std::vector<L>{L::pa, L::ya, L::ro, L::nga};
    if (rumi == "kucing") return std::vector<L>{L::kaf};
    if (rumi == "biri-biri") return std::vector<L>{L::ba, L::ya, L::ro, L::ya};
    return std::nullopt;
  };
  EXPECT_EQ(Spelled("perang", corrections), "ڤيرڠ");
  EXPECT_EQ(Spelled("perang-perang", corrections), "ڤيرڠ٢");
  EXPECT_EQ(Spelled("warna perang", corrections), "ورنا ڤيرڠ");
  EXPECT_EQ(Spelled("kucing", corrections), "کوچيڠ");    // the catalogue comes first
  EXPECT_EQ(Spelled("biri-biri", corrections), "بيري");  // a reduplicated word corrected as a whole
}

// The catalogue's words are spelled as the catalogue spells them; without the catalogue, the rules and
// tables give the same spelling, or the tables list the word with the reason they do not.
TEST_F(RumiToJawi, CatalogueWordsTakeTheCatalogueSpelling) {
  const SpellingTables& tables = speller->Tables();
  int byRules = 0, listed = 0;
  for (const CatalogueWord* w : speller->GetCatalogue().AllWords()) {
    JawiSpelling spelling;
    std::string error;
    ASSERT_TRUE(speller->Spell(w->rumi, spelling, error)) << error;
    EXPECT_TRUE(spelling.fromCatalogue);
    EXPECT_EQ(spelling.letters, w->letters) << w->rumi;
    const bool agree = ByRulesAndTables(w->rumi) == JawiText(w->letters, speller->GetAlphabet());
    const bool reason = tables.catalogueReasons.count(w->rumi) > 0;
    EXPECT_TRUE(agree || reason) << w->rumi << ": the rules and tables give " << ByRulesAndTables(w->rumi)
                                 << ", the catalogue " << w->jawi << ", and no reason is listed";
    EXPECT_FALSE(agree && reason) << w->rumi << " is listed with a reason but the rules give it";
    (agree ? byRules : listed)++;
  }
  std::printf("catalogue: %d words by the rules and tables, %d listed with their reason\n", byRules, listed);
}

TEST_F(RumiToJawi, WhatCannotBeSpelled) {
  for (const char* bad : {"", "   ", "x1", "tr", "\xC3", "satu dua tiga empat", "-anak", "a-b-c", "anak-"}) {
    JawiSpelling spelling;
    std::string error;
    EXPECT_FALSE(speller->Spell(bad, spelling, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  std::vector<JawiLetter> letters;
  std::string error;
  EXPECT_FALSE(SpellRumiByRules("kupu-kupu", letters, error));  // the rules alone take one plain word
}

TEST_F(RumiToJawi, TheCommandPrintsOneLinePerWordAndExplainsOnRequest) {
  std::ostringstream out, err;
  EXPECT_EQ(PrintJawiSpellings({"kucing", "makan", "anak-anak", "selamat pagi"}, out, err), 0);
  EXPECT_EQ(out.str(), "kucing\tکوچيڠ\nmakan\tماکن\nanak-anak\tانق٢\nselamat pagi\tسلامت ڤاݢي\n");

  std::ostringstream out2, err2;
  EXPECT_EQ(PrintJawiSpellings({"makan", "x1"}, out2, err2), 1);
  EXPECT_EQ(out2.str(), "makan\tماکن\n");
  EXPECT_NE(err2.str().find("x1"), std::string::npos);

  std::ostringstream out3, err3;
  EXPECT_EQ(
      PrintJawiSpellings({"--explain", "kucing", "sabtu", "meja", "makanan", "selamat pagi"}, out3, err3), 0);
  const std::string text = out3.str();
  for (const char* expected :
       {"kucing\tکوچيڠ\tcatalogue\n",
        "sabtu\tسبتو\tloan (Arabic): Daftar Kata Bahasa Melayu Rumi-Sebutan-Jawi",
        "meja\tميجا\te taling of méja (Daftar Kata", "makanan\tماکنن\tmakan (rules: ", ") + -an\n",
        "selamat pagi\tسلامت ڤاݢي\tselamat: loan", "\tpagi: rules: open a with alif"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin\n" << text;
}

// The tables file names a source for every entry and writes only letters of the alphabet.
TEST_F(RumiToJawi, TheTablesFileIsChecked) {
  testsupport::TempFolder folder{"jejak_spelling_tables"};
  const auto file = folder.path / "spelling.json";
  auto load = [&](const std::string& json, std::string& error) {
    folder.Write("spelling.json", json);
    SpellingTables tables;
    return LoadSpellingTables(file, speller->GetAlphabet(), tables, error);
  };
  const std::string good = R"("sources": {"d": "a dictionary"}, "customary": [], "taling": [],
                               "roots": {"source": "d", "words": ["makan"]})";
  std::string error;
  EXPECT_TRUE(load(R"({"loans": [{"rumi": "sabtu", "jawi": "سبتو", "source": "d"}], )" + good + "}", error))
      << error;
  const std::pair<const char*, const char*> bad[] = {
      {R"([{"rumi": "sabtu", "jawi": "سبتو", "source": "x"}])", "names the source \"x\""},
      {R"([{"rumi": "sabtu", "jawi": "سبتو"}])", "source"},
      {R"([{"rumi": "sabtu", "jawi": "سبتوa", "source": "d"}])", "not written in the letters"},
      {R"([{"rumi": "Sabtu", "jawi": "سبتو", "source": "d"}])", "not a lower-case Rumi word"},
      {R"([{"rumi": "sabtu", "jawi": "سبتو", "source": "d"}, {"rumi": "sabtu", "jawi": "سبتو", "source": "d"}])",
       "listed twice"},
  };
  for (auto [loans, message] : bad) {
    error.clear();
    EXPECT_FALSE(load(std::string(R"({"loans": )") + loans + ", " + good + "}", error)) << loans;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace jejak::content

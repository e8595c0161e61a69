#pragma once
// Spelling Rumi in Jawi, for the words a child or a parent types on the own-word map.
//
// A text of up to three words is spelled word by word; each word takes the first of:
// 1. the catalogue's spelling (assets/content/words.json);
// 2. a parent's own correction (given by the caller: the own-word map keeps them with the own words);
// 3. the tables of assets/content/spelling.json, each entry with its source: loans (Arabic-origin words
//    keep their Arabic spelling, English loans write their vowels in full and a final k as kaf),
//    customary spellings the rules do not give (kita کيت, pada ڤد), and the e taling lexicon (méja), whose
//    words the rules then spell with their e taling marked;
// 4. an affixed word (ber- me- mem- men- meng- meny- pe- pem- pen- peng- peny- per- di- ter- ke- se-,
//    -an -kan -i, -nya -ku -mu, -lah -kah) whose base is known (a word of the catalogue or the tables, or a
//    root of the tables' list) is split: the base keeps its own spelling (steps 1 to 3, else the rules)
//    and the affixes are joined to it by the rules for affixes;
// 5. the spelling rules, syllable by syllable, never letter by letter:
//    - a word is cut into syllables (ng ny sy kh gh count as one consonant; between two vowels one
//      consonant opens the next syllable, of two or more the last opens it, or the last two where they
//      make an onset such as kr or st; a word may start with such a cluster);
//    - a in an open syllable is written with alif, a in a closed syllable is not (nanas نانس, makan ماکن);
//      the last open a after an open a loses its alif (saya ساي, mata مات, kelapa کلاڤ), but not in a
//      final -wa (bawa باوا); a first open a before an open ha is not written (bahasa بهاس, cahaya چهاي);
//    - i and e taling are written with ya, u and o with wau, in open and closed syllables alike;
//    - e pepet is not written (besar بسر); Rumi does not tell e pepet from e taling, so an e in the last
//      syllable is read as taling (boleh بوليه, teh تيه) and any other e as pepet; é marks e taling anywhere;
//    - a vowel starting a word rides on alif (ibu ايبو, emak امق); a vowel after a vowel rides on alif when
//      it is a after i or u (buah بواه, dua دوا), is written alone after i (cium چيوم), and rides on hamzah
//      otherwise (air اءير, laut لاءوت, baik باءيق, bacaan باچاءن);
//    - ai, au and oi ending a word are diphthongs, written alif or wau with ya or wau (pantai ڤنتاي, pulau
//      ڤولاو); before a consonant the two vowels are two syllables;
//    - k closing a syllable is qaf (tidak تيدق); final h is ha (rumah رومه);
//    - c p g v ng ny are the Jawi letters Arabic lacks: چ ڤ ݢ ۏ ڠ ڽ.
// A reduplicated word writes its base once with the sign ٢ (anak-anak انق٢, berlari-lari برلاري٢,
// sayur-sayuran سايور٢ن); a hyphenated word whose halves are not one base repeated keeps its hyphen
// (sayur-mayur سايور-مايور).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/jawi_alphabet.h"
#include "content/word_catalogue.h"

namespace jejak::content {

/// The sign of repetition, U+0662, written after a reduplicated base.
inline constexpr std::string_view kRepeatSign = "\xD9\xA2";

/// One word of a spelled text.
struct JawiWord {
  std::string rumi;                 ///< as typed, lower case
  std::vector<JawiLetter> letters;  ///< in writing order; lam followed by alif is the letter lamAlif
  /// Where ٢ or a kept hyphen stands: before letters[at] (at == letters.size(): after the last).
  std::optional<std::size_t> repeatAt;
  std::optional<std::size_t> hyphenAt;
  std::string how;  ///< the source or the rules that gave the spelling, for a teacher to check
};

struct JawiSpelling {
  std::vector<JawiLetter> letters;  ///< every word's letters in writing order, one after another
  std::string jawi;                 ///< the text: the words with their signs, a space between words
  bool fromCatalogue = false;       ///< one word, spelled as the catalogue spells it
  std::vector<JawiWord> words;
};

/// A parent's spelling of a typed Rumi text (lower case), if one was kept.
using SpellingCorrections = std::function<std::optional<std::vector<JawiLetter>>(std::string_view rumi)>;

struct SpellingTables;

/// The alphabet, the catalogue and the spelling tables, read once.
class RumiSpeller {
 public:
  RumiSpeller();
  ~RumiSpeller();
  RumiSpeller(RumiSpeller&&) noexcept;
  RumiSpeller& operator=(RumiSpeller&&) noexcept;

  /// Reads the alphabet, the catalogue and the tables under `assetsRoot`; false with `error` naming the
  /// file and the entry when one cannot be read.
  [[nodiscard]] bool Load(const std::filesystem::path& assetsRoot, std::string& error);

  /// Spells a text of one to three words (letters a-z and é, upper case folded, words split by spaces,
  /// a word's parts by one hyphen). False with a reason for an empty text, more than three words or a
  /// character that is not a Rumi letter.
  bool Spell(std::string_view text, JawiSpelling& out, std::string& error,
             const SpellingCorrections& corrections = {}) const;
  /// The same without the catalogue and without corrections: the tables and the rules alone.
  [[nodiscard]] bool SpellByRulesAndTables(std::string_view text, JawiSpelling& out,
                                           std::string& error) const;

  const Alphabet& GetAlphabet() const { return alphabet_; }
  const WordCatalogue& GetCatalogue() const { return catalogue_; }
  const SpellingTables& Tables() const { return *tables_; }

 private:
  struct Options {
    bool catalogue = true;
    const SpellingCorrections* corrections = nullptr;
  };
  [[nodiscard]] bool SpellText(std::string_view text, const Options& options, JawiSpelling& out,
                               std::string& error) const;

  Alphabet alphabet_;
  WordCatalogue catalogue_;
  std::unique_ptr<SpellingTables> tables_;
};

/// Spells one word by the spelling rules alone, without catalogue or tables (letters a-z and é).
[[nodiscard]] bool SpellRumiByRules(std::string_view rumi, std::vector<JawiLetter>& letters,
                                    std::string& error);

/// The text of letters in writing order.
std::string JawiText(const std::vector<JawiLetter>& letters, const Alphabet& alphabet);
/// The text of a spelled word, with its ٢ or hyphen.
std::string JawiText(const JawiWord& word, const Alphabet& alphabet);

/// Lower-case Rumi with é kept as é (É folded to é, è to é); false for a character that is not a Rumi
/// letter, a space or a hyphen.
[[nodiscard]] bool FoldRumi(std::string_view text, std::string& out, std::string& error);

}  // namespace jejak::content

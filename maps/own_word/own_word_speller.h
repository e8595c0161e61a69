#pragma once
// What the own-word map makes of a typed word: the Jawi the child will trace and the letter codes
// the tracing scene builds one letter shape from each.
//
// The typed text loses its leading and trailing digits (and the spaces a phone keyboard leaves at
// its ends); what remains is spelled in Jawi (content/rumi_to_jawi.h): a catalogue word by the
// catalogue, a word the parent corrected on the Jawi keys by that correction, any other by the
// tables and the standard rules. Jawi letters typed as they are written stand as they are. Any
// other character (a digit inside the word) stays in the shown text as typed, but a word with one
// cannot be traced, as no letter shape exists for it: it has no codes. A phrase of up to three words
// is traced as one row, a gap (content::kWordGapCode) between its words in the codes; the ٢ of a
// reduplicated word and a kept hyphen are sign codes too (content/letter_code_text.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/jawi_alphabet.h"
#include "content/rumi_to_jawi.h"
#include "content/word_catalogue.h"

namespace jejak {

/// The text without its leading and trailing characters from "1234567890" (and surrounding spaces);
/// a digit inside stays.
std::string StripOwnWordDigits(std::string_view text);

struct OwnWordSpelling {
  std::string shown;                         ///< the Jawi to show; empty for an empty text
  std::vector<content::JawiLetter> letters;  ///< in writing order; empty when not traceable
  std::string
      codes;  ///< the letter codes to trace (a phrase's words split by a gap); empty when not traceable
  const content::CatalogueWord* catalogueWord = nullptr;  ///< the catalogue word these letters spell
  bool Traceable() const { return !codes.empty(); }
};

/// The alphabet, the catalogue and the letter codes, read once from the assets.
class OwnWordSpeller {
 public:
  /// The speller of the game's assets (content::AssetsRoot()); null when they cannot be read.
  static const OwnWordSpeller* Shared();

  /// Spells a text that has already lost its digits at the ends, with the parent's corrections.
  OwnWordSpelling Spell(std::string_view text, const content::SpellingCorrections& corrections = {}) const;
  /// The spelling of a Rumi text without the corrections (what a correction is compared with); empty
  /// letters when it has none.
  std::vector<content::JawiLetter> Uncorrected(std::string_view text) const;
  /// The spelling of letters spelled one by one (the Jawi keyboard).
  OwnWordSpelling OfLetters(const std::vector<content::JawiLetter>& letters) const;
  /// The letters of a word's codes (its signs, content::SignText, are no letters); nullopt for a code
  /// outside the table.
  std::optional<std::vector<content::JawiLetter>> LettersOf(std::string_view codes) const;
  std::string TextOf(const std::vector<content::JawiLetter>& letters) const;
  /// The Jawi of a word's codes with their signs (٢, a hyphen, the space between words); empty for a
  /// code outside the table.
  std::string TextOfCodes(std::string_view codes) const;
  /// First code of each letter in the table; empty when a letter has none.
  std::string CodesOf(const std::vector<content::JawiLetter>& letters) const;

  const content::Alphabet& GetAlphabet() const { return speller_.GetAlphabet(); }

 private:
  [[nodiscard]] bool Load(std::string& error);
  const content::CatalogueWord* CatalogueWordOf(const std::vector<content::JawiLetter>& letters) const;
  /// The alphabet letter whose text starts at text[i] (the longest), or null.
  const content::AlphabetLetter* JawiLetterAt(std::string_view text, size_t i) const;

  content::RumiSpeller speller_;
  std::string codeOf_;  ///< by letter (enumerator value): its first code
  std::string codeTable_;
  std::vector<content::JawiLetter> letterOf_;  ///< by position in codeTable_
};

}  // namespace jejak

/*
 * Converts between typed text, Jawi letters, Jawi display text and the one-character codes used
 * for tracing. Shared loads the tables once, and the const methods then read them. Spell first
 * tries a purely Rumi text as one phrase, and otherwise walks it piece by piece, joining spelled
 * runs, Jawi letters and characters shown as typed. OfLetters starts from letters instead. In
 * every result letters and codes are filled together or both stay empty, while the shown text may
 * be present without them.
 */
#include "maps/own_word/own_word_speller.h"

#include <memory>

#include "content/content_paths.h"
#include "content/letter_code_text.h"
#include "content/rumi_to_jawi.h"
#include "platform/log/log.h"

namespace jejak {

using content::JawiLetter;

namespace {

// Compares ASCII ranges directly, so the negative char values that UTF-8 bytes can have are simply
// not digits.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// Length in bytes of the Rumi letter starting at text[i] (a-z, A-Z, é, É), 0 for anything else.
size_t RumiLetterAt(std::string_view text, size_t i) {
  // Unsigned, because char may be signed and a negative value would never equal 0xC3.
  unsigned char c = static_cast<unsigned char>(text[i]);
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return 1;
  if (c == 0xC3 && i + 1 < text.size()) {
    unsigned char d = static_cast<unsigned char>(text[i + 1]);
    if (d == 0xA9 || d == 0x89) return 2;  // é É
  }
  return 0;
}

/// Bytes of the UTF-8 character starting with `lead` (1 for a stray byte).
size_t CharLength(unsigned char lead) {
  // A continuation byte (0x80 to 0xBF) falls through to 1, so a caller still moves forward on
  // malformed text.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string StripOwnWordDigits(std::string_view text) {
  // The second loop stops at begin, so a text of digits alone, such as "123", ends with begin and
  // end both 3 and gives an empty string. " 12 saya 3" gives "saya", while "sa2ya" is unchanged.
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && (IsDigit(text[begin]) || IsSpace(text[begin]))) ++begin;
  while (end > begin && (IsDigit(text[end - 1]) || IsSpace(text[end - 1]))) --end;
  return std::string(text.substr(begin, end - begin));
}

const OwnWordSpeller* OwnWordSpeller::Shared() {
  // The initializer runs once, so a failed load is remembered as null and is not tried again until
  // the program restarts.
  static const std::unique_ptr<OwnWordSpeller> shared = [] {
    auto speller = std::make_unique<OwnWordSpeller>();
    std::string error;
    if (!speller->Load(error)) {
      platform::log::Error("own word: " + error);
      speller.reset();
    }
    return speller;
  }();
  return shared.get();
}

bool OwnWordSpeller::Load(std::string& error) {
  const std::filesystem::path root = content::AssetsRoot();
  std::vector<content::LetterCode> codes;
  // The speller must load first, since the alphabet it holds sets the size of codeOf_ below.
  if (!speller_.Load(root, error) || !content::ReadLetterCodes(root, codes, error)) return false;
  codeOf_.assign(GetAlphabet().letters.size(), '\0');
  // codeTable_ and letterOf_ grow in step, so a position found in one is valid in the other.
  for (const content::LetterCode& entry : codes) {
    codeTable_ += entry.code;
    letterOf_.push_back(entry.letter);
    char& first = codeOf_[static_cast<size_t>(entry.letter)];
    // With several codes for one letter, the first is the one written, but LettersOf still reads
    // them all.
    if (!first) first = entry.code;
  }
  return true;
}

std::string OwnWordSpeller::TextOf(const std::vector<JawiLetter>& letters) const {
  return content::JawiText(letters, GetAlphabet());
}

std::string OwnWordSpeller::TextOfCodes(std::string_view codes) const {
  std::string text;
  // The bound is inclusive, so empty codes, or codes ending in a sign, take one last pass over an
  // empty piece. A final sign sets from to size + 1, or to size when it is the last code, and the
  // loop still ends.
  for (size_t from = 0; from <= codes.size();) {
    size_t sign = from;
    while (sign < codes.size() && !content::IsSignCode(codes[sign])) ++sign;
    auto letters = LettersOf(codes.substr(from, sign - from));
    if (!letters) return {};
    text += TextOf(*letters);
    if (sign < codes.size()) text += content::SignText(codes[sign]);
    from = sign + 1;
  }
  return text;
}

std::string OwnWordSpeller::CodesOf(const std::vector<JawiLetter>& letters) const {
  std::string codes;
  for (JawiLetter letter : letters) {
    size_t i = static_cast<size_t>(letter);
    // One letter without a code empties the whole result, so a word is never traced with a letter
    // missing.
    if (i >= codeOf_.size() || !codeOf_[i]) return {};
    codes += codeOf_[i];
  }
  return codes;
}

std::optional<std::vector<JawiLetter>> OwnWordSpeller::LettersOf(std::string_view codes) const {
  std::vector<JawiLetter> letters;
  for (char c : codes) {
    // Signs are skipped before the lookup, since one absent from the table would make the whole
    // word nullopt.
    if (content::IsSignCode(c)) continue;
    size_t at = codeTable_.find(c);
    if (at == std::string::npos) return std::nullopt;
    letters.push_back(letterOf_[at]);
  }
  return letters;
}

const content::AlphabetLetter* OwnWordSpeller::JawiLetterAt(std::string_view text, size_t i) const {
  const content::AlphabetLetter* found = nullptr;
  for (const content::AlphabetLetter& letter : GetAlphabet().letters) {
    // Zero characters match anywhere, so an empty letter text must be skipped: Spell would advance
    // by 0 bytes and loop forever.
    if (letter.text.empty() || text.compare(i, letter.text.size(), letter.text) != 0) continue;
    if (!found || letter.text.size() > found->text.size()) found = &letter;  // lam alif before lam
  }
  return found;
}

const content::CatalogueWord* OwnWordSpeller::CatalogueWordOf(const std::vector<JawiLetter>& letters) const {
  if (letters.empty()) return nullptr;
  for (const content::CatalogueWord* word : speller_.GetCatalogue().AllWords())
    if (word->letters == letters) return word;
  return nullptr;
}

OwnWordSpelling OwnWordSpeller::OfLetters(const std::vector<JawiLetter>& letters) const {
  OwnWordSpelling out;
  out.shown = TextOf(letters);
  out.codes = CodesOf(letters);
  if (!out.codes.empty()) out.letters = letters;
  out.catalogueWord = CatalogueWordOf(out.letters);
  return out;
}

std::vector<JawiLetter> OwnWordSpeller::Uncorrected(std::string_view text) const {
  content::JawiSpelling spelling;
  std::string error;
  if (!speller_.Spell(text, spelling, error)) return {};
  return spelling.letters;
}

OwnWordSpelling OwnWordSpeller::Spell(std::string_view text,
                                      const content::SpellingCorrections& corrections) const {
  OwnWordSpelling out;
  // Rumi words, with spaces and hyphens between them, are spelled as one text.
  bool rumi = !text.empty();
  // A character that is neither Rumi, space nor hyphen gives n = 0, which clears rumi and ends the
  // loop.
  for (size_t i = 0; i < text.size() && rumi;) {
    size_t n = RumiLetterAt(text, i);
    if (!n && (text[i] == ' ' || text[i] == '-')) n = 1;
    rumi = n > 0;
    i += n;
  }
  content::JawiSpelling phrase;
  std::string phraseError;
  if (rumi && speller_.Spell(text, phrase, phraseError, corrections)) {
    // The converter writes a kept hyphen as typed; shown, it is the hyphen the Jawi font has.
    for (char c : phrase.jawi) {
      // Testing single bytes is enough, as no byte of a multi-byte UTF-8 character equals an ASCII
      // hyphen.
      if (c == '-')
        out.shown += content::kJawiHyphen;
      else
        out.shown += c;
    }
    // The words of a phrase are traced in one row, a gap between them; a word's ٢ or hyphen goes with
    // its codes, for the captions and the shelf.
    std::string codes;
    for (const content::JawiWord& w : phrase.words) {
      const std::string letterCodes = CodesOf(w.letters);
      // The shown text is already set, so the phrase appears on the board but is not traceable.
      if (letterCodes.empty()) return out;
      if (!codes.empty()) codes += content::kWordGapCode;
      // Each letter has one code, so i counts letters. It runs one past the last so that a sign
      // can follow the word: with 4 letters, repeatAt = 4 puts the sign after the fourth code.
      for (size_t i = 0; i <= letterCodes.size(); ++i) {
        if (w.repeatAt == i) codes += content::kRepeatCode;
        if (w.hyphenAt == i) codes += content::kHyphenCode;
        if (i < letterCodes.size()) codes += letterCodes[i];
      }
    }
    out.codes = std::move(codes);
    out.letters = std::move(phrase.letters);
    out.catalogueWord = CatalogueWordOf(out.letters);
    return out;
  }
  std::vector<JawiLetter> letters;
  bool traceable = true;
  // Runs of Rumi letters are spelled as words; anything between them is shown as it was typed.
  for (size_t i = 0; i < text.size();) {
    size_t end = i;
    while (end < text.size() && RumiLetterAt(text, end)) end += RumiLetterAt(text, end);
    if (end > i) {
      content::JawiSpelling spelling;
      std::string error;
      if (speller_.Spell(text.substr(i, end - i), spelling, error, corrections)) {
        out.shown += spelling.jawi;
        letters.insert(letters.end(), spelling.letters.begin(), spelling.letters.end());
      } else {
        // A run that cannot be spelled is shown as typed, and makes the whole text untraceable,
        // not just that run.
        out.shown += text.substr(i, end - i);
        traceable = false;
      }
      i = end;
      continue;
    }
    // A Jawi letter typed as it is written (a keyboard with a Jawi layout) is taken as it stands.
    if (const content::AlphabetLetter* jawi = JawiLetterAt(text, i)) {
      out.shown += jawi->text;
      letters.push_back(jawi->letter);
      i += jawi->text.size();
      continue;
    }
    // The clamp keeps a character cut off at the end of the text from moving i past it.
    size_t n = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
    out.shown += text.substr(i, n);
    traceable = false;
    i += n;
  }
  if (traceable && !letters.empty()) {
    out.codes = CodesOf(letters);
    if (!out.codes.empty()) out.letters = std::move(letters);
  }
  out.catalogueWord = CatalogueWordOf(out.letters);
  return out;
}

}  // namespace jejak

#pragma once
// The alphabet file (assets/content/alphabet.json): one record per JawiLetter, in enumeration order.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/jawi_library.h"

namespace jejak::content {

using JawiLetter = JawiLibrary::JawiLetter;

std::string_view EnumeratorName(JawiLetter letter);
std::optional<JawiLetter> LetterFromEnumerator(std::string_view name);

/// How a letter joins its neighbours in writing order: the next letter, the previous one, or neither.
enum class Joining { both, right, none };

/// Text that shows one position form of a letter when shaped; zero-width joiners ask for the joined forms.
/// A letter that only ends words (ye) has no initial and medial form: those are empty.
struct LetterForms {
  std::string isolated;
  std::string initial;
  std::string medial;
  std::string final;

  bool EndsWordsOnly() const { return initial.empty() && medial.empty(); }
};

struct AlphabetLetter {
  JawiLetter letter{};
  std::string text;    ///< the letter's character(s) in UTF-8
  std::string name;    ///< the name the child reads on cards; unique in the alphabet
  std::string spoken;  ///< the text spoken for the name clip (the name unless the file says otherwise)
  Joining joins = Joining::both;
  LetterForms forms;
};

struct Alphabet {
  std::vector<AlphabetLetter> letters;  ///< index = enumerator value

  const AlphabetLetter& operator[](JawiLetter letter) const {
    return letters[static_cast<std::size_t>(letter)];
  }
};

/// Reads and checks the alphabet file: every letter once, in enumeration order. False with `error`
/// naming the file and the letter when it cannot be read or says something else.
[[nodiscard]] bool LoadAlphabet(const std::filesystem::path& file, Alphabet& out, std::string& error);

/// Decodes UTF-8 into `out`; false with `error` on a malformed sequence.
[[nodiscard]] bool DecodeUtf8(std::string_view text, std::u32string& out, std::string& error);
/// "U+0644 U+0627" for "لا"; "malformed UTF-8" for text that is not UTF-8.
std::string FormatCodePoints(std::string_view utf8);

}  // namespace jejak::content

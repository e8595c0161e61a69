#pragma once
// The Jawi text of a word to trace: its letter codes (assets/content/letter_codes.json) turned into
// the letters' characters, in writing order, for the word's caption.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/jawi_alphabet.h"

namespace jejak::content {

// Signs among a word's codes: written in its captions, never traced.
/// Between the words of a phrase ("kereta api"): a gap in the row, a space in the text.
inline constexpr char kWordGapCode = ' ';
/// After a reduplicated base (anak-anak انق٢): the sign ٢ (U+0662).
inline constexpr char kRepeatCode = '2';
/// Between the halves of a hyphenated word that are not one base repeated (sayur-mayur): a gap in the row
/// and a hyphen in the text.
inline constexpr char kHyphenCode = '-';
/// The hyphen as Jawi text shows it: U+2010, which the Naskh fonts carry (the keyboard's hyphen-minus,
/// U+002D, is missing from them and would show as a box).
inline constexpr const char* kJawiHyphen = "\xE2\x80\x90";

/// The text a sign code stands for; null for any other code.
const char* SignText(char code);
inline bool IsSignCode(char code) {
  return SignText(code) != nullptr;
}

/// One entry of the code table (assets/content/letter_codes.json), in the file's order.
struct LetterCode {
  char code;
  JawiLetter letter;
};
/// Reads the code table under `assetsRoot`; false with `error` when it cannot be read or an entry is bad.
[[nodiscard]] bool ReadLetterCodes(const std::filesystem::path& assetsRoot, std::vector<LetterCode>& codes,
                                   std::string& error);

/// The letters the codes pick (signs are no letters). False (with `letters` cleared and `error` set) when
/// a code is not in the table or the code table cannot be read.
[[nodiscard]] bool LettersOfCodes(std::string_view codes, const std::filesystem::path& assetsRoot,
                                  std::vector<JawiLetter>& letters, std::string& error);
/// The text of the codes' letters ("sai" -> "ساي") and signs ("anq2" -> "انق٢"); empty, with one log line
/// saying why, for a code outside the table or unreadable files (a caption then shows the codes).
std::string JawiTextOfCodes(std::string_view codes, const std::filesystem::path& assetsRoot);

}  // namespace jejak::content

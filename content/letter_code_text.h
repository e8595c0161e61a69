#pragma once
// The Jawi text of a word to trace: its letter codes (assets/content/letter_codes.json) turned into
// the letters' characters, in writing order, for the word's caption.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/jawi_alphabet.h"

namespace jejak::content {

/// Between the words of a phrase in a word's codes ("kereta api"): a gap in the row, not a letter.
inline constexpr char kWordGapCode = ' ';

/// One entry of the code table (assets/content/letter_codes.json), in the file's order.
struct LetterCode {
  char code;
  JawiLetter letter;
};
/// Reads the code table under `assetsRoot`; false with `error` when it cannot be read or an entry is bad.
[[nodiscard]] bool ReadLetterCodes(const std::filesystem::path& assetsRoot, std::vector<LetterCode>& codes,
                                   std::string& error);

/// The letters the codes pick (word gaps are no letters). False (with `letters` cleared and `error` set) when
/// a code is not in the table or the code table cannot be read.
[[nodiscard]] bool LettersOfCodes(std::string_view codes, const std::filesystem::path& assetsRoot,
                                  std::vector<JawiLetter>& letters, std::string& error);
/// The text of the codes' letters ("sai" -> "ساي"), a space at each word gap; empty, with one log line saying
/// why, for a code outside the table or unreadable files (a caption then shows the codes).
std::string JawiTextOfCodes(std::string_view codes, const std::filesystem::path& assetsRoot);

}  // namespace jejak::content

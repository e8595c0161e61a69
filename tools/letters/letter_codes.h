#pragma once
// The code table (assets/content/letter_codes.json): which letter each of the 52 letter codes stands
// for. A code's position in the table string is its catalogue index.
#include <filesystem>
#include <string>
#include <vector>

#include "content/jawi_alphabet.h"

namespace jejak::letters {

inline constexpr const char* kCodeTable = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

struct CodeTable {
  std::string alphabets;                     ///< the 52 codes in catalogue order
  std::vector<content::JawiLetter> letters;  ///< letter of each code, same order
  std::vector<std::string> notes;            ///< why each code maps where it does

  /// The letter of a code; throws std::out_of_range for a character outside the table.
  content::JawiLetter LetterOf(char code) const;
  /// The letters a typed word traces, code by code.
  std::vector<content::JawiLetter> Spell(const std::string& word) const;
};

/// Reads and checks the table: the 52 codes in order, each naming a letter of the alphabet.
/// Throws std::runtime_error.
CodeTable LoadCodeTable(const std::filesystem::path& file);

}  // namespace jejak::letters

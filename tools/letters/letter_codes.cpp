/*
 * Loads the JSON table that pairs each one-character code with a letter, and turns codes or whole
 * words into letters. LoadCodeTable refuses a table whose key string or entry order differs from
 * kCodeTable, so one index serves alphabets, letters and notes alike. LetterOf and Spell rest on
 * that pairing.
 */
#include "letter_codes.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace jejak::letters {

content::JawiLetter CodeTable::LetterOf(char code) const {
  auto at = alphabets.find(code);
  if (at == std::string::npos) throw std::out_of_range(std::string("no letter code '") + code + "'");
  // The index needs no check of its own, because loading stores exactly one letter per code.
  return letters[at];
}

// One unknown character makes the whole word throw, through LetterOf.
std::vector<content::JawiLetter> CodeTable::Spell(const std::string& word) const {
  std::vector<content::JawiLetter> out;
  for (char c : word) out.push_back(LetterOf(c));
  return out;
}

CodeTable LoadCodeTable(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
  CodeTable t;
  t.alphabets = j.value("alphabets", "");
  if (t.alphabets != kCodeTable)
    throw std::runtime_error(file.string() + ": \"alphabets\" must be " + kCodeTable);
  // A missing key reads as null here and so fails the array test below.
  const auto& codes = j["codes"];
  if (!codes.is_array() || codes.size() != t.alphabets.size())
    throw std::runtime_error(file.string() + ": \"codes\" lists one entry per code, in table order");
  for (size_t i = 0; i < codes.size(); ++i) {
    const auto& c = codes[i];
    std::string code = c.value("code", "");
    // Entry 2, for example, must carry code 'c'.
    if (code.size() != 1 || code[0] != t.alphabets[i])
      throw std::runtime_error(file.string() + ": entry " + std::to_string(i) + " must be code '" +
                               t.alphabets[i] + "'");
    auto letter = content::LetterFromEnumerator(c.value("letter", ""));
    if (!letter) throw std::runtime_error(file.string() + ": code '" + code + "' names no letter");
    t.letters.push_back(*letter);
    t.notes.push_back(c.value("why", ""));
  }
  return t;
}

}  // namespace jejak::letters

#pragma once
// The spelling tables (assets/content/spelling.json): the Jawi spellings the rules alone do not give,
// each entry naming its source, and the roots affixed words are split on.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/jawi_alphabet.h"

namespace jejak::content {

struct TableSpelling {
  std::vector<JawiLetter> letters;  ///< loans and customary spellings; empty for an e taling entry
  std::string marked;               ///< e taling entries: the word with its taling e written é
  std::string table;                ///< "loans", "customary" or "taling"
  std::string source;               ///< the source's full name
  std::string note;                 ///< the loan's language, or why the entry is there
};

struct SpellingTables {
  std::map<std::string, TableSpelling> words;  ///< by Rumi spelling (lower case, plain e)
  std::vector<std::string> roots;              ///< bases affixes are split from, besides the words above
  /// Catalogue words whose spelling neither the rules nor the tables give, with the reason.
  std::map<std::string, std::string> catalogueReasons;

  const TableSpelling* Find(const std::string& rumi) const {
    auto it = words.find(rumi);
    return it == words.end() ? nullptr : &it->second;
  }
};

/// Reads the tables; every Jawi spelling must be letters of the alphabet, every source one the file names,
/// every word listed once. False with `error` naming the file and the entry otherwise.
[[nodiscard]] bool LoadSpellingTables(const std::filesystem::path& file, const Alphabet& alphabet,
                                      SpellingTables& out, std::string& error);

/// The letters of a Jawi text (lam alif as one letter); false for a character of no letter.
bool LettersOfJawiText(const std::string& text, const Alphabet& alphabet, std::vector<JawiLetter>& out);

}  // namespace jejak::content

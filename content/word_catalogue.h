#pragma once
// The word catalogue file (assets/content/words.json): named categories of words, each word with its
// Rumi and Jawi spellings, syllables, Jawi letters in writing order and the code of its twemoji picture.
#include <filesystem>
#include <string>
#include <vector>

#include "content/jawi_alphabet.h"

namespace jejak::content {

struct CatalogueWord {
  std::string rumi;
  std::vector<std::string> syllables;
  std::string jawi;
  std::vector<JawiLetter> letters;
  std::string picture;  ///< twemoji file stem, e.g. "1f408"
  std::string spoken;   ///< the text spoken for the clip: the Rumi spelling unless the file says otherwise
};

struct WordCategory {
  std::string name;  ///< title word in Rumi
  std::string jawi;  ///< title word in Jawi
  std::string about;
  std::vector<CatalogueWord> words;
};

struct WordCatalogue {
  std::vector<WordCategory> categories;

  /// Every word, categories in file order.
  std::vector<const CatalogueWord*> AllWords() const;
};

/// Reads and checks the structure of the catalogue; letters must be known enumerators. False with
/// `error` naming the file and the word when it cannot be read or says something else.
[[nodiscard]] bool LoadWordCatalogue(const std::filesystem::path& file, WordCatalogue& out,
                                     std::string& error);

/// The name the media files of a word carry: its Rumi spelling with spaces as underscores.
std::string FileStem(const CatalogueWord& word);
std::string FileStem(const WordCategory& category);

}  // namespace jejak::content

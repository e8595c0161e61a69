#pragma once
// Where the content lives. Committed data (alphabet, word catalogue) is under the assets root; the media
// made from it by tools/content/make_content.sh are under the generated root, in the layout below.
#include <filesystem>
#include <string>
#include <string_view>

#include "content/jawi_alphabet.h"
#include "content/word_catalogue.h"

namespace jejak::content {

/// The repository's assets/ folder.
std::filesystem::path AssetsRoot();
/// The repository's .cache/content/ folder, where tools/content/make_content.sh writes.
std::filesystem::path GeneratedRoot();

std::filesystem::path AlphabetFile(const std::filesystem::path& assetsRoot);
std::filesystem::path WordCatalogueFile(const std::filesystem::path& assetsRoot);

// Paths relative to the generated root.
std::string LetterClipPath(JawiLetter letter);        ///< audio/letters/<enumerator>.ogg
std::string WordClipPath(const CatalogueWord& word);  ///< audio/words/<stem>.ogg
std::string LetterPicturePath(JawiLetter letter);     ///< pictures/letters/<enumerator>.svg
std::string LetterFormPicturePath(JawiLetter letter,
                                  std::string_view form);           ///< .../forms/<enumerator>_<form>.svg
std::string WordPicturePath(const CatalogueWord& word);             ///< pictures/words/<stem>.svg (twemoji)
std::string WordJawiPicturePath(const CatalogueWord& word);         ///< pictures/jawi/words/<stem>.svg
std::string CategoryJawiPicturePath(const WordCategory& category);  ///< pictures/jawi/categories/<stem>.svg

}  // namespace jejak::content

#include "content/content_paths.h"

namespace jejak::content {
// A desktop build reads the repository's folders; the build system writes their places in.
std::filesystem::path AssetsRoot() {
  return JEJAK_ASSETS_DIR;
}
std::filesystem::path GeneratedRoot() {
  return JEJAK_GENERATED_DIR;
}

std::filesystem::path AlphabetFile(const std::filesystem::path& assetsRoot) {
  return assetsRoot / "content" / "alphabet.json";
}
std::filesystem::path WordCatalogueFile(const std::filesystem::path& assetsRoot) {
  return assetsRoot / "content" / "words.json";
}

std::string LetterClipPath(JawiLetter letter) {
  return "audio/letters/" + std::string(EnumeratorName(letter)) + ".ogg";
}
std::string WordClipPath(const CatalogueWord& word) {
  return "audio/words/" + FileStem(word) + ".ogg";
}
std::string LetterPicturePath(JawiLetter letter) {
  return "pictures/letters/" + std::string(EnumeratorName(letter)) + ".svg";
}
std::string LetterFormPicturePath(JawiLetter letter, std::string_view form) {
  return "pictures/letters/forms/" + std::string(EnumeratorName(letter)) + "_" + std::string(form) + ".svg";
}
std::string WordPicturePath(const CatalogueWord& word) {
  return "pictures/words/" + FileStem(word) + ".svg";
}
std::string WordJawiPicturePath(const CatalogueWord& word) {
  return "pictures/jawi/words/" + FileStem(word) + ".svg";
}
std::string CategoryJawiPicturePath(const WordCategory& category) {
  return "pictures/jawi/categories/" + FileStem(category) + ".svg";
}

}  // namespace jejak::content

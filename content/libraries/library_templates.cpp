/*
 * Builds the word and letter libraries as JSON node trees and writes them under the generated
 * root. The keys repeat the names listed in the Fields methods of the library types, so a renamed
 * field has to change in both places. Pictures and clips go in as paths, not as data.
 */
#include "content/libraries/library_templates.h"

#include <fstream>

#include "content/content_paths.h"

namespace jejak::content {

namespace {

using Json = nlohmann::json;

Json WordEntry(const CatalogueWord& word) {
  // Starting from an explicit array keeps a word without letters as [] instead of null.
  Json letters = Json::array();
  for (JawiLetter letter : word.letters) letters.push_back(std::string(EnumeratorName(letter)));
  return {{"word", word.rumi},
          {"jawi", word.jawi},
          {"sukuKataWord", word.syllables},
          {"svgWord", WordPicturePath(word)},
          {"svgJawi", WordJawiPicturePath(word)},
          {"jawiLetters", letters},
          {"clipWord", WordClipPath(word)}};
}

bool WriteJson(const std::filesystem::path& file, const Json& json, std::string& error) {
  // The error code keeps directory creation from throwing. It is not looked at, because without
  // the directory the file fails to open and the check below reports that.
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file);
  out << json.dump(1) << '\n';
  // Closing flushes the buffer, so a write that fails only then is still seen by the check.
  out.close();
  if (!out) {
    error = file.string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace

Json WordLibraryTemplate(const WordCatalogue& catalogue) {
  Json flat = Json::array();
  Json collections = Json::array();
  for (const WordCategory& category : catalogue.categories) {
    Json words = Json::array();
    for (const CatalogueWord& word : category.words) {
      // Each word goes out twice: categories of 3 and 2 words give a flat list of 5 and
      // collections of 3 and 2.
      flat.push_back(WordEntry(word));
      words.push_back(WordEntry(word));
    }
    collections.push_back(
        {{"word", category.name}, {"setOfWords", words}, {"svgJawi", CategoryJawiPicturePath(category)}});
  }
  Json library = {
      {"type", "WordsLibrary"},   {"flagUseWordsLibrary", true}, {"flagUseWordsCollectionLibrary", true},
      {"flagDontDestroy", false}, {"setOfWords", flat},          {"setOfWordsCollection", collections}};
  return {{"nodes", Json::array({{{"name", "Word Library"}, {"components", Json::array({library})}}})}};
}

Json JawiLibraryTemplate(const Alphabet& alphabet) {
  Json letters = Json::array();
  for (const AlphabetLetter& letter : alphabet.letters)
    letters.push_back({{"word", letter.name},
                       {"letter", std::string(EnumeratorName(letter.letter))},
                       {"svgJawi", LetterPicturePath(letter.letter)},
                       {"clipWord", LetterClipPath(letter.letter)}});
  Json library = {{"type", "JawiLibrary"}, {"setOfLetters", letters}};
  return {{"nodes", Json::array({{{"name", "Jawi Library"}, {"components", Json::array({library})}}})}};
}

bool WriteLibraryTemplates(const Alphabet& alphabet, const WordCatalogue& catalogue,
                           const std::filesystem::path& generatedRoot, std::string& error) {
  // The first failure stops the chain. If the second file fails, the new word library is already
  // on disk.
  return WriteJson(generatedRoot / kWordLibraryTemplate, WordLibraryTemplate(catalogue), error) &&
         WriteJson(generatedRoot / kJawiLibraryTemplate, JawiLibraryTemplate(alphabet), error);
}

}  // namespace jejak::content

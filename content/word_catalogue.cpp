#include "content/word_catalogue.h"

#include <algorithm>
#include <cctype>

#include "content/content_error.h"
#include "content/json_file.h"

namespace jejak::content {
namespace {

std::vector<std::string> RequireStringList(const nlohmann::json& object, const char* key,
                                           const std::string& where) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_array()) throw ContentError(where + ": needs a list \"" + key + "\"");
  std::vector<std::string> out;
  for (const auto& item : *it) {
    if (!item.is_string()) throw ContentError(where + ": \"" + key + "\" must hold only text");
    out.push_back(item.get<std::string>());
  }
  return out;
}

CatalogueWord ParseWord(const nlohmann::json& entry, const std::string& where) {
  if (!entry.is_object()) throw ContentError(where + ": is not an object");
  CatalogueWord word;
  word.rumi = RequireString(entry, "rumi", where);
  std::string named = where + " \"" + word.rumi + "\"";
  word.syllables = RequireStringList(entry, "syllables", named);
  word.jawi = RequireString(entry, "jawi", named);
  word.picture = RequireString(entry, "picture", named);
  word.spoken = entry.contains("spoken") ? RequireString(entry, "spoken", named) : word.rumi;
  for (const std::string& name : RequireStringList(entry, "letters", named)) {
    auto letter = LetterFromEnumerator(name);
    if (!letter) throw ContentError(named + ": \"" + name + "\" is not a Jawi letter");
    word.letters.push_back(*letter);
  }
  return word;
}

std::string Stem(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '_');
  return text;
}

}  // namespace

std::vector<const CatalogueWord*> WordCatalogue::AllWords() const {
  std::vector<const CatalogueWord*> out;
  for (const auto& category : categories) {
    for (const auto& word : category.words) out.push_back(&word);
  }
  return out;
}

WordCatalogue LoadWordCatalogue(const std::filesystem::path& file) {
  nlohmann::json doc = ReadJsonFile(file);
  const std::string fileName = file.string();
  auto list = doc.find("categories");
  if (list == doc.end() || !list->is_array()) throw ContentError(fileName + ": needs a list \"categories\"");
  WordCatalogue catalogue;
  for (const auto& entry : *list) {
    std::string where = fileName + ": category " + std::to_string(catalogue.categories.size());
    if (!entry.is_object()) throw ContentError(where + ": is not an object");
    WordCategory category;
    category.name = RequireString(entry, "name", where);
    where += " \"" + category.name + "\"";
    category.jawi = RequireString(entry, "jawi", where);
    if (entry.contains("about")) category.about = RequireString(entry, "about", where);
    auto words = entry.find("words");
    if (words == entry.end() || !words->is_array()) throw ContentError(where + ": needs a list \"words\"");
    for (const auto& item : *words) {
      category.words.push_back(ParseWord(item, where + ": word " + std::to_string(category.words.size())));
    }
    catalogue.categories.push_back(std::move(category));
  }
  return catalogue;
}

std::string FileStem(const CatalogueWord& word) {
  return Stem(word.rumi);
}

std::string FileStem(const WordCategory& category) {
  std::string stem = Stem(category.name);
  for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return stem;
}

}  // namespace jejak::content

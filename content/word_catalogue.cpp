/*
 * Reads the word catalogue from JSON as categories that own their words, and derives file name
 * stems from both. LoadWordCatalogue walks the categories, ParseCategory their words, and
 * ParseWord turns the listed letter names into enumerators through LetterFromEnumerator. The first
 * bad entry ends the whole load, with an error that names the path down to it. AllWords then gives
 * a flat view into the loaded data without copying words.
 */
#include "content/word_catalogue.h"

#include <algorithm>
#include <cctype>

#include "content/json_file.h"

namespace jejak::content {
namespace {

// An empty list is accepted. On a non-text item the function fails with the items before it
// already in the output, so callers must drop the result.
bool RequireStringList(const nlohmann::json& object, const char* key, const std::string& where,
                       std::vector<std::string>& out, std::string& error) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_array()) {
    error = where + ": needs a list \"" + key + "\"";
    return false;
  }
  out.clear();
  for (const auto& item : *it) {
    if (!item.is_string()) {
      error = where + ": \"" + key + "\" must hold only text";
      return false;
    }
    out.push_back(item.get<std::string>());
  }
  return true;
}

// Letters are appended without clearing, so the word passed in must be fresh, as it is in
// ParseCategory's loop.
bool ParseWord(const nlohmann::json& entry, const std::string& where, CatalogueWord& word,
               std::string& error) {
  if (!entry.is_object()) {
    error = where + ": is not an object";
    return false;
  }
  if (!RequireString(entry, "rumi", where, word.rumi, error)) return false;
  // From here on errors quote the word as well as its position, which is why its Rumi text is read
  // first.
  const std::string named = where + " \"" + word.rumi + "\"";
  if (!RequireStringList(entry, "syllables", named, word.syllables, error) ||
      !RequireString(entry, "jawi", named, word.jawi, error) ||
      !RequireString(entry, "picture", named, word.picture, error))
    return false;
  // The spelling doubles as the spoken text unless the entry gives its own; a "spoken" that is
  // present but not text is still an error.
  word.spoken = word.rumi;
  if (entry.contains("spoken") && !RequireString(entry, "spoken", named, word.spoken, error)) return false;
  std::vector<std::string> names;
  if (!RequireStringList(entry, "letters", named, names, error)) return false;
  for (const std::string& name : names) {
    auto letter = LetterFromEnumerator(name);
    if (!letter) {
      error = named + ": \"" + name + "\" is not a Jawi letter";
      return false;
    }
    word.letters.push_back(*letter);
  }
  return true;
}

// The location text is taken by value because the category's name is added to it for later
// messages.
bool ParseCategory(const nlohmann::json& entry, std::string where, WordCategory& category,
                   std::string& error) {
  if (!entry.is_object()) {
    error = where + ": is not an object";
    return false;
  }
  if (!RequireString(entry, "name", where, category.name, error)) return false;
  where += " \"" + category.name + "\"";
  if (!RequireString(entry, "jawi", where, category.jawi, error)) return false;
  if (entry.contains("about") && !RequireString(entry, "about", where, category.about, error)) return false;
  auto words = entry.find("words");
  if (words == entry.end() || !words->is_array()) {
    error = where + ": needs a list \"words\"";
    return false;
  }
  for (const auto& item : *words) {
    CatalogueWord word;
    // The number of words stored so far is the index of the one being parsed, counted from 0: the
    // third word is reported as "word 2".
    if (!ParseWord(item, where + ": word " + std::to_string(category.words.size()), word, error))
      return false;
    category.words.push_back(std::move(word));
  }
  return true;
}

std::string Stem(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '_');
  return text;
}

}  // namespace

// Pointers follow file order and point into this catalogue's own vectors, so they dangle once it
// is destroyed or its lists are changed. SpellRumiInJawi takes the first match, so order decides
// between duplicate spellings.
std::vector<const CatalogueWord*> WordCatalogue::AllWords() const {
  std::vector<const CatalogueWord*> out;
  for (const auto& category : categories) {
    for (const auto& word : category.words) out.push_back(&word);
  }
  return out;
}

bool LoadWordCatalogue(const std::filesystem::path& file, WordCatalogue& out, std::string& error) {
  nlohmann::json doc;
  if (!ReadJsonFile(file, doc, error)) return false;
  const std::string fileName = file.string();
  auto list = doc.find("categories");
  if (list == doc.end() || !list->is_array()) {
    error = fileName + ": needs a list \"categories\"";
    return false;
  }
  WordCatalogue catalogue;
  for (const auto& entry : *list) {
    WordCategory category;
    const std::string where = fileName + ": category " + std::to_string(catalogue.categories.size());
    if (!ParseCategory(entry, where, category, error)) return false;
    catalogue.categories.push_back(std::move(category));
  }
  // Reached only when every category parsed, so a failed load does not touch the caller's
  // catalogue.
  out = std::move(catalogue);
  return true;
}

// Only spaces change and case is kept: "air laut" becomes "air_laut".
std::string FileStem(const CatalogueWord& word) {
  return Stem(word.rumi);
}

std::string FileStem(const WordCategory& category) {
  std::string stem = Stem(category.name);
  // Category stems are lower-cased as well, unlike word stems. The cast to unsigned char is needed
  // because tolower is undefined for negative values other than EOF, which bytes above 0x7F can
  // be.
  for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return stem;
}

}  // namespace jejak::content

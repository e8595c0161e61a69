/*
 * Turns a JSON file into lookup tables and refuses it at the first entry that breaks a rule. The
 * source names are read first, because each later word entry and the root list name a source by
 * its key. The three word tables then share one map, followed by the roots and the optional
 * catalogue reasons. Jawi spellings pass through the letter splitter, so what gets stored is a
 * sequence of alphabet letters instead of raw text.
 */
#include "content/spelling_tables.h"

#include "content/json_file.h"
#include "content/rumi_to_jawi.h"

namespace jejak::content {

// Splits by longest match: at each position the longest alphabet text that fits is taken and the
// position moves past its bytes. Empty text gives false. On an unknown character the letters found
// so far stay in out, so a caller must check the result before using them.
bool LettersOfJawiText(const std::string& text, const Alphabet& alphabet, std::vector<JawiLetter>& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    const AlphabetLetter* found = nullptr;
    for (const AlphabetLetter& letter : alphabet.letters) {
      // An empty letter text would match everywhere and advance by zero bytes, so the outer loop
      // would not end.
      if (letter.text.empty() || text.compare(i, letter.text.size(), letter.text) != 0) continue;
      if (!found || letter.text.size() > found->text.size()) found = &letter;  // lam alif before lam
    }
    if (!found) return false;
    out.push_back(found->letter);
    i += found->text.size();
  }
  return !out.empty();
}

namespace {

// A table word: lower-case a-z, and é only where the entry marks e taling.
bool IsTableWord(const std::string& word, bool marked) {
  if (word.empty()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c >= 'a' && c <= 'z') continue;
    // In UTF-8 é takes two bytes, hence the extra step of i. Near the end of the word compare
    // shortens the range, so a lone first byte fails to match.
    if (marked && word.compare(i, 2, "\xC3\xA9") == 0) {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

// Replaces each two-byte é with a plain e, so "bébas" becomes the key "bebas".
std::string Unmarked(const std::string& marked) {
  std::string plain;
  for (std::size_t i = 0; i < marked.size(); ++i) {
    if (marked.compare(i, 2, "\xC3\xA9") == 0) {
      plain += 'e';
      ++i;
    } else {
      plain += marked[i];
    }
  }
  return plain;
}

}  // namespace

bool LoadSpellingTables(const std::filesystem::path& file, const Alphabet& alphabet, SpellingTables& out,
                        std::string& error) {
  // Clears the earlier tables before anything can fail. After a false return, out may hold the
  // entries read before the bad one.
  out = {};
  nlohmann::json root;
  if (!ReadJsonFile(file, root, error)) return false;
  const std::string name = file.filename().string();
  auto fail = [&](const std::string& what) {
    error = name + ": " + what;
    return false;
  };
  // Presence is tested before indexing because operator[] on a non-const JSON object inserts a
  // null for a missing key.
  if (!root.is_object() || !root.contains("sources") || !root["sources"].is_object())
    return fail("needs an object \"sources\"");
  std::map<std::string, std::string> sources;
  for (const auto& [key, value] : root["sources"].items()) {
    if (!value.is_string()) return fail("source \"" + key + "\" is not a name");
    sources[key] = value.get<std::string>();
  }
  // Swaps an entry's short source key for the full name. It fills error itself on both failing
  // paths, so callers just return false.
  auto sourceOf = [&](const nlohmann::json& entry, const std::string& where, std::string& full) {
    std::string key;
    if (!RequireString(entry, "source", where, key, error)) return false;
    auto it = sources.find(key);
    if (it == sources.end()) {
      error = name + ": " + where + " names the source \"" + key + "\", which \"sources\" does not list";
      return false;
    }
    full = it->second;
    return true;
  };

  for (const char* table : {"loans", "customary", "taling"}) {
    if (!root.contains(table) || !root[table].is_array())
      return fail(std::string("needs an array \"") + table + "\"");
    const bool taling = std::string_view(table) == "taling";
    for (const nlohmann::json& entry : root[table]) {
      std::string rumi;
      if (!RequireString(entry, "rumi", std::string(table) + " entry", rumi, error)) return false;
      const std::string where = std::string(table) + " \"" + rumi + "\"";
      if (!IsTableWord(rumi, taling)) return fail(where + " is not a lower-case Rumi word");
      TableSpelling spelling;
      spelling.table = table;
      if (!sourceOf(entry, where, spelling.source)) return false;
      if (entry.contains("note") && entry["note"].is_string())
        spelling.note = entry["note"].get<std::string>();
      std::string key = rumi;
      if (taling) {
        if (rumi.find("\xC3\xA9") == std::string::npos) return fail(where + " marks no e taling (é)");
        spelling.marked = rumi;
        key = Unmarked(rumi);
      } else {
        std::string jawi;
        if (!RequireString(entry, "jawi", where, jawi, error)) return false;
        if (!LettersOfJawiText(jawi, alphabet, spelling.letters))
          return fail(where + ": \"" + jawi + "\" is not written in the letters of the alphabet");
      }
      // The three tables share one key space and emplace does not overwrite. A taling entry
      // "bébas" therefore collides with a loan "bebas" and the load fails.
      if (!out.words.emplace(key, std::move(spelling)).second) return fail(where + " is listed twice");
    }
  }

  if (!root.contains("roots") || !root["roots"].is_object() || !root["roots"].contains("words") ||
      !root["roots"]["words"].is_array())
    return fail("needs an object \"roots\" with an array \"words\"");
  std::string rootsSource;
  if (!sourceOf(root["roots"], "roots", rootsSource)) return false;
  for (const nlohmann::json& word : root["roots"]["words"]) {
    // The type test comes first, since get would throw on a value that is not a string. Roots may
    // not carry é, and repeated ones are kept.
    if (!word.is_string() || !IsTableWord(word.get<std::string>(), false))
      return fail("roots: " + word.dump() + " is not a lower-case Rumi word");
    out.roots.push_back(word.get<std::string>());
  }

  if (root.contains("catalogue")) {
    if (!root["catalogue"].is_array()) return fail("\"catalogue\" is not an array");
    for (const nlohmann::json& entry : root["catalogue"]) {
      std::string rumi, reason;
      // The second call runs after the first has filled rumi, so its error can name the word.
      if (!RequireString(entry, "rumi", "catalogue entry", rumi, error) ||
          !RequireString(entry, "reason", "catalogue \"" + rumi + "\"", reason, error))
        return false;
      // A word repeated here takes the last reason, unlike the word tables, which reject repeats.
      out.catalogueReasons[rumi] = reason;
    }
  }
  return true;
}

}  // namespace jejak::content

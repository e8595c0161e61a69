/*
 * Turns a word's one-character codes into Jawi letters and text. ReadLetterCodes loads the code
 * table, LettersOfCodes maps codes through it, and JawiTextOfCodes cuts the codes at the signs,
 * converts each run of letters and puts the signs' text back between them. Nothing is cached: the
 * table file is read again for each run of letters.
 */
#include "content/letter_code_text.h"

#include <algorithm>
#include <map>

#include "content/content_paths.h"
#include "content/json_file.h"
#include "content/rumi_to_jawi.h"
#include "platform/log/log.h"

namespace jejak::content {

bool ReadLetterCodes(const std::filesystem::path& assetsRoot, std::vector<LetterCode>& out,
                     std::string& error) {
  const std::filesystem::path file = assetsRoot / "content" / "letter_codes.json";
  nlohmann::json json;
  if (!ReadJsonFile(file, json, error)) return false;
  auto codes = json.find("codes");
  if (codes == json.end() || !codes->is_array()) {
    error = file.string() + ": needs a list \"codes\"";
    return false;
  }
  // Cleared only once the list is found, so an unreadable file leaves the caller's entries as they
  // were, while a bad entry leaves those read before it.
  out.clear();
  for (const nlohmann::json& entry : *codes) {
    std::string code, name;
    if (!RequireString(entry, "code", file.string(), code, error) ||
        !RequireString(entry, "letter", file.string(), name, error))
      return false;
    std::optional<JawiLetter> letter = LetterFromEnumerator(name);
    // A code is a single byte, so a character outside ASCII, two or more bytes in UTF-8, is
    // refused.
    if (code.size() != 1 || !letter) {
      error = file.string() + ": bad code entry \"" + code + "\"";
      return false;
    }
    out.push_back({code[0], *letter});
  }
  return true;
}

bool LettersOfCodes(std::string_view codes, const std::filesystem::path& assetsRoot,
                    std::vector<JawiLetter>& letters, std::string& error) {
  letters.clear();
  std::vector<LetterCode> entries;
  if (!ReadLetterCodes(assetsRoot, entries, error)) return false;
  std::map<char, JawiLetter> table;
  // A code listed twice keeps its last letter.
  for (const LetterCode& entry : entries) table[entry.code] = entry.letter;
  for (char c : codes) {
    // Signs are skipped before the lookup, so a table entry for a sign code has no effect here.
    if (IsSignCode(c)) continue;
    auto it = table.find(c);
    if (it == table.end()) {
      letters.clear();
      error = "\"" + std::string(codes) + "\": '" + std::string(1, c) + "' is no letter code";
      return false;
    }
    letters.push_back(it->second);
  }
  return true;
}

const char* SignText(char code) {
  switch (code) {
    case kWordGapCode:
      return " ";
    case kRepeatCode:
      return "\xD9\xA2";  // ٢
    case kHyphenCode:
      return kJawiHyphen;
    default:
      return nullptr;
  }
}

std::string JawiTextOfCodes(std::string_view codes, const std::filesystem::path& assetsRoot) {
  Alphabet alphabet;
  std::string error, text;
  if (!LoadAlphabet(AlphabetFile(assetsRoot), alphabet, error)) {
    platform::log::Write("no Jawi text for \"" + std::string(codes) + "\": " + error);
    return {};
  }
  // The runs of letters between the signs, and the signs.
  for (std::size_t from = 0; from <= codes.size();) {
    // For "anq2" the scan stops at 3, "anq" becomes letters, the sign is added and from becomes 4.
    // That equals the size, so one last round finds an empty run, adds nothing and ends the loop.
    std::size_t sign = from;
    while (sign < codes.size() && !IsSignCode(codes[sign])) ++sign;
    std::vector<JawiLetter> letters;
    // An empty run, as between two signs in a row, skips the file read.
    if (sign > from && !LettersOfCodes(codes.substr(from, sign - from), assetsRoot, letters, error)) {
      platform::log::Write("no Jawi text for \"" + std::string(codes) + "\": " + error);
      return {};
    }
    text += JawiText(letters, alphabet);
    // The scan stopped before the end only on a sign code, so SignText is not null here.
    if (sign < codes.size()) text += SignText(codes[sign]);
    from = sign + 1;
  }
  return text;
}

}  // namespace jejak::content

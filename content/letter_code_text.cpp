#include "content/letter_code_text.h"

#include <map>

#include "content/content_error.h"
#include "content/content_paths.h"
#include "content/json_file.h"
#include "content/rumi_to_jawi.h"

namespace jejak::content {

namespace {

std::map<char, JawiLetter> ReadCodeTable(const std::filesystem::path& assetsRoot) {
  const std::filesystem::path file = assetsRoot / "content" / "letter_codes.json";
  nlohmann::json json = ReadJsonFile(file);
  std::map<char, JawiLetter> table;
  for (const nlohmann::json& entry : json.at("codes")) {
    std::string code = RequireString(entry, "code", file.string());
    std::string name = RequireString(entry, "letter", file.string());
    std::optional<JawiLetter> letter = LetterFromEnumerator(name);
    if (code.size() != 1 || !letter) throw ContentError(file.string() + ": bad code entry \"" + code + "\"");
    table[code[0]] = *letter;
  }
  return table;
}

}  // namespace

bool LettersOfCodes(std::string_view codes, const std::filesystem::path& assetsRoot,
                    std::vector<JawiLetter>& letters) {
  const std::map<char, JawiLetter> table = ReadCodeTable(assetsRoot);
  letters.clear();
  for (char c : codes) {
    auto it = table.find(c);
    if (it == table.end()) {
      letters.clear();
      return false;
    }
    letters.push_back(it->second);
  }
  return true;
}

std::string JawiTextOfCodes(std::string_view codes, const std::filesystem::path& assetsRoot) {
  try {
    std::vector<JawiLetter> letters;
    if (!LettersOfCodes(codes, assetsRoot, letters)) return {};
    return JawiText(letters, LoadAlphabet(AlphabetFile(assetsRoot)));
  } catch (const ContentError&) {
    return {};
  }
}

}  // namespace jejak::content

#include "content/jawi_alphabet.h"

#include <cstdio>
#include <set>

#include "content/content_error.h"
#include "content/json_file.h"

namespace jejak::content {
namespace {

constexpr auto& kNames = platform::EnumNames<JawiLetter>::names;

Joining ParseJoining(const std::string& text, const std::string& where) {
  if (text == "both") return Joining::both;
  if (text == "right") return Joining::right;
  if (text == "none") return Joining::none;
  throw ContentError(where + ": \"joins\" must be both, right or none, not \"" + text + "\"");
}

}  // namespace

std::string_view EnumeratorName(JawiLetter letter) {
  auto index = static_cast<std::size_t>(letter);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<JawiLetter> LetterFromEnumerator(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (name == kNames[i]) return static_cast<JawiLetter>(i);
  }
  return std::nullopt;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  auto fail = [&] { throw ContentError("malformed UTF-8 in \"" + std::string(text) + "\""); };
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = lead < 0x80           ? 0
                        : (lead >> 5) == 0x6  ? 1
                        : (lead >> 4) == 0xE  ? 2
                        : (lead >> 3) == 0x1E ? 3
                                              : 4;
    if (extra == 4 || i + extra >= text.size()) fail();
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) fail();
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

std::string FormatCodePoints(std::string_view utf8) {
  std::string out;
  for (char32_t cp : DecodeUtf8(utf8)) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

Alphabet LoadAlphabet(const std::filesystem::path& file) {
  nlohmann::json doc = ReadJsonFile(file);
  const std::string fileName = file.string();
  auto list = doc.find("letters");
  if (list == doc.end() || !list->is_array()) throw ContentError(fileName + ": needs a list \"letters\"");
  if (list->size() != kNames.size()) {
    throw ContentError(fileName + ": has " + std::to_string(list->size()) + " letters, the alphabet has " +
                       std::to_string(kNames.size()));
  }
  Alphabet alphabet;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& entry = (*list)[i];
    std::string where = fileName + ": letter " + std::to_string(i);
    if (!entry.is_object()) throw ContentError(where + ": is not an object");
    AlphabetLetter letter;
    std::string enumerator = RequireString(entry, "letter", where);
    if (enumerator != kNames[i]) {
      throw ContentError(where + ": is \"" + enumerator + "\" but the alphabet's order puts \"" + kNames[i] +
                         "\" here");
    }
    where += " (" + enumerator + ")";
    letter.letter = static_cast<JawiLetter>(i);
    letter.text = RequireString(entry, "text", where);
    letter.name = RequireString(entry, "name", where);
    letter.spoken = entry.contains("spoken") ? RequireString(entry, "spoken", where) : letter.name;
    letter.joins = ParseJoining(RequireString(entry, "joins", where), where);
    auto forms = entry.find("forms");
    if (forms == entry.end() || !forms->is_object()) throw ContentError(where + ": needs \"forms\"");
    letter.forms.isolated = RequireString(*forms, "isolated", where + " forms");
    // A letter written only at the end of a word (ye) lists no initial and medial forms.
    if (forms->contains("initial") || forms->contains("medial")) {
      letter.forms.initial = RequireString(*forms, "initial", where + " forms");
      letter.forms.medial = RequireString(*forms, "medial", where + " forms");
    }
    letter.forms.final = RequireString(*forms, "final", where + " forms");
    if (letter.text.empty() || letter.name.empty())
      throw ContentError(where + ": text and name must not be empty");
    DecodeUtf8(letter.text);
    alphabet.letters.push_back(std::move(letter));
  }
  return alphabet;
}

}  // namespace jejak::content

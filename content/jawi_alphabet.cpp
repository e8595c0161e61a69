/*
 * Loads the letter records from JSON and holds them to the enumeration, so that a record's
 * position in the list is also its enumerator value. LoadAlphabet compares the counts first, then
 * passes each record to ParseLetter, which calls on ParseJoining and ParseForms and stops at the
 * first failure. Failure travels upwards as false with the message already composed. The name
 * lookups and the UTF-8 decoder keep no state and can be called without a loaded alphabet.
 */
#include "content/jawi_alphabet.h"

#include <cstdio>
#include <set>

#include "content/json_file.h"

namespace jejak::content {
namespace {

// Indexed by enumerator value: position 0 is "alif", position 1 "ba". Both lookups and the order
// check in ParseLetter rely on this match.
constexpr auto& kNames = platform::EnumNames<JawiLetter>::names;

bool ParseJoining(const std::string& text, const std::string& where, Joining& out, std::string& error) {
  if (text == "both") {
    out = Joining::both;
  } else if (text == "right") {
    out = Joining::right;
  } else if (text == "none") {
    out = Joining::none;
  } else {
    error = where + ": \"joins\" must be both, right or none, not \"" + text + "\"";
    return false;
  }
  return true;
}

// The isolated and final forms are required. If either initial or medial is present, both must be,
// so a letter cannot end up with just one of them.
bool ParseForms(const nlohmann::json& entry, const std::string& where, LetterForms& out, std::string& error) {
  auto forms = entry.find("forms");
  if (forms == entry.end() || !forms->is_object()) {
    error = where + ": needs \"forms\"";
    return false;
  }
  const std::string named = where + " forms";
  if (!RequireString(*forms, "isolated", named, out.isolated, error)) return false;
  // A letter written only at the end of a word (ye) lists no initial and medial forms.
  if (forms->contains("initial") || forms->contains("medial")) {
    if (!RequireString(*forms, "initial", named, out.initial, error)) return false;
    if (!RequireString(*forms, "medial", named, out.medial, error)) return false;
  }
  return RequireString(*forms, "final", named, out.final, error);
}

// The index must be below the number of names, which LoadAlphabet ensures by comparing sizes
// before its loop.
bool ParseLetter(const nlohmann::json& entry, std::size_t index, const std::string& fileName,
                 AlphabetLetter& letter, std::string& error) {
  std::string where = fileName + ": letter " + std::to_string(index);
  if (!entry.is_object()) {
    error = where + ": is not an object";
    return false;
  }
  std::string enumerator;
  if (!RequireString(entry, "letter", where, enumerator, error)) return false;
  // Checking the name against the position also rules out duplicates and gaps: a second "alif" at
  // index 1 fails because "ba" belongs there.
  if (enumerator != kNames[index]) {
    error =
        where + ": is \"" + enumerator + "\" but the alphabet's order puts \"" + kNames[index] + "\" here";
    return false;
  }
  where += " (" + enumerator + ")";
  letter.letter = static_cast<JawiLetter>(index);
  std::string joins;
  if (!RequireString(entry, "text", where, letter.text, error) ||
      !RequireString(entry, "name", where, letter.name, error))
    return false;
  letter.spoken = letter.name;
  if (entry.contains("spoken") && !RequireString(entry, "spoken", where, letter.spoken, error)) return false;
  if (!RequireString(entry, "joins", where, joins, error) || !ParseJoining(joins, where, letter.joins, error))
    return false;
  if (!ParseForms(entry, where, letter.forms, error)) return false;
  if (letter.text.empty() || letter.name.empty()) {
    error = where + ": text and name must not be empty";
    return false;
  }
  // The decoded characters are dropped; the call only tests that the text decodes.
  std::u32string decoded;
  if (!DecodeUtf8(letter.text, decoded, error)) {
    error = where + ": " + error;
    return false;
  }
  return true;
}

}  // namespace

// A value outside the enumeration gives an empty view; a negative one turns into a huge index and
// fails the same bound.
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

bool DecodeUtf8(std::string_view text, std::u32string& out, std::string& error) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    // Counts the continuation bytes from the lead byte's high bits; 4 marks a byte that cannot
    // start a sequence, such as a stray 0x84.
    std::size_t extra = lead < 0x80           ? 0
                        : (lead >> 5) == 0x6  ? 1
                        : (lead >> 4) == 0xE  ? 2
                        : (lead >> 3) == 0x1E ? 3
                                              : 4;
    // The sequence's last byte is at i + extra, so this bound must hold before the loop below
    // reads ahead.
    bool malformed = extra == 4 || i + extra >= text.size();
    // The mask keeps the lead byte's payload. For D9 84, extra is 1 and the mask 0x1F, leaving
    // 0x19; shifting by 6 and adding 0x04 gives U+0644.
    char32_t cp = malformed ? 0 : extra == 0 ? lead : lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra && !malformed; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      malformed = (next & 0xC0) != 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (malformed) {
      out.clear();
      error = "malformed UTF-8 in \"" + std::string(text) + "\"";
      return false;
    }
    out.push_back(cp);
    i += 1 + extra;
  }
  return true;
}

std::string FormatCodePoints(std::string_view utf8) {
  std::u32string decoded;
  std::string error;
  if (!DecodeUtf8(utf8, decoded, error)) return "malformed UTF-8";
  std::string out;
  for (char32_t cp : decoded) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

bool LoadAlphabet(const std::filesystem::path& file, Alphabet& out, std::string& error) {
  nlohmann::json doc;
  if (!ReadJsonFile(file, doc, error)) return false;
  const std::string fileName = file.string();
  auto list = doc.find("letters");
  if (list == doc.end() || !list->is_array()) {
    error = fileName + ": needs a list \"letters\"";
    return false;
  }
  if (list->size() != kNames.size()) {
    error = fileName + ": has " + std::to_string(list->size()) + " letters, the alphabet has " +
            std::to_string(kNames.size());
    return false;
  }
  // Filled locally and moved out only once every record has passed, so a failed load leaves the
  // caller's alphabet as it was.
  Alphabet alphabet;
  for (std::size_t i = 0; i < list->size(); ++i) {
    AlphabetLetter letter;
    if (!ParseLetter((*list)[i], i, fileName, letter, error)) return false;
    alphabet.letters.push_back(std::move(letter));
  }
  out = std::move(alphabet);
  return true;
}

}  // namespace jejak::content

/*
 * Turns Malay texts into the parent's language with an English catalogue read from a .po file. The
 * constructor loads it through Catalogue::Load, LoadPoFile and ParsePo; a failure leaves the map
 * empty, so lookups fall back to the Malay. Translate asks Current for the language on each call,
 * looks the text up and passes the result through Fill. Current prefers the stored code and
 * otherwise goes by the environment's locale.
 */
#include "shell/locale/translations.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/assets/asset_cache.h"
#include "platform/log/log.h"
#include "shell/settings/language_keys.h"
#include "shell/settings/settings_store.h"

namespace jejak::locale {

std::string_view CodeOf(Language language) {
  return language == Language::English ? "en" : "ms";
}

// Leaves `language` untouched on an unknown code, so a caller must test the result before reading
// it, as Current does with its uninitialised `chosen`.
bool LanguageOfCode(std::string_view code, Language& language) {
  if (code == "ms")
    language = Language::Malay;
  else if (code == "en")
    language = Language::English;
  else
    return false;
  return true;
}

// The character after "en" must end the language part: "en.UTF-8" is English, but "eng" is not and
// falls to Malay. The size tests keep locale[2] in range.
Language LanguageOfLocale(std::string_view locale) {
  bool english = locale.size() >= 2 && locale.substr(0, 2) == "en" &&
                 (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
  return english ? Language::English : Language::Malay;
}

std::string SystemLocale() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string locale(value);
    // "ms:en" gives "ms"; without a colon, find returns npos and the whole value stays.
    return locale.substr(0, locale.find(':'));  // LANGUAGE lists several, the first preferred
  }
  return {};
}

namespace {

// Dropping '\r' lets files with Windows line ends parse, since ParsePo cuts lines at '\n' only.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A quoted C string ("...") at the start of `s`, its escapes resolved; false when it is not one.
bool Unquote(std::string_view s, std::string& out, std::string& why) {
  // The size test refuses a lone quote, which would otherwise pass as both the opening and the
  // closing one.
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
    why = "expected a quoted string";
    return false;
  }
  s = s.substr(1, s.size() - 2);
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      why = "a quote inside a string must be escaped";
      return false;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // Reached by "abc\" for example: its last quote was cut off as the closing one, leaving the
    // backslash with nothing to escape.
    if (++i == s.size()) {
      why = "a string ends in a lone backslash";
      return false;
    }
    switch (s[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        why = std::string("unknown escape \\") + s[i];
        return false;
    }
  }
  return true;
}

}  // namespace

// Reads line by line, with `in` recording whether a continued string belongs to the id or the
// text. An entry is complete only when the next msgid or the end of the input arrives, since more
// pieces may follow its msgstr. On failure `entries` keeps those finished before the error.
bool ParsePo(std::string_view text, std::vector<PoEntry>& entries, std::string& error) {
  enum class In { Nothing, Id, Text } in = In::Nothing;
  PoEntry entry;
  bool haveId = false, haveText = false;
  auto finish = [&](int line) {
    if (!haveId && !haveText) return true;
    if (!haveId || !haveText) {
      error = "line " + std::to_string(line) + ": a msgid needs its msgstr";
      return false;
    }
    entries.push_back(std::move(entry));
    entry = {};
    haveId = haveText = false;
    return true;
  };
  int number = 0;
  size_t at = 0;
  while (at <= text.size()) {
    // A last line without '\n' makes find return npos; min brings that back to the text's size,
    // and `at` then passes the end and stops the loop.
    size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = Trim(text.substr(at, end - at));
    at = end + 1;
    ++number;
    if (line.empty() || line.front() == '#') continue;
    std::string why;
    if (line.front() == '"') {
      std::string piece;
      if (in == In::Nothing)
        why = "a continued string follows no msgid or msgstr";
      else if (Unquote(line, piece, why))
        (in == In::Id ? entry.id : entry.text) += piece;
    } else if (line.rfind("msgid ", 0) == 0) {
      if (!finish(number)) return false;
      haveId = true;
      entry.line = number;
      in = In::Id;
      Unquote(Trim(line.substr(6)), entry.id, why);
    } else if (line.rfind("msgstr ", 0) == 0) {
      if (!haveId || haveText) why = "a msgstr without its msgid";
      haveText = true;
      in = In::Text;
      if (why.empty()) Unquote(Trim(line.substr(7)), entry.text, why);
    } else {
      why = "expected msgid, msgstr, a string or a comment";
    }
    if (!why.empty()) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  // No msgid follows the last entry, so it is closed here.
  return finish(number);
}

bool LoadPoFile(const std::filesystem::path& file, std::vector<PoEntry>& entries, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (!ParsePo(text.str(), entries, error)) {
    error = platform::DisplayAssetPath(file) + ": " + error;
    return false;
  }
  return true;
}

// Makes one pass over the pattern, so a "%s" inside an argument is not filled in turn.
// Placeholders beyond the arguments vanish and spare arguments are ignored. "%s: 5%%" with "A"
// gives "A: 5%".
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  std::string out;
  auto next = arguments.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
      if (next != arguments.end()) out += *next++;
      ++i;
    } else if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == '%') {
      out += '%';
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

bool Catalogue::Load(std::string& error) {
  std::filesystem::path file = platform::ResolveAssetPath("locale/en.po", error);
  if (file.empty()) return false;
  std::vector<PoEntry> entries;
  // Entries are gathered in a local list first, so a malformed file adds nothing to the catalogue
  // rather than half of its texts.
  if (!LoadPoFile(file, entries, error)) return false;
  // The header entry (an empty msgid) is the file's own description, not a text.
  for (auto& e : entries)
    if (!e.id.empty() && !e.text.empty()) Add(std::move(e.id), std::move(e.text));
  return true;
}

std::string Catalogue::Text(std::string_view malay, Language language) const {
  if (language == Language::English)
    if (auto it = english_.find(malay); it != english_.end()) return it->second;
  return std::string(malay);
}

Translations::Translations(platform::World& world) : world_(world) {
  if (std::string error; !catalogue_.Load(error))
    platform::log::Write("locale: no English texts (" + error + "); the parent's texts stay Malay");
}

Language Translations::Current() const {
  Language chosen;
  if (LanguageOfCode(world_.Get<SettingsStore>().GetString(keys::kLanguage), chosen)) return chosen;
  return LanguageOfLocale(SystemLocale());
}

void Translations::Choose(Language language) {
  world_.Get<SettingsStore>().SetString(keys::kLanguage, CodeOf(language));
}

std::string Translations::TranslateTo(Language language, std::string_view malay,
                                      std::initializer_list<std::string_view> arguments) {
  // Checked whatever the language, so a missing text is logged even while Malay is shown;
  // toldMissing_ keeps it to once per text.
  if (!catalogue_.Has(malay) &&
      std::find(toldMissing_.begin(), toldMissing_.end(), malay) == toldMissing_.end()) {
    toldMissing_.emplace_back(malay);
    platform::log::Write("locale: \"" + std::string(malay) + "\" has no English in the catalogue");
  }
  return Fill(catalogue_.Text(malay, language), arguments);
}

std::string Translations::Translate(std::string_view malay,
                                    std::initializer_list<std::string_view> arguments) {
  return TranslateTo(Current(), malay, arguments);
}

std::string Translations::SecondLine(std::string_view malay,
                                     std::initializer_list<std::string_view> arguments) {
  // Has is asked first because Text would return the Malay for a missing entry and so repeat the
  // first line.
  if (Current() == Language::English || !catalogue_.Has(malay)) return {};
  return Fill(catalogue_.Text(malay, Language::English), arguments);
}

std::string Translate(platform::World& world, std::string_view malay,
                      std::initializer_list<std::string_view> arguments) {
  return world.Get<Translations>().Translate(malay, arguments);
}

}  // namespace jejak::locale

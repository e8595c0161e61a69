#pragma once
// The words a parent reads (dialogs, the parent gate, the settings, messages) in the parent's
// language. Malay is the source language: code and scenes hold the Malay text, and that text is
// the message id of the catalogue in the assets' locale/ folder, gettext's .po files: ms.po lists
// every id, en.po gives each its English. The child's texts (words, syllables, praise, map titles)
// are not in it: they stay Malay and Jawi whatever the parent's language.
//
// The language is the settings key "Language" ("ms" or "en"); while it is empty the system's locale
// decides: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set, English for "en..." and
// Malay otherwise. A text missing from the catalogue is shown in Malay (and told once in the log).
//
// A text with a part that changes (a file name, a letter) holds "%s" where the part goes, in the
// Malay and the English alike: Translate's arguments fill them in order.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"

namespace jejak::locale {

enum class Language { Malay, English };

/// The two-letter code stored in the settings ("ms", "en"), and back ("" and unknown codes: none).
std::string_view CodeOf(Language language);
bool LanguageOfCode(std::string_view code, Language& language);

/// The language a locale name asks for ("en_GB.UTF-8": English; "ms_MY", "C", "": Malay).
Language LanguageOfLocale(std::string_view locale);
/// The locale the system names for messages (LANGUAGE's first entry, LC_ALL, LC_MESSAGES, LANG).
std::string SystemLocale();

struct PoEntry {
  std::string id, text;
  int line = 0;  // where the msgid stands, for messages
};
/// Reads a .po file's text: comments, msgid/msgstr with C escapes, strings continued on later
/// lines. False with "line N: ..." in `error` on anything else.
bool ParsePo(std::string_view text, std::vector<PoEntry>& entries, std::string& error);
bool LoadPoFile(const std::filesystem::path& file, std::vector<PoEntry>& entries, std::string& error);

/// Fills each "%s" of `pattern` with the next argument ("%%" is a "%").
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);

/// The English of every Malay text, from "locale/en.po" of the asset roots.
class Catalogue {
 public:
  /// Loads en.po; false with a message when it is missing or malformed (every text stays Malay).
  bool Load(std::string& error);
  void Add(std::string malay, std::string english) { english_[std::move(malay)] = std::move(english); }
  bool Has(std::string_view malay) const { return english_.find(malay) != english_.end(); }
  /// `malay` in `language`; the Malay itself when the catalogue lacks it.
  std::string Text(std::string_view malay, Language language) const;

 private:
  std::map<std::string, std::string, std::less<>> english_;
};

/// The world's catalogue and language: world.Get<Translations>().
class Translations : public platform::Service {
 public:
  explicit Translations(platform::World& world);

  Language Current() const;
  /// Stores the parent's choice (TranslatedText::ShowAll shows it on screen).
  void Choose(Language language);

  std::string Translate(std::string_view malay, std::initializer_list<std::string_view> arguments = {});
  /// In a given language, whatever the parent chose (a second line beneath the first).
  std::string TranslateTo(Language language, std::string_view malay,
                          std::initializer_list<std::string_view> arguments = {});
  /// The English beneath a first line in the parent's language: empty while that is English, or
  /// when the catalogue has no English for it (the Malay is above already).
  std::string SecondLine(std::string_view malay, std::initializer_list<std::string_view> arguments = {});
  const Catalogue& GetCatalogue() const { return catalogue_; }

 private:
  platform::World& world_;
  Catalogue catalogue_;
  std::vector<std::string> toldMissing_;
};

/// world.Get<Translations>().Translate(malay, arguments).
std::string Translate(platform::World& world, std::string_view malay,
                      std::initializer_list<std::string_view> arguments = {});

}  // namespace jejak::locale

// The texts a parent reads: the .po reader, the catalogue kept in assets/locale/ (Malay first,
// English complete), every scene's translated texts in it, and the language the system's locale and
// the parent's setting choose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/assets/json.h"
#include "platform/core/world.h"
#include "shell/locale/translations.h"
#include "shell/settings/language_keys.h"
#include "shell/settings/settings_store.h"
#include "support/temp_folder.h"

namespace jejak::locale {
namespace {

namespace fs = std::filesystem;
// Checks the translation path from file to screen: parsing .po text, comparing the two catalogues,
// searching the scene files for texts the catalogue lacks, and choosing the language. The reader
// tests work on strings in memory, while the catalogue tests read the real files below this
// folder, so an edit to an asset can fail them. Load feeds the parsed entries to the comparisons.
// The language test changes the environment of the whole process, so its fixture saves the
// variables first and puts them back afterwards.
const fs::path kAssets = fs::path(JEJAK_SOURCE_DIR) / "assets";

// A failed read is reported but does not stop the test, and whatever was parsed is returned.
// Callers must cope with an empty list.
std::vector<PoEntry> Load(const std::string& name) {
  std::vector<PoEntry> entries;
  std::string error;
  EXPECT_TRUE(LoadPoFile(kAssets / "locale" / name, entries, error)) << error;
  return entries;
}

int Holes(const std::string& s) {
  int n = 0;
  // Moves two characters past each match, so "Berapakah %s darab %s?" gives 2. An escaped percent
  // sign alone is not a hole: "100%% %s" gives 1.
  for (size_t at = s.find("%s"); at != std::string::npos; at = s.find("%s", at + 2)) ++n;
  return n;
}

TEST(PoReaderTest, ReadsCommentsEscapesAndContinuedStrings) {
  std::vector<PoEntry> entries;
  std::string error;
  // One input covers several rules: an empty id as header, a flag comment, a string continued over
  // three lines, an indented line, escapes and a Windows line ending.
  ASSERT_TRUE(
      ParsePo("# a comment\n"
              "msgid \"\"\n"
              "msgstr \"Language: en\\n\"\n"
              "\n"
              "#, c-format\n"
              "msgid \"Kata \\\"%s\\\"\"\n"
              "msgstr \"\"\n"
              "  \"The word \"\n"
              "\"\\\"%s\\\"\\tback\\\\slash\"\r\n",
              entries, error))
      << error;
  // Comments and blank lines add no entries, and the header counts as one.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].id, "");
  EXPECT_EQ(entries[0].text, "Language: en\n");
  EXPECT_EQ(entries[1].id, "Kata \"%s\"");
  EXPECT_EQ(entries[1].text, "The word \"%s\"\tback\\slash");
  // An entry carries the line of its msgid, not of its msgstr or the comment above it.
  EXPECT_EQ(entries[1].line, 6);
}

TEST(PoReaderTest, RefusesWhatIsNotAnEntryNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"msgid \"a\"\n", "line 2: a msgid needs its msgstr"},
      {"msgstr \"a\"\n", "line 1: a msgstr without its msgid"},
      {"msgid \"a\"\nmsgstr \"b\"\nmsgstr \"c\"\n", "line 3: a msgstr without its msgid"},
      {"\"loose\"\n", "line 1: a continued string follows no msgid or msgstr"},
      {"msgid \"a\\q\"\nmsgstr \"\"\n", "line 1: unknown escape \\q"},
      {"msgid \"a\" b\"\nmsgstr \"\"\n", "line 1: a quote inside a string must be escaped"},
      {"msgid a\nmsgstr \"\"\n", "line 1: expected a quoted string"},
      {"msgctxt \"x\"\n", "line 1: expected msgid, msgstr, a string or a comment"},
  };
  for (auto c : cases) {
    std::vector<PoEntry> entries;
    std::string error;
    EXPECT_FALSE(ParsePo(c.text, entries, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(PoReaderTest, FillsTheHolesInOrder) {
  EXPECT_EQ(Fill("Berapakah %s darab %s?", {"tujuh", "enam"}), "Berapakah tujuh darab enam?");
  EXPECT_EQ(Fill("100%% %s", {"siap"}), "100% siap");
  // A hole with no value left becomes empty text and the rest of the string is kept.
  EXPECT_EQ(Fill("%s dan %s", {"satu"}), "satu dan ");
}

// Malay first, English complete: en.po gives every id of ms.po (and nothing else) an English text
// with the same holes, and ms.po's texts are its ids.
TEST(CatalogueTest, EveryMalayTextHasItsEnglish) {
  auto malay = Load("ms.po");
  auto english = Load("en.po");
  // Without this stop, an unread ms.po would leave the loop below with nothing to compare.
  ASSERT_FALSE(malay.empty());
  std::map<std::string, std::string> en;
  // emplace keeps the first entry and reports false for a repeated id, which exposes duplicates
  // that the map would otherwise hide.
  for (auto& e : english) EXPECT_TRUE(en.emplace(e.id, e.text).second) << "twice in en.po: " << e.id;
  std::set<std::string> ids;
  for (auto& m : malay) {
    EXPECT_TRUE(ids.insert(m.id).second) << "twice in ms.po: " << m.id;
    // The header is skipped only after its empty id has gone into the set. The last loop needs it
    // there, because en.po has a header with the same id.
    if (m.id.empty()) continue;  // the header
    EXPECT_EQ(m.text, m.id) << "ms.po line " << m.line;
    auto it = en.find(m.id);
    // Must stop the test here, since the lines below dereference the iterator.
    ASSERT_NE(it, en.end()) << "no English for \"" << m.id << "\"";
    EXPECT_FALSE(it->second.empty()) << "no English for \"" << m.id << "\"";
    EXPECT_NE(it->second, m.id) << "not translated: " << m.id;
    // The same values fill either language, so a missing hole would drop a word and an extra one
    // would stay empty.
    EXPECT_EQ(Holes(it->second), Holes(m.id)) << m.id;
  }
  // The opposite direction: an English entry left behind after its Malay text was changed or
  // removed is found here.
  for (auto& [id, text] : en) EXPECT_TRUE(ids.count(id)) << "en.po has an id ms.po lacks: " << id;
}

TEST(CatalogueTest, GettextAcceptsTheFiles) {
  // The shell's exit status tells whether the tool exists; without it the test is skipped rather
  // than failed.
  if (std::system("command -v msgfmt >/dev/null 2>&1") != 0) GTEST_SKIP() << "msgfmt is not installed";
  for (const char* name : {"ms.po", "en.po"}) {
    std::string command = "msgfmt --check -o /dev/null '" + (kAssets / "locale" / name).string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << name;
  }
}

// Every TranslatedText of every scene and template shows a text the catalogue has.
TEST(CatalogueTest, EveryTranslatedTextOfTheScenesIsInTheCatalogue) {
  std::set<std::string> ids;
  for (auto& m : Load("ms.po")) ids.insert(m.id);
  int translated = 0;
  // A std::function, because the lambda has to call itself by name.
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                            const std::string& where) {
    if (node.is_object()) {
      if (auto components = node.find("components"); components != node.end() && components->is_array()) {
        // Collected over the whole component list before anything is checked, since Text may stand
        // before or after TranslatedText.
        std::string text, id;
        bool marked = false;
        for (auto& c : *components) {
          std::string type = c.value("type", "");
          if (type == "Text") text = c.value("text", "");
          if (type == "TranslatedText") marked = true, id = c.value("id", "");
        }
        if (marked) {
          ++translated;
          // An id on the TranslatedText comes first; the Text component's own words serve as the
          // id only when it is empty.
          const std::string& shown = id.empty() ? text : id;
          EXPECT_TRUE(ids.count(shown) && !shown.empty())
              << where << " node \"" << node.value("name", "") << "\": \"" << shown << "\" is not in ms.po";
        }
      }
      // Goes into every value, whatever its key, so nested nodes are found without knowing how the
      // file arranges them.
      for (auto& [key, value] : node.items()) walk(value, where);
    } else if (node.is_array()) {
      for (auto& value : node) walk(value, where);
    }
  };
  for (const char* folder : {"scenes", "templates"})
    for (auto& entry : fs::recursive_directory_iterator(kAssets / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      walk(nlohmann::json::parse(in), entry.path().filename().string());
    }
  // A walk that found no marked nodes would pass without checking anything, so a minimum is
  // required.
  EXPECT_GE(translated, 5);
}

// The locale rule: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set names the
// language; English for "en...", Malay for everything else. A stored choice comes before it.
class LanguageTest : public ::testing::Test {
 protected:
  // The order is shared with the parameters of Set, which pairs values and names by index.
  static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  void SetUp() override {
    // Only variables that are set are stored, and as copies, since setenv may invalidate the
    // pointer from getenv. TearDown unsets any name missing from the map.
    for (const char* v : kVariables)
      if (const char* value = std::getenv(v)) saved_[v] = value;
  }
  void TearDown() override {
    for (const char* v : kVariables) {
      auto it = saved_.find(v);
      if (it == saved_.end())
        unsetenv(v);
      else
        setenv(v, it->second.c_str(), 1);
    }
  }
  // A null pointer removes the variable, while "" sets it to an empty value. The two differ to the
  // system, but both must be passed over when the locale is chosen.
  void Set(const char* language, const char* all, const char* messages, const char* lang) {
    const char* values[] = {language, all, messages, lang};
    for (int i = 0; i < 4; ++i) {
      if (values[i])
        setenv(kVariables[i], values[i], 1);
      else
        unsetenv(kVariables[i]);
    }
  }
  std::map<std::string, std::string> saved_;
};

TEST_F(LanguageTest, TheSystemsLocaleChoosesUntilTheParentDoes) {
  struct Case {
    const char *language, *all, *messages, *lang;
    Language expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, Language::Malay},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", Language::English},
      {nullptr, nullptr, nullptr, "ms_MY.UTF-8", Language::Malay},
      {nullptr, nullptr, nullptr, "C.UTF-8", Language::Malay},
      {nullptr, nullptr, nullptr, "eo.UTF-8", Language::Malay},
      {nullptr, nullptr, "en_GB", "ms_MY.UTF-8", Language::English},
      {nullptr, "ms_MY.UTF-8", "en_GB", "en_US", Language::Malay},
      {"en:ms", "ms_MY.UTF-8", nullptr, "ms_MY", Language::English},
      {"ms:en", nullptr, nullptr, "en_US", Language::Malay},
      {"", "", "", "en", Language::English},
      {"en@quot", nullptr, nullptr, nullptr, Language::English},
  };
  // The cases also pin the edges: "eo" shares only its first letter with "en", and in "en:ms" the
  // first language of the list decides.
  for (auto c : cases) {
    Set(c.language, c.all, c.messages, c.lang);
    EXPECT_EQ(LanguageOfLocale(SystemLocale()), c.expected)
        << (c.language ? c.language : "-") << " " << (c.all ? c.all : "-") << " "
        << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
  }

  // Declared before the world, so the folder is there when settings are first used and is
  // destroyed after the world.
  testsupport::TempDataFolder data{"jejak_locale"};
  platform::World world;
  auto& translations = world.Get<Translations>();
  Set(nullptr, nullptr, nullptr, "en_US.UTF-8");
  EXPECT_EQ(translations.Current(), Language::English) << "nothing stored: the system's";
  // The choice is the opposite of the system's language each time, so the result shows which of
  // the two won.
  translations.Choose(Language::Malay);
  EXPECT_EQ(world.Get<SettingsStore>().GetString(keys::kLanguage), "ms");
  EXPECT_EQ(translations.Current(), Language::Malay) << "the parent's choice first";
  Set(nullptr, nullptr, nullptr, "ms_MY.UTF-8");
  translations.Choose(Language::English);
  EXPECT_EQ(translations.Current(), Language::English);
  // Written to the store directly, past Choose. Current must follow the stored value and not hold
  // on to the English chosen before.
  world.Get<SettingsStore>().SetString(keys::kLanguage, "xx");
  EXPECT_EQ(translations.Current(), Language::Malay) << "an unknown stored code: the system's";
}

}  // namespace
}  // namespace jejak::locale

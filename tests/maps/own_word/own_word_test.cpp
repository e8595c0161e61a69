// The own-word map's rules on a small map built in code: the digits at the ends of a typed word,
// what the board shows and the go button traces, the Jawi keys spelling and correcting a word,
// the Rumi keys typing, and the shelf of words traced before.
#include <gtest/gtest.h>

#include "content/content_paths.h"
#include "content/handoff/word_pass_info.h"
#include "maps/level_buttons/button_level_selection_click.h"
#include "maps/level_nodes/level_unlock.h"
#include "maps/map_registration.h"
#include "maps/own_word/jawi_keyboard.h"
#include "maps/own_word/own_word_shelf.h"
#include "maps/own_word/own_word_speller.h"
#include "maps/own_word/peta_perkataan_sendiri.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/json.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/platform_registration.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "shell/settings/level_keys.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"
#include "support/temp_folder.h"

namespace jejak::testing {
namespace {

using platform::Node;

const OwnWordSpeller& Speller() {
  std::string error;
  EXPECT_TRUE(content::LocateDataFolders(error)) << error;
  const OwnWordSpeller* speller = OwnWordSpeller::Shared();
  EXPECT_TRUE(speller);
  return *speller;
}

TEST(OwnWordSpelling, DigitsGoOnlyAtTheEndsAndOnlyLettersCanBeTraced) {
  const OwnWordSpeller& speller = Speller();
  struct Case {
    const char* typed;
    const char* stripped;
    const char* shown;
    const char* codes;  // "" when it cannot be traced
  } cases[] = {
      {"saya", "saya", "ساي", "sai"},
      {"12saya34", "saya", "ساي", "sai"},  // digits before and after go
      {"007batu", "batu", "باتو", "bato"},
      {"ba2tu", "ba2tu", "با2تو", ""},  // a digit inside stays, and has no letter shape
      {"2024", "", "", ""},             // digits only: nothing
      {"", "", "", ""},
      {" Batu ", "Batu", "باتو", "bato"},  // a phone's trailing space; capitals fold
      {"1 batu 2", "batu", "باتو", "bato"},
      {"nasi lemak", "nasi lemak", "ناسي لمق", "nasi lmq"},  // two words: one row, a gap between them
      {"kupu-kupu", "kupu-kupu", "کوڤو٢", "kopo2"},          // ٢ after the base: shown, not traced
      // The halves apart, a hyphen between them, the one (U+2010) the Jawi font has.
      {"sayur-mayur", "sayur-mayur", "سايور\xE2\x80\x90مايور", "saior-maior"},
      {"kucing", "kucing", "کوچيڠ", "kociN"},
      {"ساي", "ساي", "ساي", "sai"},     // Jawi typed as it is written stands
      {"لاري", "لاري", "لاري", "Lri"},  // lam alif is one letter
      {"sلم", "sلم", "sلم", ""},        // a Rumi "word" without a vowel cannot be spelled
      {"كتاب", "كتاب", "كتاب", ""},     // the Arabic kaf is not the Jawi one (ک)        // a catalogue word,
                                        // spelled as the catalogue does
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(StripOwnWordDigits(c.typed), c.stripped);
    OwnWordSpelling spelling = speller.Spell(StripOwnWordDigits(c.typed));
    EXPECT_EQ(spelling.shown, c.shown);
    EXPECT_EQ(spelling.codes, c.codes);
    EXPECT_EQ(spelling.Traceable(), *c.codes != 0);
    if (spelling.Traceable()) {
      EXPECT_EQ(speller.TextOfCodes(spelling.codes), spelling.shown);
    }
  }
  EXPECT_TRUE(speller.Spell("kucing").catalogueWord);
  EXPECT_FALSE(speller.Spell("batu").catalogueWord);
}

// Words outside the catalogue, each in its standard (DBP) spelling, with the rule that gives it.
TEST(OwnWordSpelling, WordsOutsideTheCatalogueAreShownInTheirStandardSpelling) {
  const OwnWordSpeller& speller = Speller();
  const std::pair<const char*, const char*> words[] = {
      {"batu", "باتو"},      // open syllables: a with alif, u with wau
      {"guru", "ݢورو"},      // g is ga
      {"sekolah", "سکوله"},  // e pepet unwritten, o with wau, final h is ha
      {"pasar", "ڤاسر"},     // p is pa; a in a closed syllable has no alif
      {"cawan", "چاون"},     // c is ca
      {"dapur", "داڤور"},    // u with wau in a closed syllable
      {"nama", "نام"},       // the last open a after an open a loses its alif
      {"budak", "بودق"},     // native final k is qaf
      {"bunyi", "بوڽي"},     // ny is nya
  };
  for (auto [rumi, jawi] : words) {
    SCOPED_TRACE(rumi);
    OwnWordSpelling spelling = speller.Spell(rumi);
    EXPECT_EQ(spelling.shown, jawi);
    EXPECT_TRUE(spelling.Traceable());
    EXPECT_FALSE(spelling.catalogueWord);
  }
}

class OwnWordMapTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"jejak_own_word"};

  void SetUp() override {
    Speller();
    platform::log::SetEcho(false);
    world = std::make_unique<platform::World>();
    world->SetSceneBuilder([this](platform::World& w, const std::string&,
                                  std::vector<std::unique_ptr<Node>>& roots, std::string&) {
      Build(w, roots);
      return true;
    });
  }
  void TearDown() override {
    world.reset();
    platform::log::SetEcho(true);
  }
  // The game closed and opened again on the same data folder.
  void Restart() {
    world.reset();
    SetUp();
  }

  static Node& Child(platform::World& w, Node& parent, std::string name) {
    auto node = w.NewDetachedNode(std::move(name));
    Node& ref = *node;
    parent.AdoptChild(std::move(node));
    return ref;
  }

  void Build(platform::World& w, std::vector<std::unique_ptr<Node>>& roots) {
    auto panel = w.NewDetachedNode("Transition");
    panel->SetActive(false);
    auto board = w.NewDetachedNode("Board Word");
    auto& mesh = board->AddComponent<platform::TextMesh>();
    auto input = w.NewDetachedNode("Input Field");
    auto& text = Child(w, *input, "Text").AddComponent<platform::Text>();
    auto& field = input->AddComponent<platform::InputField>();
    field.textComponent = &text;
    auto shelfNode = w.NewDetachedNode("Shelf");
    auto& shelf = shelfNode->AddComponent<OwnWordShelf>();
    auto levels = w.NewDetachedNode("Levels");
    Node& go = Child(w, *levels, "Go Button");
    for (int c = 0; c < 4; ++c) Child(w, go, "Child " + std::to_string(c));
    go.AddComponent<LevelUnlock>().unlockType = UnlockableType::Free;
    go.AddComponent<ButtonLevelSelectionClick>().levelName = "tracing";
    static platform::ComponentRegistry registry = [] {
      platform::ComponentRegistry r;
      platform::RegisterPlatformComponents(r);
      RegisterMapComponents(r);
      return r;
    }();
    std::string error;
    shelf.goButtonWord = &go;
    shelf.goShelf = levels.get();
    shelf.wordLevelPrefab =
        platform::Template::FromJson(platform::Json::parse(R"({"nodes": [{"name": "Own Word",
        "components": [{"type": "LevelUnlock"}, {"type": "ButtonLevelSelectionClick"}],
        "children": [{"name": "Disc"}, {"name": "Face"}, {"name": "Stars"},
                     {"name": "Word", "components": [{"type": "TextMesh"}]}]}]})"),
                                     "word_level.json", error, registry);
    ASSERT_TRUE(shelf.wordLevelPrefab) << error;
    auto managers = w.NewDetachedNode("Managers");
    auto& c = managers->AddComponent<PetaPerkataanSendiri>();
    c.gopanelTransition = panel.get();
    c.propsEnvironmentId = 2;
    c.goButtonWord = &go;
    c.textMeshWord = &mesh;
    c.textInput = &text;
    auto jawiKeys = w.NewDetachedNode("Jawi Keys");  // the panel of keys, open
    jawiKeysPanel = jawiKeys.get();
    jawiKeys->AddComponent<JawiKeyboard>().controller = &c;
    managers->AddComponent<RumiKeyboard>().inputField = &field;
    for (auto* n : {&panel, &board, &input, &shelfNode, &levels, &managers, &jawiKeys})
      roots.push_back(std::move(*n));
  }

  void Open() {
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("Peta Perkataan Sendiri", &error)) << error;
    world->StepFrames(2);
  }
  void Type(const std::string& text) {
    world->FindComponent<platform::InputField>()->SetText(text);
    world->StepFrames(1);
  }
  PetaPerkataanSendiri& Controller() { return *world->FindComponent<PetaPerkataanSendiri>(); }
  std::string Board() { return world->FindByName("Board Word")->GetComponent<platform::TextMesh>()->text; }
  platform::Color BoardColor() {
    return world->FindByName("Board Word")->GetComponent<platform::TextMesh>()->color;
  }
  std::string Traces() { return Controller().ButtonWord(); }
  SettingsStore& Settings() { return world->Get<SettingsStore>(); }
  JawiKeyboard& JawiKeys() { return *world->FindComponent<JawiKeyboard>(); }
  void ShowJawiKeys(bool open) {
    jawiKeysPanel->SetActive(open);
    world->StepFrames(1);
  }
  std::string Kept(const std::string& rumi) { return Settings().GetString(keys::OwnWordSpellingKey(rumi)); }

  std::unique_ptr<platform::World> world;
  platform::Ref<Node> jawiKeysPanel;
};

TEST_F(OwnWordMapTest, BeforeAnyTypingTheButtonTracesSayaAndTheMapIsRecorded) {
  Open();
  EXPECT_EQ(Traces(), "sai");  // ساي
  EXPECT_EQ(Board(), "");
  EXPECT_EQ(Settings().GetString(keys::kCurrentScene), "Peta Perkataan Sendiri");
  EXPECT_EQ(Settings().GetInt(keys::kPropsEnvironmentId), 2);
  EXPECT_TRUE(world->FindByName("Transition")->ActiveSelf());
}

TEST_F(OwnWordMapTest, TheBoardFollowsTheTypingAndOnlyATraceableWordReachesTheButton) {
  Open();
  Type("12batu34");
  EXPECT_EQ(Board(), "باتو");
  EXPECT_EQ(Traces(), "bato");
  EXPECT_EQ(BoardColor(), Controller().traceableColor);

  Type("ba2tu");  // the digit stays on the board, dimmed; the button keeps the last word
  EXPECT_EQ(Board(), "با2تو");
  EXPECT_EQ(BoardColor(), Controller().untraceableColor);
  EXPECT_EQ(Traces(), "bato");

  Type("kereta api");  // a phrase is traced in one row, a gap between its words
  EXPECT_EQ(Board(), "کريتا اڤي");
  EXPECT_EQ(Traces(), "krita api");
  EXPECT_EQ(BoardColor(), Controller().traceableColor);

  Type("2024");  // digits only: nothing shown, the last word stays
  EXPECT_EQ(Board(), "");
  EXPECT_EQ(Traces(), "krita api");
  EXPECT_EQ(Controller().word, "2024");

  Type("");
  EXPECT_EQ(Traces(), "krita api");
}

TEST_F(OwnWordMapTest, DigitsOnlyBeforeAnyWordKeepSaya) {
  Open();
  Type("123");
  EXPECT_EQ(Board(), "");
  EXPECT_EQ(Traces(), "sai");
}

TEST_F(OwnWordMapTest, TheJawiKeysSpellAWordLetterByLetterAndCorrectATypedOne) {
  Open();
  for (const char* letter : {"ga", "wau", "ro", "wau"}) JawiKeys().TypeLetter(letter);
  EXPECT_EQ(Board(), "ݢورو");
  EXPECT_EQ(Traces(), "goro");
  JawiKeys().DeleteLetter();
  EXPECT_EQ(Board(), "ݢور");
  EXPECT_EQ(Traces(), "gor");
  JawiKeys().TypeLetter("no such letter");
  EXPECT_EQ(Traces(), "gor");
  JawiKeys().maxLetters = 4;
  JawiKeys().TypeLetter("ba");
  JawiKeys().TypeLetter("ba");
  EXPECT_EQ(Traces(), "gorb");
  JawiKeys().maxLetters = 14;
  JawiKeys().DeleteLetter();
  world->StepFrames(3);  // the spelling stays while the typed text does not change
  EXPECT_EQ(Board(), "ݢور");

  // A typed word corrected on the keys: "perang" comes out by the rules with an e pepet (war), a parent
  // who meant the colour (pérang) adds the ya of its e taling (ڤيرڠ).
  Type("perang");
  EXPECT_EQ(Board(), "ڤرڠ");
  for (int i = 0; i < 2; ++i) JawiKeys().DeleteLetter();
  for (const char* letter : {"ya", "ro", "nga"}) JawiKeys().TypeLetter(letter);
  EXPECT_EQ(Board(), "ڤيرڠ");
  EXPECT_EQ(Traces(), "pirN");

  // Typing again takes the word back from the keys.
  Type("mejan");
  EXPECT_EQ(Board(), "مجن");
  EXPECT_EQ(Traces(), "mjn");

  // Each deletion traces what is left; deleting every letter shows nothing and keeps the last one.
  JawiKeys().DeleteLetter();
  EXPECT_EQ(Traces(), "mj");
  for (int i = 0; i < 4; ++i) JawiKeys().DeleteLetter();
  EXPECT_EQ(Board(), "");
  EXPECT_EQ(Traces(), "m");
}

TEST_F(OwnWordMapTest, TheRumiKeysTypeIntoTheInputField) {
  Open();
  auto& keys = *world->FindComponent<RumiKeyboard>();
  for (const char* letter : {"b", "a", "t", "a"}) keys.TypeRumi(letter);
  keys.DeleteRumi();
  keys.TypeRumi("u");
  world->StepFrames(1);
  EXPECT_EQ(world->FindComponent<platform::InputField>()->text, "batu");
  EXPECT_EQ(Board(), "باتو");
  keys.TypeRumi("\xc3\xa9");  // é, one letter of two bytes
  keys.DeleteRumi();
  world->StepFrames(1);
  EXPECT_EQ(world->FindComponent<platform::InputField>()->text, "batu");

  // The é key marks an e taling, which the board writes with ya: pérang (brown), not perang (war).
  for (int i = 0; i < 4; ++i) keys.DeleteRumi();
  for (const char* letter : {"p", "\xc3\xa9", "r", "a", "n", "g"}) keys.TypeRumi(letter);
  world->StepFrames(1);
  EXPECT_EQ(Board(), "ڤيرڠ");
  EXPECT_EQ(Traces(), "pirN");
  keys.TypeRumi("-");
  for (const char* letter : {"p", "\xc3\xa9", "r", "a", "n", "g"}) keys.TypeRumi(letter);
  world->StepFrames(1);
  EXPECT_EQ(Board(), "ڤيرڠ٢");
}

// A parent's spelling on the Jawi keys is kept with the own words once the keys close (a key tap stores
// nothing): the next time the word is typed, after a restart too, the board shows it; spelling it back as
// the rules do forgets it, a text typed over it before the keys close drops it, and the reset removes it.
TEST_F(OwnWordMapTest, AParentsCorrectionIsKeptAcrossARestartUntilTheReset) {
  Open();
  Type("Perang");
  EXPECT_EQ(Board(), "ڤرڠ");
  for (int i = 0; i < 2; ++i) JawiKeys().DeleteLetter();
  for (const char* letter : {"ya", "ro", "nga"}) JawiKeys().TypeLetter(letter);
  world->StepFrames(2);
  EXPECT_EQ(Board(), "ڤيرڠ");
  EXPECT_FALSE(Settings().WrittenThisRun(keys::OwnWordSpellingKey("perang"))) << "a key tap stores nothing";
  ShowJawiKeys(false);
  EXPECT_EQ(Kept("perang"), "pirN");
  Type("batu");
  EXPECT_EQ(Board(), "باتو");

  Restart();
  Open();
  Type("perang");
  EXPECT_EQ(Board(), "ڤيرڠ");
  EXPECT_EQ(Traces(), "pirN");
  Type("perang-perang");  // the base of a reduplicated word takes it too
  EXPECT_EQ(Board(), "ڤيرڠ٢");

  Type("perang");
  JawiKeys().DeleteLetter();  // ڤير
  JawiKeys().DeleteLetter();  // ڤي
  JawiKeys().DeleteLetter();  // ڤ: back to the rules' letters, one by one
  for (const char* letter : {"ro", "nga"}) JawiKeys().TypeLetter(letter);
  EXPECT_EQ(Board(), "ڤرڠ");
  EXPECT_EQ(Kept("perang"), "pirN");
  ShowJawiKeys(false);
  EXPECT_EQ(Kept("perang"), "");

  // Spelled, then the text typed over before the keys close: the letters were not the parent's last word.
  ShowJawiKeys(true);
  Type("sepak");
  for (const char* letter : {"sin", "pa", "qof"}) JawiKeys().TypeLetter(letter);
  Type("sepakbola");
  ShowJawiKeys(false);
  EXPECT_EQ(Kept("sepak"), "");

  // Spelled with the keys open and the map left to trace it: kept.
  ShowJawiKeys(true);
  Type("perang");
  for (int i = 0; i < 2; ++i) JawiKeys().DeleteLetter();
  for (const char* letter : {"ya", "ro", "nga"}) JawiKeys().TypeLetter(letter);
  Restart();
  Open();
  Type("perang");
  EXPECT_EQ(Board(), "ڤيرڠ");

  Settings().DeleteAll();  // the progress reset
  Restart();
  Open();
  Type("perang");
  EXPECT_EQ(Board(), "ڤرڠ");
}

// A catalogue word brings its spoken word and picture to the celebration; any other word brings the
// pencil it was written with and no sound, and clears an earlier level's sound from the carrier so that
// no other word is said at its end.
TEST_F(OwnWordMapTest, ACatalogueWordBringsItsSoundAndPictureAndAnyOtherWordThePencil) {
  platform::SetAssetRoots({content::AssetsRoot(), content::GeneratedRoot()});
  Open();
  auto& button = *world->FindByName("Levels")->Child(0)->GetComponent<ButtonLevelSelectionClick>();
  auto& carrier = world->CreateNode("WordPassInfo").AddComponent<WordPassInfo>();
  ASSERT_EQ(WordPassInfo::Instance(), &carrier);
  Type("kucing");
  EXPECT_EQ(Traces(), "kociN");
  ASSERT_TRUE(button.clipWord);
  EXPECT_EQ(button.clipWord->AssetPath(), "audio/words/kucing.ogg");
  ASSERT_TRUE(button.svgWord);  // (its picture template needs the whole game's components: see the app tests)
  EXPECT_EQ(button.svgWord->AssetPath(), "pictures/words/kucing.svg");

  carrier.clipWord = button.clipWord;
  Type("Batu");
  EXPECT_FALSE(button.clipWord);
  ASSERT_TRUE(button.svgWord);
  EXPECT_EQ(button.svgWord->AssetPath(), "templates/maps/own_word/pictures/pencil.svg");
  EXPECT_FALSE(carrier.clipWord);
}

TEST_F(OwnWordMapTest, TracedWordsStandOnTheShelfAndTheButtonTracesTheNextLevel) {
  Settings().SetString(keys::OwnWordKey(10000), "bato");
  Settings().SetString(keys::LevelCompletedKey(10000), keys::kCompletedMarker);
  Settings().SetInt(keys::LevelTotalStarKey(10000), 3);
  Settings().SetInt(keys::LevelKey(10001), 1);
  Settings().SetString(keys::OwnWordKey(10001), "goro");
  Settings().SetString(keys::LevelCompletedKey(10001), keys::kCompletedMarker);
  Settings().SetInt(keys::LevelKey(10002), 1);
  Open();
  OwnWordShelf& shelf = *world->FindComponent<OwnWordShelf>();
  EXPECT_EQ(shelf.TracedWords(), 2);
  Node& levels = *world->FindByName("Levels");
  ASSERT_EQ(levels.ChildCount(), 3u);
  EXPECT_EQ(levels.Child(0)->Name(), "Own Word 1");
  EXPECT_EQ(levels.Child(0)->Child(3)->GetComponent<platform::TextMesh>()->text, "باتو");
  EXPECT_EQ(levels.Child(1)->Child(3)->GetComponent<platform::TextMesh>()->text, "ݢورو");
  EXPECT_EQ(levels.Child(1)->GetComponent<ButtonLevelSelectionClick>()->word, "goro");
  EXPECT_EQ(levels.Child(1)->GetComponent<LevelUnlock>()->levelId, 10001);
  EXPECT_EQ(levels.Child(0)->GetComponent<LevelUnlock>()->totalStar, 3);
  Node& go = *levels.Child(2);
  EXPECT_EQ(go.GetComponent<LevelUnlock>()->levelId, 10002);
  EXPECT_TRUE(go.GetComponent<LevelUnlock>()->isLatestUnlockLevel);
  EXPECT_FALSE(levels.Child(1)->GetComponent<LevelUnlock>()->isLatestUnlockLevel);

  // A level whose word was lost is not put on the shelf, where a tap would open nothing to trace.
  Settings().SetString(keys::OwnWordKey(10000), "");
  Open();
  ASSERT_EQ(world->FindByName("Levels")->ChildCount(), 2u);
  EXPECT_EQ(world->FindByName("Levels")->Child(0)->Name(), "Own Word 2");

  // The next level's word is kept as it changes, for the shelf to show once it is traced.
  EXPECT_EQ(Settings().GetString(keys::OwnWordKey(10002)), "sai");
  Type("pasar");
  world->StepFrames(1);
  EXPECT_EQ(Settings().GetString(keys::OwnWordKey(10002)), "pasr");
  EXPECT_EQ(Settings().GetString(keys::OwnWordKey(10001)), "goro");
}

TEST_F(OwnWordMapTest, APhraseOnTheShelfShowsItsWordsApart) {
  Settings().SetString(keys::OwnWordKey(10000), "krita api");
  Settings().SetString(keys::LevelCompletedKey(10000), keys::kCompletedMarker);
  Open();
  Node& levels = *world->FindByName("Levels");
  ASSERT_EQ(levels.ChildCount(), 2u);
  const auto& label = *levels.Child(0)->Child(3)->GetComponent<platform::TextMesh>();
  EXPECT_EQ(label.text, "کريتا اڤي");
  EXPECT_LT(label.fontSize, 0.5f)
      << "a phrase is written smaller than the template's text, to stay on its disc";
  EXPECT_EQ(levels.Child(0)->GetComponent<ButtonLevelSelectionClick>()->word, "krita api");
}

}  // namespace
}  // namespace jejak::testing

// The word and letter libraries: derived members, registration, random order, and the generated
// templates against the catalogue they are made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/content_paths.h"
#include "content/libraries/library_registration.h"
#include "content/libraries/library_templates.h"
#include "content/libraries/words_library.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/template.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/platform_registration.h"
#include "support/content_files.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

using L = JawiLibrary::JawiLetter;
using platform::Node;

// Each case gives a word and its letters, then what InitData must derive from them. The word is
// cut at every single space, so two spaces in a row leave an empty part between them and a space
// at either end leaves one there. The answer joins the parts: "ibu  bapa" gives "ibu", "" and
// "bapa", lengths 3, 0 and 4, and "ibubapa".
TEST(WordsInitData, DerivesPartsLengthsAnswerAndLetters) {
  struct Case {
    std::string word;
    std::vector<L> letters;
    std::vector<std::string> parts;
    // One length for each part, empty parts included, so the two lists keep matching indices.
    std::vector<int> lengths;
    std::string answer;
    // The letters' names run together in list order without a separator, and empty when the word
    // has no letters.
    std::string dummy;
  };
  const std::vector<Case> cases = {
      {"saya", {L::sin, L::alif, L::ya}, {"saya"}, {4}, "saya", "sinalifya"},
      {"ular sawa", {L::alif, L::wau, L::lam, L::ro}, {"ular", "sawa"}, {4, 4}, "ularsawa", "alifwaulamro"},
      {"ibu  bapa",
       {L::taMarbutah, L::lamAlif},
       {"ibu", "", "bapa"},
       {3, 0, 4},
       "ibubapa",
       "taMarbutahlamAlif"},
      {" ayam ", {}, {"", "ayam", ""}, {0, 4, 0}, "ayam", ""},
      {"sépak", {}, {"sépak"}, {5}, "sépak", ""},  // characters, not bytes
  };
  for (const Case& c : cases) {
    Words w;
    w.word = c.word;
    w.jawiLetters = c.letters;
    w.InitData();
    EXPECT_EQ(w.sentenceSplit, c.parts) << c.word;
    EXPECT_EQ(w.wordLength, c.lengths) << c.word;
    EXPECT_EQ(w.wordAnswer, c.answer) << c.word;
    // The total is taken from the joined answer, so spaces do not count: "ular sawa" has 8, not 9.
    EXPECT_EQ(w.totalLetter, CharacterCount(c.answer)) << c.word;
    EXPECT_EQ(w.wordAnswerJawi, c.letters) << c.word;
    EXPECT_EQ(w.wordAnswerJawiDummy, c.dummy) << c.word;
    EXPECT_EQ(w.totalLetterJawi, int(c.letters.size())) << c.word;
  }
}

// Libraries are built detached, so their fields are set before they load, as a scene file sets them.
class LibraryTest : public ::testing::Test {
 protected:
  platform::World world;
  void SetUp() override {
    // Both registrations are static and shared by the tests; one left over would turn this test's
    // first library into a later copy, which removes its own node.
    WordsLibrary::instance.Reset();
    JawiLibrary::instance.Reset();
    world.SetBuildList({"one", "two"});
    // The builder succeeds without adding roots, so the scenes start empty and the tests count
    // only nodes they attached themselves.
    world.SetSceneBuilder([](platform::World&, const std::string&, std::vector<std::unique_ptr<Node>>&,
                             std::string&) { return true; });
    ASSERT_TRUE(world.LoadSceneNow("one"));
  }
  // Runs before the fixture's members are destroyed, so the registrations are cleared while the
  // world and its nodes still exist.
  void TearDown() override {
    WordsLibrary::instance.Reset();
    JawiLibrary::instance.Reset();
  }

  // Fills only what a scene file would give; the derived members keep their defaults, which lets a
  // test see whether InitData has run on the entry.
  static Words Entry(std::string word, std::vector<L> letters) {
    Words w;
    w.word = std::move(word);
    w.jawiLetters = std::move(letters);
    return w;
  }
  // The flat list and the collection hold different words, so a test can tell which of them was
  // prepared. The world owns the library after Attach: the returned reference is good only while
  // its node lives, and the node of a later copy goes at the next step.
  WordsLibrary& AddWords(bool flat, bool collections, bool keep = false) {
    auto tree = world.NewDetachedNode(WordsLibrary::kNodeName);
    auto& library = tree->AddComponent<WordsLibrary>();
    library.flagUseWordsLibrary = flat;
    library.flagUseWordsCollectionLibrary = collections;
    library.flagDontDestroy = keep;
    library.setOfWords = {Entry("saya", {L::sin, L::alif, L::ya})};
    library.setOfWordsCollection = {{"Haiwan", {Entry("ayam", {L::alif, L::ya, L::mim})}, {}}};
    world.Attach(std::move(tree));
    return library;
  }
  // Entries keep the order given and may repeat a letter, which the lookup and duplicate tests
  // rely on.
  JawiLibrary& AddLetters(std::vector<std::pair<L, std::string>> entries) {
    auto tree = world.NewDetachedNode("Jawi Library");
    auto& library = tree->AddComponent<JawiLibrary>();
    for (auto& [letter, name] : entries) library.setOfLetters.push_back({name, letter, {}, {}});
    world.Attach(std::move(tree));
    return library;
  }
  int NodesNamed(const std::string& name) {
    int n = 0;
    for (Node* root : world.Roots()) n += root->Name() == name;
    return n;
  }
};

TEST_F(LibraryTest, TheFlagsChooseWhichEntriesArePrepared) {
  struct Case {
    bool flat, collections;
  };
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    // Libraries of earlier rounds stay in the world, so the registration is cleared to make the
    // new one the first again; otherwise it would be a copy due for removal.
    WordsLibrary::instance.Reset();
    WordsLibrary& library = AddWords(c.flat, c.collections);
    EXPECT_EQ(library.setOfWords[0].wordAnswer, c.flat ? "saya" : "");
    EXPECT_EQ(library.setOfWords[0].totalLetterJawi, c.flat ? 3 : 0);
    // The two sides differ exactly when the split is filled for a set flag and empty for a cleared
    // one: with flat true, empty() must be false.
    EXPECT_TRUE(library.setOfWords[0].sentenceSplit.empty() != c.flat);
    EXPECT_EQ(library.setOfWordsCollection[0].setOfWords[0].wordAnswer, c.collections ? "ayam" : "");
    EXPECT_EQ(library.setOfWordsCollection[0].setOfWords[0].wordAnswerJawiDummy,
              c.collections ? "alifyamim" : "");
  }
}

TEST_F(LibraryTest, TheFirstLibraryWinsAndALaterCopyRemovesItsOwnNode) {
  WordsLibrary& words = AddWords(true, true);
  JawiLibrary& letters = AddLetters({{L::ba, "ba"}});
  AddWords(true, true);
  AddLetters({{L::ba, "other"}});
  EXPECT_EQ(WordsLibrary::Instance(), &words);
  EXPECT_EQ(JawiLibrary::Instance(), &letters);
  // The copies' nodes have to be gone by the end of this step, so the nodes are counted only after
  // it.
  world.Step();
  EXPECT_EQ(NodesNamed(WordsLibrary::kNodeName), 1);
  EXPECT_EQ(NodesNamed("Jawi Library"), 1);
  EXPECT_EQ(JawiLibrary::Instance()->Find(L::ba)->word, "ba");
}

TEST_F(LibraryTest, OnlyAKeptWordLibraryOutlivesItsScene) {
  // The round without the flag goes first and its library leaves with its scene; a kept one would
  // still be in the world during a following round.
  for (bool keep : {false, true}) {
    ASSERT_TRUE(world.LoadSceneNow("one"));
    WordsLibrary::instance.Reset();
    AddWords(true, false, keep);
    AddLetters({{L::ba, "ba"}});
    ASSERT_TRUE(world.LoadSceneNow("two"));
    world.Step();
    // Nothing resets the registration between the load and this check, so a library that goes with
    // its scene must have cleared it by itself.
    EXPECT_EQ(WordsLibrary::Instance() != nullptr, keep);
    EXPECT_EQ(JawiLibrary::Instance(), nullptr);
  }
}

TEST_F(LibraryTest, ALookupTakesTheFirstEntryOfALetterAndFindsNothingForAMissingOne) {
  JawiLibrary& letters = AddLetters({{L::alif, "alif"}, {L::ba, "ba pertama"}, {L::ba, "ba kedua"}});
  ASSERT_TRUE(letters.Find(L::ba));
  EXPECT_EQ(letters.Find(L::ba)->word, "ba pertama");
  // A missing letter gives a null pointer, so callers test the result before reading the entry.
  EXPECT_EQ(letters.Find(L::nya), nullptr);
}

TEST(RandomizeCategory, ReturnsTheSameEntriesInANewOrderAndLeavesItsArgument) {
  EXPECT_TRUE(RandomWordsArrayTool::RandomizeCategory(std::vector<const Words*>{}).empty());
  Words only;
  EXPECT_EQ(RandomWordsArrayTool::RandomizeCategory(std::vector<const Words*>{&only}),
            std::vector<const Words*>{&only});

  // The list points into this vector, which must not grow afterwards or the pointers would dangle.
  // The six words are alike, so the comparisons below go by address, not by content.
  std::vector<Words> words(6);
  std::vector<const Words*> list;
  for (Words& w : words) list.push_back(&w);
  const std::vector<const Words*> before = list;
  std::set<std::vector<const Words*>> orders;
  for (int run = 0; run < 50; ++run) {
    auto shuffled = RandomWordsArrayTool::RandomizeCategory(list);
    EXPECT_EQ(list, before);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), before.begin(), before.end()));
    orders.insert(shuffled);
  }
  // If all orders are equally likely, fifty draws give about 48 different ones on average, so
  // chance hardly ever brings the count down to 10, while a shuffle that keeps repeating itself
  // fails.
  EXPECT_GT(orders.size(), 10u);  // 720 orders: fifty draws land on many of them
}

// The game's own libraries, made from the catalogue and the alphabet: every word once, in catalogue
// order, spelt with the catalogue's letters (the standard spelling, which the content tests check
// against its Jawi text); every letter once, named as the alphabet names it.
TEST_F(LibraryTest, TheGeneratedTemplatesHoldTheCatalogueAndTheAlphabet) {
  namespace fs = std::filesystem;
  fs::path generated = content::GeneratedRoot();
  fs::path assets = fs::path(JEJAK_SOURCE_DIR) / "assets";
  auto alphabet = testsupport::LoadedAlphabet(content::AlphabetFile(assets));
  auto catalogue = testsupport::LoadedCatalogue(content::WordCatalogueFile(assets));
  // The clip of the first word stands for all the made media: without it the test is skipped
  // rather than failed. Reading entry 0 needs a catalogue with at least one word.
  if (!fs::exists(generated / content::WordClipPath(*catalogue.AllWords()[0])))
    GTEST_SKIP() << "the media of tools/content/make_content.sh are missing";
  // The templates are written afresh to a temporary folder, so the test checks what the writer
  // makes now and leaves the generated folder as it was.
  testsupport::TempFolder out("jejak_libraries");
  std::string error;
  ASSERT_TRUE(content::WriteLibraryTemplates(alphabet, catalogue, out.path, error)) << error;

  // The components are registered before the templates are loaded and instantiated, since a
  // template's components are looked up in the registry.
  auto& registry = platform::ComponentRegistry::Global();
  platform::RegisterPlatformComponents(registry);
  RegisterLibraryComponents(registry);
  // The asset roots are shared by the whole process, so the earlier ones are kept and put back
  // once both templates are instantiated.
  auto saved = platform::AssetRoots();
  platform::SetAssetRoots({out.path, generated, assets});
  auto wordsTemplate =
      platform::AssetCache::Global().Load<platform::Template>(content::kWordLibraryTemplate, error);
  ASSERT_TRUE(wordsTemplate) << error;
  auto lettersTemplate =
      platform::AssetCache::Global().Load<platform::Template>(content::kJawiLibraryTemplate, error);
  ASSERT_TRUE(lettersTemplate) << error;
  Node& wordsNode = platform::Instantiate(world, *wordsTemplate);
  platform::Instantiate(world, *lettersTemplate);
  platform::SetAssetRoots(saved);

  EXPECT_EQ(wordsNode.Name(), WordsLibrary::kNodeName);
  WordsLibrary* words = WordsLibrary::Instance();
  ASSERT_TRUE(words);
  auto all = catalogue.AllWords();
  // The loop below indexes both lists together, so a difference in size has to end the test here.
  // Comparing equal indices is also what checks the catalogue order.
  ASSERT_EQ(words->setOfWords.size(), all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    const Words& w = words->setOfWords[i];
    EXPECT_EQ(w.word, all[i]->rumi);
    EXPECT_EQ(w.jawiLetters, all[i]->letters) << w.word;
    EXPECT_EQ(w.totalLetterJawi, int(all[i]->letters.size())) << w.word;
    // Only paths are compared, here and for the clips; whether a picture or sound can be decoded
    // is not checked.
    EXPECT_EQ(w.svgJawi.Path(), content::WordJawiPicturePath(*all[i])) << w.word;
    EXPECT_EQ(w.clipWord.Path(), content::WordClipPath(*all[i])) << w.word;
  }
  ASSERT_EQ(words->setOfWordsCollection.size(), catalogue.categories.size());
  for (size_t c = 0; c < catalogue.categories.size(); ++c) {
    EXPECT_EQ(words->setOfWordsCollection[c].word, catalogue.categories[c].name);
    // Collections are compared by name and size alone; the spelling of single words is checked on
    // the flat list above.
    EXPECT_EQ(words->setOfWordsCollection[c].setOfWords.size(), catalogue.categories[c].words.size());
  }
  JawiLibrary* letters = JawiLibrary::Instance();
  ASSERT_TRUE(letters);
  // Together with the lookups below, the exact size leaves no room for a repeated letter, as long
  // as the alphabet itself lists that many different ones.
  ASSERT_EQ(letters->setOfLetters.size(), size_t(JawiLibrary::kLetterCount));
  for (const content::AlphabetLetter& letter : alphabet.letters) {
    // Entries are found by letter, so their order in the library does not matter here, unlike that
    // of the words.
    const JawiLibrary::Letter* entry = letters->Find(letter.letter);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->word, letter.name);
    EXPECT_EQ(entry->clipWord.Path(), content::LetterClipPath(letter.letter));
  }
}

}  // namespace
}  // namespace jejak

// Loading the content data files and listing them on the command line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/content_commands.h"
#include "content/content_paths.h"

namespace jejak::content {
namespace {

namespace fs = std::filesystem;

// Splits without the line ends. A final newline adds no empty last line, so the size equals the
// number of rows printed, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A throw-away assets folder with the given alphabet and catalogue texts.
class ScratchAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    root = fs::temp_directory_path() / ("jejak_content_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever an interrupted run with the same process id may have left, so a test sees
    // only the files it writes.
    fs::remove_all(root);
    fs::create_directories(root / "content");
  }
  void TearDown() override { fs::remove_all(root); }

  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a loader opens it. Binary mode keeps the bytes as given.
    std::ofstream(root / "content" / name, std::ios::binary) << text;
  }
  // The real alphabet with one edit applied to its text.
  std::string RealAlphabet() {
    // Reads from the committed assets, not from the scratch root, and leaves that file untouched.
    std::ifstream in(AlphabetFile(AssetsRoot()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path root;
};

TEST(JawiLetterNames, RoundTripEveryEnumeratorAndRejectOthers) {
  for (int i = 0; i < JawiLibrary::kLetterCount; ++i) {
    auto letter = static_cast<JawiLetter>(i);
    EXPECT_EQ(LetterFromEnumerator(EnumeratorName(letter)), letter) << i;
  }
  EXPECT_EQ(EnumeratorName(JawiLetter::taMarbutah), "taMarbutah");
  EXPECT_EQ(EnumeratorName(JawiLetter::lamAlif), "lamAlif");
  EXPECT_EQ(EnumeratorName(JawiLetter::nya), "nya");
  // Lookup is exact: a different case or an empty string finds no letter.
  EXPECT_FALSE(LetterFromEnumerator("Alif"));
  EXPECT_FALSE(LetterFromEnumerator("lamalif"));
  EXPECT_FALSE(LetterFromEnumerator(""));
}

TEST(Utf8, CodePointsAndMalformedInput) {
  // D9 84 carries the bits 11001 and 000100, which together make 0x644. The cases cover sequences
  // of one, two and four bytes.
  EXPECT_EQ(FormatCodePoints("\xD9\x84\xD8\xA7"), "U+0644 U+0627");
  EXPECT_EQ(FormatCodePoints("a\xDD\xA2"), "U+0061 U+0762");
  EXPECT_EQ(FormatCodePoints("\xF0\x9F\x90\x88"), "U+1F408");
  // In order: a two-byte and a three-byte sequence cut short, a lead byte followed by a plain
  // letter, a byte that UTF-8 never uses, and a continuation byte without a lead.
  for (const char* bad : {"\xD9", "\xE2\x80", "\xD9\x41", "\xFF", "\x80"}) {
    std::u32string decoded;
    std::string error;
    EXPECT_FALSE(DecodeUtf8(bad, decoded, error)) << bad;
    EXPECT_NE(error.find("malformed UTF-8"), std::string::npos) << bad;
  }
}

TEST(ListCommands, LettersInEnumerationOrderWithCodePointsAndNames) {
  std::ostringstream out;
  // Starts at a value that success does not give, so the 0 below must have been written by the
  // command.
  int exitCode = -1;
  ASSERT_TRUE(HandleCommand("--list-letters", out, exitCode));
  EXPECT_EQ(exitCode, 0);
  auto lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 38u);
  // Columns are enumerator, code points and display name. Row 33 shows that the first and last can
  // differ: lamAlif against "lam alif".
  EXPECT_EQ(lines[0], "alif\tU+0627\talif");
  EXPECT_EQ(lines[6], "ca\tU+0686\tca");
  EXPECT_EQ(lines[25], "kaf\tU+06A9\tkaf");
  EXPECT_EQ(lines[33], "lamAlif\tU+0644 U+0627\tlam alif");
  EXPECT_EQ(lines[37], "nya\tU+06BD\tnya");
}

TEST(ListCommands, WordsWithJawiAndLetterNames) {
  std::ostringstream out;
  int exitCode = -1;
  ASSERT_TRUE(HandleCommand("--list-words", out, exitCode));
  EXPECT_EQ(exitCode, 0);
  auto lines = Lines(out.str());
  EXPECT_GE(lines.size(), 60u);
  EXPECT_EQ(lines[0], "ayam\t\xD8\xA7\xD9\x8A\xD9\x85\talif ya mim");
  for (const std::string& line : lines) {
    // Two tabs mean exactly three columns, so no field may contain a tab of its own.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
  }
}

TEST(ListCommands, OtherFlagsAreNotHandled) {
  std::ostringstream out;
  // An arbitrary mark: an unhandled flag has to leave both the exit code and the output untouched.
  int exitCode = 7;
  EXPECT_FALSE(HandleCommand("--headless", out, exitCode));
  // The beginning of a known flag is not enough; the whole text must match.
  EXPECT_FALSE(HandleCommand("--list", out, exitCode));
  EXPECT_EQ(exitCode, 7);
  EXPECT_TRUE(out.str().empty());
}

TEST_F(ScratchAssets, ListingBrokenDataFailsWithExitCodeOne) {
  Write("alphabet.json", "{\"letters\": [");
  std::ostringstream out;
  int exitCode = 0;
  ::testing::internal::CaptureStderr();
  // True means that the flag was recognised, not that the listing worked. Failure shows in the
  // exit code and in a message on stderr that names the file.
  EXPECT_TRUE(HandleCommand("--list-letters", out, exitCode, root));
  std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(exitCode, 1);
  EXPECT_NE(error.find("alphabet.json"), std::string::npos) << error;
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(HandleCommand("--list-words", out, exitCode, root));  // no words.json at all
  error = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(exitCode, 1);
  EXPECT_NE(error.find("words.json"), std::string::npos) << error;
}

TEST_F(ScratchAssets, AlphabetErrorsNameTheLetter) {
  struct Case {
    std::string from, to, expected;
  };
  // Each edit breaks one thing in otherwise valid data. The second removes its trailing comma too,
  // so the text stays valid JSON and the loader fails on the missing name, not on syntax.
  const Case cases[] = {
      {"\"letter\": \"ba\"", "\"letter\": \"ta\"", "letter 1"},   // out of order
      {"\"name\": \"ba\",", "", "(ba): needs a text \"name\""},   // missing member
      {"\"joins\": \"right\"", "\"joins\": \"left\"", "(alif)"},  // unknown joining
  };
  for (const Case& c : cases) {
    std::string text = RealAlphabet();
    // Only the first match is changed. For "joins" that is the entry of alif, which is why the
    // message must name alif.
    auto at = text.find(c.from);
    // If the data file were laid out differently the edit would not apply; this stops the test
    // instead of loading an unchanged alphabet.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    Write("alphabet.json", text);
    Alphabet alphabet;
    std::string error;
    EXPECT_FALSE(LoadAlphabet(AlphabetFile(root), alphabet, error)) << "no error for " << c.to;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  // Well-formed JSON is not enough: a list without letters is refused as well.
  Write("alphabet.json", "{\"letters\": []}");
  Alphabet alphabet;
  std::string error;
  EXPECT_FALSE(LoadAlphabet(AlphabetFile(root), alphabet, error));
}

TEST_F(ScratchAssets, CatalogueErrorsNameTheWord) {
  Write("words.json", R"({"categories": [{"name": "Haiwan", "jawi": "x", "words": [
      {"rumi": "ayam", "syllables": ["a", "yam"], "jawi": "x", "letters": ["alif", "yaa", "mim"], "picture": "1f414"}]}]})");
  WordCatalogue catalogue;
  std::string what;
  EXPECT_FALSE(LoadWordCatalogue(WordCatalogueFile(root), catalogue, what)) << "unknown letter accepted";
  // The message has to quote both the word and the unknown letter name, "yaa" where the enumerator
  // is "ya", so the entry can be found in the file.
  EXPECT_NE(what.find("\"ayam\""), std::string::npos) << what;
  EXPECT_NE(what.find("\"yaa\""), std::string::npos) << what;
  // An entry with nothing but its Rumi spelling must be refused, not filled with empty values.
  Write("words.json", R"({"categories": [{"name": "Haiwan", "jawi": "x", "words": [{"rumi": "ayam"}]}]})");
  EXPECT_FALSE(LoadWordCatalogue(WordCatalogueFile(root), catalogue, what));
}

TEST(MediaPaths, FollowTheGeneratedLayout) {
  // Only rumi and name are set, so the paths must follow from these alone. Spaces become
  // underscores and "Haiwan" becomes lower case, while letter files keep the enumerator's
  // capitals, as in lamAlif.
  CatalogueWord word;
  word.rumi = "kapal terbang";
  WordCategory category;
  category.name = "Haiwan";
  EXPECT_EQ(LetterClipPath(JawiLetter::lamAlif), "audio/letters/lamAlif.ogg");
  EXPECT_EQ(WordClipPath(word), "audio/words/kapal_terbang.ogg");
  EXPECT_EQ(LetterPicturePath(JawiLetter::nga), "pictures/letters/nga.svg");
  EXPECT_EQ(LetterFormPicturePath(JawiLetter::ba, "medial"), "pictures/letters/forms/ba_medial.svg");
  EXPECT_EQ(WordPicturePath(word), "pictures/words/kapal_terbang.svg");
  EXPECT_EQ(WordJawiPicturePath(word), "pictures/jawi/words/kapal_terbang.svg");
  EXPECT_EQ(CategoryJawiPicturePath(category), "pictures/jawi/categories/haiwan.svg");
}

}  // namespace
}  // namespace jejak::content

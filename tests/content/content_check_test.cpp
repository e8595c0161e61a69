// The content check: the committed data agree with themselves, and every letter and word has its clip and
// pictures in the generated media (tools/content/make_content.sh), which decode, sound and render.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/content_paths.h"
#include "platform/audio/loudness.h"
#include "support/content_files.h"

namespace jejak::content {
namespace {

namespace fs = std::filesystem;

// U+200D, the zero width joiner, which takes three bytes in UTF-8. It makes a neighbouring letter
// take its joined shape without drawing anything itself.
const char kZwj[] = "\xE2\x80\x8D";

// Removes every joiner, three bytes at a time, searching again from the start after each removal.
// Text without joiners comes back unchanged.
std::string StripJoiners(std::string text) {
  for (auto at = text.find(kZwj); at != std::string::npos; at = text.find(kZwj)) text.erase(at, 3);
  return text;
}

// Enumerator names separated by single spaces, used to make a failure message readable; an empty
// list gives an empty string.
std::string LetterNames(const std::vector<JawiLetter>& letters) {
  std::string out;
  for (JawiLetter letter : letters) {
    if (!out.empty()) out += ' ';
    out += EnumeratorName(letter);
  }
  return out;
}

// Loads the committed data once per suite instead of once per test, so tests share the two objects
// and must not change them. A derived suite uses the same static pointers: its own set-up fills
// them anew after the previous suite has deleted its objects.
class ContentData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    alphabet = new Alphabet(testsupport::LoadedAlphabet(AlphabetFile(AssetsRoot())));
    catalogue = new WordCatalogue(testsupport::LoadedCatalogue(WordCatalogueFile(AssetsRoot())));
  }
  static void TearDownTestSuite() {
    delete alphabet;
    delete catalogue;
  }
  static inline Alphabet* alphabet = nullptr;
  static inline WordCatalogue* catalogue = nullptr;
};

TEST_F(ContentData, TheJawiLettersUseTheirMalaysianCharacters) {
  // Characters are compared as code points because several of these letters look alike in print.
  // lamAlif is the one entry here made of two characters.
  const std::map<JawiLetter, std::string> expected{
      {JawiLetter::ca, "U+0686"},     {JawiLetter::nga, "U+06A0"},
      {JawiLetter::pa, "U+06A4"},     {JawiLetter::ga, "U+0762"},
      {JawiLetter::va, "U+06CF"},     {JawiLetter::nya, "U+06BD"},
      {JawiLetter::kaf, "U+06A9"},    {JawiLetter::lamAlif, "U+0644 U+0627"},
      {JawiLetter::ye, "U+0649"},     {JawiLetter::ya, "U+064A"},
      {JawiLetter::hamzah, "U+0621"}, {JawiLetter::taMarbutah, "U+0629"}};
  for (const auto& [letter, codePoints] : expected) {
    EXPECT_EQ(FormatCodePoints((*alphabet)[letter].text), codePoints) << EnumeratorName(letter);
  }
}

TEST_F(ContentData, LetterNamesAreUniqueAndFormsWriteTheLetter) {
  std::map<std::string, std::string> owner;
  for (const AlphabetLetter& letter : alphabet->letters) {
    std::string enumerator(EnumeratorName(letter.letter));
    // emplace leaves an existing entry alone, so on a repeated name the iterator points to the
    // letter that had it first and the message can name both.
    auto [it, added] = owner.emplace(letter.name, enumerator);
    EXPECT_TRUE(added) << "letters " << it->second << " and " << enumerator << " share the name \""
                       << letter.name << "\"";
    // Only ye ends words and nothing else: it alone lacks the initial and medial forms.
    EXPECT_EQ(letter.forms.EndsWordsOnly(), letter.letter == JawiLetter::ye) << enumerator;
    for (const std::string* form :
         {&letter.forms.isolated, &letter.forms.initial, &letter.forms.medial, &letter.forms.final}) {
      // Empty forms are accepted only for a letter that ends words; for any other letter an empty
      // form reaches the comparison below and fails.
      if (form->empty() && letter.forms.EndsWordsOnly()) continue;
      // Joiners only select a shape, so what remains without them must be exactly the letter's own
      // characters.
      EXPECT_EQ(StripJoiners(*form), letter.text) << enumerator << ": a position form writes another letter";
    }
    EXPECT_EQ(letter.forms.isolated, letter.text) << enumerator;
    // A letter that cannot join the next one has no joined initial form.
    if (letter.joins != Joining::both) {
      // Compared without stripping, so even a stray joiner in the initial form of such a letter is
      // an error.
      EXPECT_EQ(letter.forms.initial, letter.text) << enumerator;
    }
  }
}

TEST_F(ContentData, EverySpellingIsTheConcatenationOfItsLetters) {
  for (const CatalogueWord* word : catalogue->AllWords()) {
    std::string written;
    // For "ayam" the letters alif, ya, mim write U+0627 U+064A U+0645, and the stored Jawi must
    // match that byte for byte.
    for (JawiLetter letter : word->letters) written += (*alphabet)[letter].text;
    EXPECT_EQ(word->jawi, written) << "\"" << word->rumi << "\": Jawi " << FormatCodePoints(word->jawi)
                                   << " but its letters (" << LetterNames(word->letters) << ") write "
                                   << FormatCodePoints(written);
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for a word
    // without letters.
    for (std::size_t i = 0; i + 1 < word->letters.size(); ++i) {
      EXPECT_FALSE(word->letters[i] == JawiLetter::lam && word->letters[i + 1] == JawiLetter::alif)
          << "\"" << word->rumi << "\": lam then alif is written as the letter lamAlif";
    }
    // The last letter is left out on purpose: that is the one place where a letter that only ends
    // words may stand.
    for (std::size_t i = 0; i + 1 < word->letters.size(); ++i) {
      EXPECT_FALSE((*alphabet)[word->letters[i]].forms.EndsWordsOnly())
          << "\"" << word->rumi << "\": " << EnumeratorName(word->letters[i]) << " only ends a word";
    }
    // "a" and "yam" must give "ayam". Nothing is put between syllables, so a space in the Rumi
    // spelling has to be part of one of them.
    std::string joined;
    for (const std::string& syllable : word->syllables) joined += syllable;
    EXPECT_EQ(joined, word->rumi) << "\"" << word->rumi << "\": the syllables do not spell the word";
  }
}

// Words whose spelling was once wrong, with the rule that decides them (DBP Jawi spelling).
TEST_F(ContentData, SpellingsFollowTheStandardRules) {
  const std::map<std::string, std::string> words{
      {"nanas", "نانس"},        // a in a closed final syllable takes no alif
      {"nasi", "ناسي"},         // a in an open first syllable keeps its alif
      {"rumah", "رومه"},        // closed final syllable: no alif
      {"aiskrim", "اءيسکريم"},  // ai at the start of a word: alif, hamzah, ya
      // Arabic loans keep their Arabic letters (ta marbutah, tsa, hah, kho, dzal, syin, sod, dhod, tho,
      // dzho, ain, ghain), with the Jawi kaf and a vowel of the Malay form written where it is said
      {"kaabah", "کعبة"},
      {"hadis", "حديث"},
      {"hadir", "حاضير"},
      {"tarikh", "تاريخ"},
      {"azan", "اذان"},
      {"isyak", "عشاء"},
      {"subuh", "صبح"},
      {"ramadan", "رمضان"},
      {"sultan", "سلطان"},
      {"zohor", "ظهر"},
      {"maghrib", "مغرب"},
      {"huda", "هدى"},  // a final alif maqsurah is written with ye
  };
  const std::map<std::string, std::string> titles{{"Rumah", "رومه"}, {"Kenderaan", "کندراءن"}};
  std::size_t seen = 0;
  for (const WordCategory& category : catalogue->categories) {
    if (auto it = titles.find(category.name); it != titles.end()) {
      EXPECT_EQ(category.jawi, it->second) << category.name;
      ++seen;
    }
    for (const CatalogueWord& word : category.words)
      if (auto it = words.find(word.rumi); it != words.end()) {
        EXPECT_EQ(word.jawi, it->second) << word.rumi;
        ++seen;
      }
  }
  EXPECT_EQ(seen, words.size() + titles.size());
}

TEST_F(ContentData, CategoriesAreFullAndWordsAreUnique) {
  ASSERT_FALSE(catalogue->categories.empty());
  std::set<std::string> categoryNames, stems;
  for (const WordCategory& category : catalogue->categories) {
    EXPECT_FALSE(category.words.empty()) << "category \"" << category.name << "\" is empty";
    // insert reports false in second when the name is already in the set, which exposes the
    // duplicate.
    EXPECT_TRUE(categoryNames.insert(category.name).second) << "two categories \"" << category.name << "\"";
    EXPECT_FALSE(category.jawi.empty()) << "category \"" << category.name << "\" has no Jawi title";
    // Titles are written with the alphabet's own characters (no alif with hamzah above, U+0623).
    for (char32_t c : testsupport::Decoded(category.jawi)) {
      // Searches the decoded text of each letter, so both characters of lamAlif count as known. A
      // space or mark that no letter contains is reported too.
      bool known =
          std::any_of(alphabet->letters.begin(), alphabet->letters.end(), [&](const AlphabetLetter& l) {
            return testsupport::Decoded(l.text).find(c) != std::u32string::npos;
          });
      EXPECT_TRUE(known) << "category \"" << category.name << "\": U+" << std::hex << std::uppercase
                         << uint32_t(c) << " is not a letter of the alphabet";
    }
  }
  std::size_t shortWords = 0;
  for (const CatalogueWord* word : catalogue->AllWords()) {
    // Uniqueness is tested on the file stem, not the spelling, because the stem names the media
    // files: two words with one stem would share a clip and pictures.
    EXPECT_TRUE(stems.insert(FileStem(*word)).second) << "\"" << word->rumi << "\" is in the catalogue twice";
    EXPECT_FALSE(word->letters.empty()) << "\"" << word->rumi << "\" has no letters";
    // Counts catalogue letters, not characters, so lamAlif is one letter. "ayam", with alif, ya
    // and mim, is short by this measure.
    if (word->letters.size() <= 3) ++shortWords;
  }
  EXPECT_GE(stems.size(), 60u) << "the catalogue is too small";
  EXPECT_GE(shortWords, 20u) << "too few words of two or three letters for the first levels";
}

// Every letter is read in a word on the reading maps, so every letter is in some word.
TEST_F(ContentData, EveryLetterIsInSomeWord) {
  std::set<JawiLetter> held;
  for (const CatalogueWord* word : catalogue->AllWords())
    held.insert(word->letters.begin(), word->letters.end());
  for (const AlphabetLetter& letter : alphabet->letters)
    EXPECT_TRUE(held.count(letter.letter)) << EnumeratorName(letter.letter) << " is in no word";
}

// ---- generated media ------------------------------------------------------------------------------------

struct Clip {
  double seconds = 0;
  double peak = 0;         // of full scale
  double lufs = 0;         // loudness of one channel: the clip as its file has it
  double seamJump = 0;     // between the last and the first frame, of full scale
  double typicalJump = 0;  // mean step between neighbouring frames near the ends
};

class GeneratedMedia : public ContentData {
 protected:
  static void SetUpTestSuite() {
    ContentData::SetUpTestSuite();
    // The final 0 keeps a driver already chosen in the environment. Both variables must be set
    // before SDL_Init, which reads them; the dummy drivers let the suite run on a machine without
    // sound or display.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_NE(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, 0) << Mix_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    // The device may open with other values than those requested, so the real ones are recorded.
    // Decode needs them to turn byte counts into seconds.
    Mix_QuerySpec(&frequency, &format, &channels);
    // Decode reads the buffer as signed 16-bit samples; in any other format its peaks and jumps
    // would be meaningless.
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_NE(IMG_Init(0), -1);
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  }
  static void TearDownTestSuite() {
    // Closes in the reverse order of opening: the libraries built on SDL go before SDL itself.
    TTF_Quit();
    IMG_Quit();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
    ContentData::TearDownTestSuite();
  }

  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so missing media give one
    // clear message per test instead of one for every file.
    if (!fs::exists(GeneratedRoot() / ".stamp")) {
      FAIL() << GeneratedRoot().string() << " has no generated media: run tools/content/make_content.sh";
    }
  }

  static std::string Media(const std::string& relative) { return (GeneratedRoot() / relative).string(); }

  // Decodes a clip the way the game plays it; nullopt-like failure is reported by the caller.
  static bool Decode(const std::string& relative, Clip& clip, std::string& error) {
    std::string path = Media(relative);
    if (!fs::exists(path)) {
      error = "is missing";
      return false;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      error = std::string("does not decode: ") + Mix_GetError();
      return false;
    }
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    std::size_t count = chunk->alen / sizeof(Sint16);
    std::size_t frames = count / static_cast<std::size_t>(channels);
    clip.seconds = static_cast<double>(frames) / frequency;
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    clip.peak = peak / 32768.0;
    std::vector<int16_t> first(frames);
    for (std::size_t f = 0; f < frames; ++f) first[f] = samples[f * static_cast<std::size_t>(channels)];
    clip.lufs = platform::loudness::Integrated(first.data(), frames, 1, frequency);
    if (frames > 400) {
      std::size_t last = (frames - 1) * channels;
      clip.seamJump = std::abs(samples[last] - samples[0]) / 32768.0;
      double sum = 0;
      for (std::size_t f = 1; f < 200; ++f) {
        sum += std::abs(samples[f * channels] - samples[(f - 1) * channels]);
        sum += std::abs(samples[(frames - f) * channels] - samples[(frames - f - 1) * channels]);
      }
      clip.typicalJump = sum / 398 / 32768.0;
    }
    Mix_FreeChunk(chunk);
    return true;
  }

  // Every spoken clip at one loudness, the effects below it and the music well below (tools/content).
  // (Of the mono file: on the stereo output each sounds 3 LU louder.)
  static constexpr double kSpeechLufs = -19, kEffectLufs = -23, kMusicLufs = -28;

  // A short clip of speech or an effect: present, at its loudness without clipping, at most 3 s.
  static void ExpectShortClip(const std::string& relative, const std::string& owner,
                              double lufs = kSpeechLufs) {
    Clip clip;
    std::string error;
    if (!Decode(relative, clip, error)) {
      ADD_FAILURE() << owner << ": clip " << relative << " " << error;
      return;
    }
    // Silence, not quietness (the loudness is checked below): a short high effect brought to its
    // loudness peaks near a tenth of full scale, on either side of it from one content build to the next.
    EXPECT_GT(clip.peak, 0.03) << owner << ": clip " << relative << " is silent";
    EXPECT_NEAR(clip.lufs, lufs, 1.0) << owner << ": clip " << relative << " is not at its loudness";
    EXPECT_LT(clip.peak, 0.995) << owner << ": clip " << relative << " clips";
    EXPECT_GT(clip.seconds, 0.02) << owner << ": clip " << relative << " is empty";
    EXPECT_LE(clip.seconds, 3.0) << owner << ": clip " << relative << " lasts " << clip.seconds << " s";
  }

  static void ExpectPictureRenders(const std::string& relative, const std::string& owner) {
    std::string path = Media(relative);
    if (!fs::exists(path)) {
      ADD_FAILURE() << owner << ": picture " << relative << " is missing";
      return;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
      ADD_FAILURE() << owner << ": picture " << relative << " does not load: " << IMG_GetError();
      return;
    }
    // RGBA32 places the bytes as red, green, blue, alpha on any machine, so the alpha value is
    // always the fourth byte of a pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Released before the assertion, which returns from the function when the conversion has
    // failed.
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr) << SDL_GetError();
    std::size_t opaque = 0, total = static_cast<std::size_t>(rgba->w) * rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
      // Rows are found through pitch, as a surface may pad its rows beyond four bytes per pixel.
      const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) opaque += row[4 * x + 3] > 128;
    }
    EXPECT_GT(total, 0u) << owner << ": picture " << relative << " is empty";
    // More than 2 percent of the pixels must be mostly opaque. A picture of 100 x 100 needs at
    // least 201 of them, since 200 * 50 only equals the total.
    EXPECT_GT(opaque * 50, total) << owner << ": picture " << relative << " draws almost nothing (" << opaque
                                  << " of " << total << " pixels)";
    SDL_FreeSurface(rgba);
  }

  static inline int frequency = 0;
  static inline Uint16 format = 0;
  static inline int channels = 0;
};

TEST_F(GeneratedMedia, EveryLetterHasItsClipAndPictures) {
  for (const AlphabetLetter& letter : alphabet->letters) {
    std::string owner = "letter " + std::string(EnumeratorName(letter.letter));
    ExpectShortClip(LetterClipPath(letter.letter), owner);
    ExpectShortClip(LetterInstructionClipPath(letter.letter), owner);
    ExpectPictureRenders(LetterPicturePath(letter.letter), owner);
    for (const char* form : {"isolated", "initial", "medial", "final"}) {
      // form is a plain character pointer, so it is compared with std::string values; == between
      // two pointers would compare addresses. For ye this leaves the isolated and final pictures.
      bool hasForm =
          !letter.forms.EndsWordsOnly() || form == std::string("isolated") || form == std::string("final");
      if (hasForm) ExpectPictureRenders(LetterFormPicturePath(letter.letter, form), owner);
    }
  }
}

TEST_F(GeneratedMedia, EveryWordHasItsClipAndPictures) {
  for (const WordCategory& category : catalogue->categories) {
    // The title picture is checked once per category, outside the word loop.
    ExpectPictureRenders(CategoryJawiPicturePath(category), "category \"" + category.name + "\"");
    for (const CatalogueWord& word : category.words) {
      std::string owner = "word \"" + word.rumi + "\"";
      ExpectShortClip(WordClipPath(word), owner);
      ExpectPictureRenders(WordPicturePath(word), owner);
      ExpectPictureRenders(WordJawiPicturePath(word), owner);
    }
  }
}

TEST_F(GeneratedMedia, PraisePromptsAndEffectsAreShortAudibleClips) {
  for (const char* clip : kPraiseClips) ExpectShortClip(clip, "praise");
  ExpectShortClip(kAllPraiseClip, "all praise");
  ExpectShortClip(kTryAgainClip, "try again");
  ExpectShortClip(kWelcomeClip, "welcome");
  for (const char* clip : kEffectClips) ExpectShortClip(clip, "effect", kEffectLufs);
  for (const char* consonant : {"b", "t", "c", "d", "k", "l", "m", "n", "p", "r", "s", "j"})
    for (const char* vowel : {"a", "i", "u"})
      ExpectShortClip(std::string("audio/syllables/") + consonant + vowel + ".ogg", "syllable");
}

TEST_F(GeneratedMedia, PraiseAndEffectPicturesRender) {
  for (const char* picture : kPraisePictures) ExpectPictureRenders(picture, "praise pop-up");
  for (const char* picture : kEffectPictures) ExpectPictureRenders(picture, "particle effect");
}

TEST_F(GeneratedMedia, MusicLoopsJoinWithoutAClick) {
  for (const char* relative : {kCalmMusic, kPlayMusic}) {
    Clip clip;
    std::string error;
    ASSERT_TRUE(Decode(relative, clip, error)) << relative << " " << error;
    EXPECT_GT(clip.seconds, 4.0) << relative;
    EXPECT_NEAR(clip.lufs, kMusicLufs, 1.0) << relative << " is not at its loudness";
    // At the join the wave steps no further than it does anywhere near the ends.
    EXPECT_LE(clip.seamJump, 4 * clip.typicalJump + 0.002)
        << relative << ": the loop jumps by " << clip.seamJump << " of full scale where it starts again";
  }
}

TEST_F(GeneratedMedia, FontsCoverTheirScripts) {
  for (const char* relative : {kJawiFont, kJawiBoldFont}) {
    TTF_Font* font = TTF_OpenFont(Media(relative).c_str(), 32);
    ASSERT_NE(font, nullptr) << relative << ": " << TTF_GetError();
    for (const AlphabetLetter& letter : alphabet->letters) {
      // Goes through every code point, so both parts of lamAlif need a glyph. Only the plain
      // characters are looked up, not their joined shapes.
      for (char32_t cp : testsupport::Decoded(letter.text)) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
            << relative << " cannot draw " << EnumeratorName(letter.letter);
      }
    }
    TTF_CloseFont(font);
  }
  for (const char* relative : {kRumiFont, kRumiBoldFont}) {
    TTF_Font* font = TTF_OpenFont(Media(relative).c_str(), 32);
    ASSERT_NE(font, nullptr) << relative << ": " << TTF_GetError();
    for (const CatalogueWord* word : catalogue->AllWords()) {
      // Takes one byte as one character, which holds as long as the Rumi spellings are plain
      // ASCII. A space in a word needs a glyph as well.
      for (char c : word->rumi)
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << relative << " cannot draw " << c;
    }
    TTF_CloseFont(font);
  }
}

}  // namespace
}  // namespace jejak::content

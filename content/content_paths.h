#pragma once
// Where the content lives. Committed data (alphabet, word catalogue) is under the assets root; the media
// made from it by tools/content/make_content.sh are under the generated root, in the layout below.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "content/jawi_alphabet.h"
#include "content/word_catalogue.h"

namespace jejak::content {

/// The two folders of the game's read-only data.
struct DataFolders {
  std::filesystem::path assets;     ///< committed data (the repository's assets/)
  std::filesystem::path generated;  ///< media made by tools/content/ and tools/letters/
};

/// Where an installed copy keeps its data, relative to the folder of the executable; cmake/install.cmake
/// installs there.
inline constexpr const char* kInstalledDataFolder = "../share/jejak-jawi";

/// Finds the data from the folder of the executable, `programFolder`, and nothing else, so a moved or
/// unpacked copy still finds its own:
///  1. an installed copy: <programFolder>/../share/jejak-jawi/assets and .../generated;
///  2. a development build inside a checkout: the nearest folder above `programFolder` that holds
///     assets/content/alphabet.json gives <checkout>/assets and <checkout>/.cache/content.
/// False, naming the places looked at in `error`, when neither is there.
[[nodiscard]] bool FindDataFolders(const std::filesystem::path& programFolder, DataFolders& found,
                                   std::string& error);

/// FindDataFolders for this process's executable, looked up once; the app calls it before anything loads.
[[nodiscard]] bool LocateDataFolders(std::string& error);
/// The folders LocateDataFolders found; empty paths when it found none.
std::filesystem::path AssetsRoot();
std::filesystem::path GeneratedRoot();

std::filesystem::path AlphabetFile(const std::filesystem::path& assetsRoot);
std::filesystem::path WordCatalogueFile(const std::filesystem::path& assetsRoot);
std::filesystem::path SpellingTablesFile(const std::filesystem::path& assetsRoot);

// Paths relative to the generated root.
std::string LetterClipPath(JawiLetter letter);             ///< audio/letters/<enumerator>.ogg
std::string LetterInstructionClipPath(JawiLetter letter);  ///< audio/instructions/<enumerator>.ogg
std::string WordClipPath(const CatalogueWord& word);       ///< audio/words/<stem>.ogg
std::string LetterPicturePath(JawiLetter letter);          ///< pictures/letters/<enumerator>.svg
std::string LetterFormPicturePath(JawiLetter letter,
                                  std::string_view form);           ///< .../forms/<enumerator>_<form>.svg
std::string WordPicturePath(const CatalogueWord& word);             ///< pictures/words/<stem>.svg (twemoji)
std::string WordJawiPicturePath(const CatalogueWord& word);         ///< pictures/jawi/words/<stem>.svg
std::string CategoryJawiPicturePath(const WordCategory& category);  ///< pictures/jawi/categories/<stem>.svg

// The spoken phrases, effects and music made beside the letters and words.
inline constexpr std::array<const char*, 4> kPraiseClips{"audio/praise/bagus.ogg", "audio/praise/pandai.ogg",
                                                         "audio/praise/hebat.ogg", "audio/praise/syabas.ogg"};
/// Every praise at once, for the end of a word.
inline constexpr const char* kAllPraiseClip = "audio/praise/semua.ogg";
inline constexpr const char* kTryAgainClip = "audio/prompts/cuba_lagi.ogg";
inline constexpr const char* kWelcomeClip = "audio/prompts/selamat_datang.ogg";
inline constexpr std::array<const char*, 11> kEffectClips{
    "audio/sfx/click.ogg",  "audio/sfx/correct.ogg",          "audio/sfx/wrong.ogg",   "audio/sfx/star.ogg",
    "audio/sfx/locked.ogg", "audio/sfx/letter_completed.ogg", "audio/sfx/pop.ogg",     "audio/sfx/whoosh.ogg",
    "audio/sfx/jingle.ogg", "audio/sfx/sparkle.ogg",          "audio/sfx/confetti.ogg"};
/// The praise pop-ups' pictures, one per praise clip in the same order, and the particle sprites.
inline constexpr std::array<const char*, 4> kPraisePictures{
    "pictures/praise/bagus.svg", "pictures/praise/pandai.svg", "pictures/praise/hebat.svg",
    "pictures/praise/syabas.svg"};
inline constexpr std::array<const char*, 3> kEffectPictures{
    "pictures/effects/confetti.svg", "pictures/effects/sparkle.svg", "pictures/effects/star.svg"};
inline constexpr const char* kCalmMusic = "audio/music/calm.ogg";  ///< home screen and maps
inline constexpr const char* kPlayMusic = "audio/music/play.ogg";  ///< the games
inline constexpr const char* kJawiFont = "fonts/NotoNaskhArabic-Regular.ttf";
inline constexpr const char* kJawiBoldFont = "fonts/NotoNaskhArabic-Bold.ttf";
inline constexpr const char* kRumiFont = "fonts/ComicNeue-Regular.otf";
inline constexpr const char* kRumiBoldFont = "fonts/ComicNeue-Bold.otf";

}  // namespace jejak::content

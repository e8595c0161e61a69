/*
 * Finds the game's data from the place of the executable and builds the paths of single files in
 * it. The search runs once, on the first call that needs it, and its folders or its error are kept
 * for the rest of the run. LocateDataFolders reports the outcome, while AssetsRoot and
 * GeneratedRoot only hand out the folders. The functions for single files just join names and
 * never check that the file exists.
 */
#include "content/content_paths.h"

#include <system_error>

#include "platform/storage/program_folder.h"

namespace jejak::content {
namespace fs = std::filesystem;

namespace {

// The alphabet file marks a data folder. With the error code overload, a folder that cannot be
// examined counts as not holding it instead of throwing.
bool HoldsAssets(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(AlphabetFile(folder / "assets"), ec);
}

struct Located {
  bool tried = false;
  bool ok = false;
  DataFolders folders;
  std::string error;
};

Located& Lookup() {
  static Located located;
  if (!located.tried) {
    // Set before the search, so a failure is remembered too and later calls get the same error
    // without searching again.
    located.tried = true;
    const fs::path& program = platform::storage::ProgramFolder();
    located.ok = FindDataFolders(program, located.folders, located.error);
  }
  return located;
}

}  // namespace

bool FindDataFolders(const fs::path& programFolder, DataFolders& found, std::string& error) {
  // With an empty folder, the installed path below would be relative and so depend on the current
  // directory.
  if (programFolder.empty()) {
    error = "the program's own folder is unknown, so its data cannot be found";
    return false;
  }
  // Resolves the ".." in the text alone: /opt/game/bin gives /opt/game/share/jejak-jawi.
  const fs::path installed = (programFolder / kInstalledDataFolder).lexically_normal();
  if (HoldsAssets(installed)) {
    found = {installed / "assets", installed / "generated"};
    return true;
  }
  // Starts at the program's own folder and climbs, so the nearest match wins: /src/build/app,
  // /src/build, /src, then the root.
  for (fs::path folder = programFolder; !folder.empty(); folder = folder.parent_path()) {
    if (HoldsAssets(folder)) {
      // Only the assets were checked; the generated folder is named whether or not it exists.
      found = {folder / "assets", folder / ".cache" / "content"};
      return true;
    }
    // The root is its own parent, so without this the loop would never end. A relative path ends
    // at the empty one instead.
    if (folder == folder.parent_path()) break;  // the root
  }
  error = "no game data: neither " + AlphabetFile(installed / "assets").string() + " nor a checkout above " +
          programFolder.string() + " holding assets/content/alphabet.json";
  return false;
}

bool LocateDataFolders(std::string& error) {
  const Located& located = Lookup();
  if (!located.ok) error = located.error;
  return located.ok;
}
fs::path AssetsRoot() {
  return Lookup().folders.assets;
}
fs::path GeneratedRoot() {
  return Lookup().folders.generated;
}

// HoldsAssets looks for this same file, so moving it also changes how the data folders are found;
// the error text above spells the place out separately.
std::filesystem::path AlphabetFile(const std::filesystem::path& assetsRoot) {
  return assetsRoot / "content" / "alphabet.json";
}
std::filesystem::path WordCatalogueFile(const std::filesystem::path& assetsRoot) {
  return assetsRoot / "content" / "words.json";
}

std::filesystem::path SpellingTablesFile(const std::filesystem::path& assetsRoot) {
  return assetsRoot / "content" / "spelling.json";
}

// The enumerator's name is the file name here and in the other letter paths, so renaming an
// enumerator changes which media are looked for.
std::string LetterClipPath(JawiLetter letter) {
  return "audio/letters/" + std::string(EnumeratorName(letter)) + ".ogg";
}
// The clip and both pictures of a word share one FileStem and differ only in folder and extension.
std::string WordClipPath(const CatalogueWord& word) {
  return "audio/words/" + FileStem(word) + ".ogg";
}
std::string LetterPicturePath(JawiLetter letter) {
  return "pictures/letters/" + std::string(EnumeratorName(letter)) + ".svg";
}
std::string LetterInstructionClipPath(JawiLetter letter) {
  return "audio/instructions/" + std::string(EnumeratorName(letter)) + ".ogg";
}

std::string LetterFormPicturePath(JawiLetter letter, std::string_view form) {
  return "pictures/letters/forms/" + std::string(EnumeratorName(letter)) + "_" + std::string(form) + ".svg";
}
std::string WordPicturePath(const CatalogueWord& word) {
  return "pictures/words/" + FileStem(word) + ".svg";
}
std::string WordJawiPicturePath(const CatalogueWord& word) {
  return "pictures/jawi/words/" + FileStem(word) + ".svg";
}
// Categories have a folder of their own, so a category and a word with the same stem do not
// collide.
std::string CategoryJawiPicturePath(const WordCategory& category) {
  return "pictures/jawi/categories/" + FileStem(category) + ".svg";
}

}  // namespace jejak::content

/*
 * Answers the command line's content requests with tab-separated lines, one per letter or word. A
 * listing flag is matched to a function that loads its data file and writes to the caller's
 * stream, while the spelling command loads one speller and runs every word through it. The
 * overloads without a folder pass on AssetsRoot(). Results and messages go to separate streams, so
 * the output can be piped while errors stay visible.
 */
#include "content/content_commands.h"

#include <iostream>

#include "content/content_paths.h"
#include "content/rumi_to_jawi.h"

namespace jejak::content {
namespace {

// The alphabet is loaded in full before the first line is written, so a load error leaves `out`
// untouched.
bool ListLetters(const std::filesystem::path& assetsRoot, std::ostream& out, std::string& error) {
  Alphabet alphabet;
  if (!LoadAlphabet(AlphabetFile(assetsRoot), alphabet, error)) return false;
  for (const AlphabetLetter& letter : alphabet.letters) {
    out << EnumeratorName(letter.letter) << '\t' << FormatCodePoints(letter.text) << '\t' << letter.name
        << '\n';
  }
  return true;
}

bool ListWords(const std::filesystem::path& assetsRoot, std::ostream& out, std::string& error) {
  WordCatalogue catalogue;
  if (!LoadWordCatalogue(WordCatalogueFile(assetsRoot), catalogue, error)) return false;
  for (const CatalogueWord* word : catalogue.AllWords()) {
    out << word->rumi << '\t' << word->jawi << '\t';
    // The letters share one column, separated by spaces, so every line has exactly two tabs
    // written here.
    for (std::size_t i = 0; i < word->letters.size(); ++i) {
      if (i > 0) out << ' ';
      out << EnumeratorName(word->letters[i]);
    }
    out << '\n';
  }
  return true;
}

using Lister = bool (*)(const std::filesystem::path&, std::ostream&, std::string&);

// The one place that knows the listing flags: both HandleCommand overloads ask it, and nullptr
// makes them return false.
Lister ListerFor(std::string_view flag) {
  if (flag == "--list-letters") return ListLetters;
  if (flag == "--list-words") return ListWords;
  return nullptr;
}

}  // namespace

bool HandleCommand(std::string_view flag, std::ostream& out, int& exitCode) {
  // The flag is checked before the data is looked for, so a flag meant for someone else causes no
  // search and no message, and leaves exitCode alone.
  if (!ListerFor(flag)) return false;
  std::string error;
  if (!LocateDataFolders(error)) {
    std::cerr << "jejak: " << error << '\n';
    exitCode = 1;
    // True says that the flag was handled, not that it succeeded; the failure is in exitCode.
    return true;
  }
  return HandleCommand(flag, out, exitCode, AssetsRoot());
}

bool HandleCommand(std::string_view flag, std::ostream& out, int& exitCode,
                   const std::filesystem::path& assetsRoot) {
  Lister list = ListerFor(flag);
  if (!list) return false;
  std::string error;
  if (!list(assetsRoot, out, error)) {
    std::cerr << "jejak: " << error << '\n';
    exitCode = 1;
    return true;
  }
  out.flush();
  exitCode = 0;
  return true;
}

int PrintJawiSpellings(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  return PrintJawiSpellings(words, out, err, AssetsRoot());
}

int PrintJawiSpellings(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                       const std::filesystem::path& assetsRoot) {
  RumiSpeller speller;
  std::string loadError;
  if (!speller.Load(assetsRoot, loadError)) {
    err << "jejak: " << loadError << '\n';
    return 1;
  }
  // Only the first argument can be the option; in a later place "--explain" is spelled like any
  // other word. With it, the loop starts at index 1.
  const bool explain = !words.empty() && words.front() == "--explain";
  int exitCode = 0;
  for (std::size_t i = explain ? 1 : 0; i < words.size(); ++i) {
    JawiSpelling spelling;
    std::string error;
    if (!speller.Spell(words[i], spelling, error)) {
      err << "jejak: " << error << '\n';
      // A failed word writes nothing to `out` and the rest are still tried. Nothing sets the code
      // back to 0, so one failure decides the result.
      exitCode = 1;
      continue;
    }
    out << words[i] << '\t' << spelling.jawi;
    if (explain) {
      for (const JawiWord& word : spelling.words) {
        out << '\t';
        // Each word of a phrase gets its own column, labelled with the word only when there are
        // several.
        if (spelling.words.size() > 1) out << word.rumi << ": ";
        out << word.how;
      }
    }
    out << '\n';
  }
  out.flush();
  return exitCode;
}

}  // namespace jejak::content

#include "content/content_commands.h"

#include <iostream>

#include "content/content_error.h"
#include "content/content_paths.h"

namespace jejak::content {
namespace {

void ListLetters(const std::filesystem::path& assetsRoot, std::ostream& out) {
  Alphabet alphabet = LoadAlphabet(AlphabetFile(assetsRoot));
  for (const AlphabetLetter& letter : alphabet.letters) {
    out << EnumeratorName(letter.letter) << '\t' << FormatCodePoints(letter.text) << '\t' << letter.name
        << '\n';
  }
}

void ListWords(const std::filesystem::path& assetsRoot, std::ostream& out) {
  WordCatalogue catalogue = LoadWordCatalogue(WordCatalogueFile(assetsRoot));
  for (const CatalogueWord* word : catalogue.AllWords()) {
    out << word->rumi << '\t' << word->jawi << '\t';
    for (std::size_t i = 0; i < word->letters.size(); ++i) {
      if (i > 0) out << ' ';
      out << EnumeratorName(word->letters[i]);
    }
    out << '\n';
  }
}

using Lister = void (*)(const std::filesystem::path&, std::ostream&);

Lister ListerFor(std::string_view flag) {
  if (flag == "--list-letters") return ListLetters;
  if (flag == "--list-words") return ListWords;
  return nullptr;
}

}  // namespace

bool HandleCommand(std::string_view flag, std::ostream& out, int& exitCode) {
  if (!ListerFor(flag)) return false;
  std::string error;
  if (!LocateDataFolders(error)) {
    std::cerr << "jejak: " << error << '\n';
    exitCode = 1;
    return true;
  }
  return HandleCommand(flag, out, exitCode, AssetsRoot());
}

bool HandleCommand(std::string_view flag, std::ostream& out, int& exitCode,
                   const std::filesystem::path& assetsRoot) {
  Lister list = ListerFor(flag);
  if (!list) return false;
  try {
    list(assetsRoot, out);
    out.flush();
    exitCode = 0;
  } catch (const ContentError& e) {
    std::cerr << "jejak: " << e.what() << '\n';
    exitCode = 1;
  }
  return true;
}

}  // namespace jejak::content

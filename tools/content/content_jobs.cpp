// content_jobs: prints the media jobs of the content data for tools/content/make_content.sh.
//
//   content_jobs ASSETS_DIR [OUTPUT_DIR]
//
// With OUTPUT_DIR it also writes the word and letter libraries' templates there
// (content/libraries/library_templates.h).
// One line per job: the kind (speak, emoji, glyph-letter, glyph-form, glyph-word), a tab, the output path
// relative to the generated content folder, a tab, the text to speak or draw or the twemoji code. Spoken
// texts may hold espeak-ng phonemes in [[ ]] where its Malay rules misread a word (the two sounds of e).
// Reading the data through the game's own loader means the pipeline and the game agree on names and paths.
//
//   content_jobs --loudness RATE CHANNELS < SAMPLES
//
// prints the integrated loudness (LUFS) of raw 32-bit float samples read from standard input, as the
// game's meter measures it (platform/audio/loudness.h): the speech jobs bring every clip to one loudness.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_paths.h"
#include "content/libraries/library_templates.h"
#include "platform/audio/loudness.h"

namespace {

using namespace jejak::content;

void Job(std::string_view kind, const std::string& path, const std::string& arg) {
  std::cout << kind << '\t' << path << '\t' << arg << '\n';
}

}  // namespace

int Loudness(int rate, int channels) {
  if (rate <= 0 || channels <= 0) return 2;
  std::vector<float> samples;
  float buffer[4096];
  for (size_t n; (n = std::fread(buffer, sizeof(float), 4096, stdin)) > 0;)
    samples.insert(samples.end(), buffer, buffer + n);
  double lufs =
      platform::loudness::Integrated(samples.data(), samples.size() / size_t(channels), channels, rate);
  std::printf("%.2f\n", lufs);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--loudness")
    return Loudness(std::atoi(argv[2]), std::atoi(argv[3]));
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: content_jobs ASSETS_DIR [OUTPUT_DIR]\n";
    return 2;
  }
  Alphabet alphabet;
  WordCatalogue catalogue;
  std::string error;
  if (!LoadAlphabet(AlphabetFile(argv[1]), alphabet, error) ||
      !LoadWordCatalogue(WordCatalogueFile(argv[1]), catalogue, error)) {
    std::cerr << "content_jobs: " << error << '\n';
    return 1;
  }
  if (argc == 3 && !WriteLibraryTemplates(alphabet, catalogue, argv[2], error)) {
    std::cerr << "content_jobs: " << error << '\n';
    return 1;
  }
  for (const AlphabetLetter& letter : alphabet.letters) {
    Job("speak", LetterClipPath(letter.letter), letter.spoken);
    // "Trace the letter ...": what a child who cannot read hears when the letter comes up.
    Job("speak", LetterInstructionClipPath(letter.letter), "Surih huruf " + letter.spoken + ".");
    Job("glyph-letter", LetterPicturePath(letter.letter), letter.forms.isolated);
    Job("glyph-form", LetterFormPicturePath(letter.letter, "isolated"), letter.forms.isolated);
    if (!letter.forms.EndsWordsOnly()) {
      Job("glyph-form", LetterFormPicturePath(letter.letter, "initial"), letter.forms.initial);
      Job("glyph-form", LetterFormPicturePath(letter.letter, "medial"), letter.forms.medial);
    }
    Job("glyph-form", LetterFormPicturePath(letter.letter, "final"), letter.forms.final);
  }
  for (const WordCategory& category : catalogue.categories) {
    Job("glyph-word", CategoryJawiPicturePath(category), category.jawi);
    for (const CatalogueWord& word : category.words) {
      Job("speak", WordClipPath(word), word.spoken);
      Job("emoji", WordPicturePath(word), word.picture);
      Job("glyph-word", WordJawiPicturePath(word), word.jawi);
    }
  }
  return 0;
}

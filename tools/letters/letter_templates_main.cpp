// letter_templates: the letter templates, their pictures and the catalogue from the stroke descriptions,
// and a report of how well every letter's track matches its glyph.
//
//   letter_templates --assets DIR --content DIR --out DIR --font NASKH.ttf --digits LATIN.otf
//                    --hand HAND.svg [--report DIR]
//
// --content is the media folder of make_content.sh (its letter pictures place the placeholders); --out
// receives templates/letters/ and pictures/strokes/; --report receives one overlay PNG per letter and
// report.md with the figures.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "letter_coverage.h"
#include "letter_templates.h"

namespace fs = std::filesystem;
using namespace jejak;
using namespace jejak::letters;

int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
  for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
  for (const char* required : {"--assets", "--content", "--out", "--font", "--digits", "--hand"})
    if (!args.count(required)) {
      std::cerr << "usage: letter_templates --assets DIR --content DIR --out DIR --font NASKH --digits LATIN "
                   "--hand SVG [--report DIR]\n";
      return 2;
    }
  try {
    fs::path assets = args["--assets"];
    GlyphFont naskh(args["--font"]);
    GlyphFont digits(args["--digits"]);
    GeneratorInput in{LoadStrokeBook(assets / "content/letter_strokes.json"),
                      content::LoadAlphabet(content::AlphabetFile(assets)),
                      LoadCodeTable(assets / "content/letter_codes.json"),
                      &naskh,
                      &digits,
                      args["--content"],
                      args["--hand"]};
    if (in.book.unitsPerEm != naskh.UnitsPerEm())
      throw std::runtime_error("letter_strokes.json is drawn for " + std::to_string(int(in.book.unitsPerEm)) +
                               " units to the em; the font has " + std::to_string(naskh.UnitsPerEm()));
    WriteLetterContent(in, args["--out"]);

    int gaps = 0;
    if (args.count("--report")) {
      fs::path report = args["--report"];
      fs::create_directories(report);
      std::ofstream md(report / "report.md");
      md << "| letter | strokes | glyph covered | track on glyph | collider gaps |\n|---|---|---|---|---|\n";
      for (const LetterStrokes& l : in.book.letters) {
        Box ink;
        naskh.SvgPath(in.alphabet[l.letter].forms.isolated, ink);
        Mask glyph = naskh.Rasterise(in.alphabet[l.letter].forms.isolated, LetterArea(l, ink, 60), 0.5);
        Coverage c = Measure(l, glyph);
        WriteOverlayPng(report / (l.enumerator + ".png"), l, glyph, digits);
        auto pieces = BodyColliders(l);
        size_t letterGaps = 0;
        for (size_t k = 0; k < l.strokes.size(); ++k) letterGaps += ColliderGaps(l, pieces, k).size();
        gaps += int(letterGaps);
        char line[200];
        std::snprintf(line, sizeof line, "| %s | %zu | %.0f%% | %.0f%% | %zu |\n", l.enumerator.c_str(),
                      l.strokes.size(), 100 * c.GlyphCovered(), 100 * c.TrackOnGlyph(), letterGaps);
        md << line;
        std::printf("%-11s strokes %zu  glyph covered %5.1f%%  track on glyph %5.1f%%  gaps %zu\n",
                    l.enumerator.c_str(), l.strokes.size(), 100 * c.GlyphCovered(), 100 * c.TrackOnGlyph(),
                    letterGaps);
      }
    }
    if (gaps) {
      std::cerr << "letter_templates: " << gaps << " points of stroke bands lie outside every collider\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "letter_templates: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

// letter_templates: the letter templates, their pictures and the catalogue from the stroke descriptions,
// and a report of how well every letter's track matches its glyph.
//
//   letter_templates --assets DIR --content DIR --out DIR --font NASKH.ttf --digits LATIN.otf
//                    --hand HAND.svg [--report DIR]
//
// --content is the media folder of make_content.sh (its letter pictures place the placeholders); --out
// receives templates/letters/ and pictures/strokes/; --report receives one overlay PNG per letter and
// report.md with the figures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "letter_coverage.h"
#include "letter_refine.h"
#include "letter_templates.h"

namespace fs = std::filesystem;
using namespace jejak;
using namespace jejak::letters;

// Turns the stroke descriptions into letter content, then runs at most one follow-up: listing
// glyph pieces, printing refined strokes, or measuring each letter for a report. The fonts,
// alphabet, stroke book and code table are loaded into one GeneratorInput that the later steps
// share. The content is written before the follow-up is chosen, so the two authoring aids write it
// too, then return early. The exit status is 2 for missing options and 1 for a failed load, an
// exception or collider gaps found by the report.
int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
  // Arguments are taken strictly in pairs, so --components needs a word after it as well, though
  // its value is not read. A repeated option keeps its last value.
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
    content::Alphabet alphabet;
    std::string error;
    if (!content::LoadAlphabet(content::AlphabetFile(assets), alphabet, error)) {
      std::cerr << "letter_templates: " << error << "\n";
      return 1;
    }
    // The values follow the member order of GeneratorInput. The alphabet is moved from here on, so
    // later code reads in.alphabet; the two fonts are only pointed to and must outlive in.
    GeneratorInput in{LoadStrokeBook(assets / "content/letter_strokes.json"),
                      std::move(alphabet),
                      LoadCodeTable(assets / "content/letter_codes.json"),
                      &naskh,
                      &digits,
                      args["--content"],
                      args["--hand"]};
    // Strokes and glyph outlines are compared in the same font units, so a font with another em
    // size would put every track at the wrong scale.
    if (in.book.unitsPerEm != naskh.UnitsPerEm())
      throw std::runtime_error("letter_strokes.json is drawn for " + std::to_string(int(in.book.unitsPerEm)) +
                               " units to the em; the font has " + std::to_string(naskh.UnitsPerEm()));
    WriteLetterContent(in, args["--out"]);

    if (args.count("--components")) {
      // An authoring aid: the glyph's separate pieces (dots, bodies) with their centres and sizes.
      for (const LetterStrokes& l : in.book.letters) {
        Box ink;
        // Called for the ink box it fills in; the path it returns is not used.
        naskh.SvgPath(in.alphabet[l.letter].forms.isolated, ink);
        Mask m = naskh.Rasterise(in.alphabet[l.letter].forms.isolated, LetterArea(l, ink, 20), 0.5);
        // 0 means not yet visited; pieces are numbered from 1.
        std::vector<int> label(m.value.size(), 0);
        int next = 0;
        std::printf("%s:", l.enumerator.c_str());
        for (size_t i = 0; i < m.value.size(); ++i) {
          if (m.value[i] < 128 || label[i]) continue;
          std::vector<size_t> stack{i};
          // Pixels are labelled when pushed, not when popped, so each enters the stack once and
          // counts once in the sums.
          label[i] = ++next;
          double sx = 0, sy = 0, n = 0, x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
          while (!stack.empty()) {
            size_t j = stack.back();
            stack.pop_back();
            // The mask is stored row by row: at width 100, index 205 is x 5, y 2.
            int x = int(j % size_t(m.width)), y = int(j / size_t(m.width));
            double fx = m.X(x), fy = m.Y(y);
            sx += fx, sy += fy, n += 1;
            x0 = std::min(x0, fx), x1 = std::max(x1, fx), y0 = std::min(y0, fy), y1 = std::max(y1, fy);
            // Only the four side neighbours join a piece, so parts that touch at a corner are
            // listed separately.
            const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
            for (int d = 0; d < 4; ++d) {
              int nx = x + dx[d], ny = y + dy[d];
              // Must come before the index is formed: nx = -1 would otherwise land on the last
              // pixel of the row before.
              if (nx < 0 || ny < 0 || nx >= m.width || ny >= m.height) continue;
              size_t q = size_t(ny) * size_t(m.width) + size_t(nx);
              if (m.value[q] >= 128 && !label[q]) label[q] = next, stack.push_back(q);
            }
          }
          // The centre is the mean of the piece's pixels, not the middle of its box. The size runs
          // from pixel position to pixel position, so a single pixel prints as 0x0.
          std::printf("  [%.0f %.0f] %.0fx%.0f (x %.0f..%.0f y %.0f..%.0f)", sx / n, sy / n, x1 - x0, y1 - y0,
                      x0, x1, y0, y1);
        }
        std::printf("\n");
      }
      return 0;
    }
    if (args.count("--refine")) {
      // An authoring aid: refined bodies (and letters without one), printed as stroke JSON.
      nlohmann::ordered_json out = {{"bodies", nlohmann::ordered_json::object()},
                                    {"letters", nlohmann::ordered_json::object()}};
      for (const LetterStrokes& original : in.book.letters) {
        // Letters may share a body; the first one refined supplies it and the others are skipped.
        if (!original.body.empty() && out["bodies"].contains(original.body)) continue;
        if (args["--refine"] != "all" && args["--refine"] != original.enumerator) continue;
        // Works on a copy, so the stroke book keeps its original strokes.
        LetterStrokes l = original;
        Box ink;
        naskh.SvgPath(in.alphabet[l.letter].forms.isolated, ink);
        Mask glyph = naskh.Rasterise(in.alphabet[l.letter].forms.isolated, LetterArea(l, ink, 60), 0.25);
        // With a shared body only its leading strokes are refined and printed; the strokes after
        // them belong to the letter itself and are left out.
        size_t last = l.body.empty() ? l.strokes.size() : l.bodyStrokes;
        RefineStrokes(l, 0, last, glyph);
        nlohmann::ordered_json strokes = nlohmann::ordered_json::array();
        // Rounds to one decimal: 12.34 becomes 123.4, then 123, then 12.3.
        auto r = [](double v) { return std::round(v * 10) / 10; };
        for (size_t k = 0; k < last; ++k) {
          const Stroke& s = l.strokes[k];
          nlohmann::ordered_json j;
          if (s.kind == StrokeKind::linear)
            j["line"] = {r(s.from.x), r(s.from.y), r(s.to.x), r(s.to.y)};
          else if (s.kind == StrokeKind::radial)
            j["arc"] = {r(s.centre.x), r(s.centre.y), r(s.radius), r(s.startAngle), r(s.sweep)},
            j["cw"] = s.clockwise;
          else
            j["dot"] = {r(s.centre.x), r(s.centre.y), r(s.radius)};
          if (s.combine) j["combine"] = true;
          // A dot has no width entry, as its radius already gives its size.
          if (s.kind != StrokeKind::point) j["width"] = r(s.width);
          strokes.push_back(j);
        }
        out[l.body.empty() ? "letters" : "bodies"][l.body.empty() ? l.enumerator : l.body] = strokes;
        // Progress goes to stderr so that stdout holds nothing but the JSON.
        std::fprintf(stderr, "refined %s\n", l.enumerator.c_str());
      }
      std::printf("%s\n", out.dump(1).c_str());
      return 0;
    }
    // Stays 0 without --report, so the check at the end can fail a run only when the report was
    // made.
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
        std::vector<NumberMark> marks;
        // Strokes that carry on a touch have no number and so get no mark on the overlay.
        for (const StrokeStart& st : PlaceStarts(in.book, l))
          if (st.numbered)
            marks.push_back({st.touch, st.number, NumberRadius(in.book, l), st.target, st.targetRadius});
        WriteOverlayPng(report / (l.enumerator + ".png"), l, glyph, digits, marks);
        auto pieces = BodyColliders(in.book, l);
        size_t letterGaps = 0;
        for (size_t k = 0; k < l.strokes.size(); ++k)
          for (P2 p : ColliderGaps(in.book, l, pieces, k)) {
            ++letterGaps;
            // Strokes are counted from 1 in the message, while k counts from 0.
            std::fprintf(stderr, "%s stroke %zu: no collider at (%.0f, %.0f)\n", l.enumerator.c_str(), k + 1,
                         p.x, p.y);
          }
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
    // Checked after the loop, so every letter has its overlay and table row, and every gap is
    // listed, before the run fails.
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

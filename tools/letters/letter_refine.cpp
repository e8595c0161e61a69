/*
 * Improves strokes by hill climbing: change one number, rejoin the strokes with Snap, score the
 * letter with Measure, and keep the change only if the score rises. The letter is edited in place
 * and every trial measures the whole mask.
 */
#include "letter_refine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "letter_coverage.h"

namespace jejak::letters {

namespace {

double Score(const LetterStrokes& l, size_t first, size_t last, const Mask& glyph) {
  Coverage c = Measure(l, glyph);
  double gaps = 0;
  for (size_t k = first; k + 1 < last + (last < l.strokes.size() ? 1 : 0) && k + 1 < l.strokes.size(); ++k)
    if (l.strokes[k].combine) gaps += (l.strokes[k].End() - l.strokes[k + 1].Start()).Length();
  // The smaller share leads, so one cannot be bought at the expense of the other. Shares of 0.9
  // and 0.8 give 0.8 + 0.425 = 1.225, and a gap of 10 font units takes off 0.1.
  return std::min(c.GlyphCovered(), c.TrackOnGlyph()) + 0.25 * (c.GlyphCovered() + c.TrackOnGlyph()) -
         0.01 * gaps;
}

// Every tunable number of a stroke, with its step.
std::vector<std::pair<double*, double>> Knobs(Stroke& s) {
  // Steps are in font units for positions and sizes, in degrees for angles. Dots have no knobs and
  // stay put.
  std::vector<std::pair<double*, double>> k;
  if (s.kind == StrokeKind::linear) {
    k = {{&s.from.x, 8}, {&s.from.y, 8}, {&s.to.x, 8}, {&s.to.y, 8}};
  } else if (s.kind == StrokeKind::radial) {
    k = {{&s.centre.x, 8}, {&s.centre.y, 8}, {&s.radius, 8}, {&s.startAngle, 3}, {&s.sweep, 3}};
  } else {
    return k;
  }
  k.push_back({&s.width, 5});
  return k;
}

// Keeps combined strokes joined: a line takes its end from the stroke it meets.
void Snap(LetterStrokes& l, size_t first, size_t last) {
  // The last joint may reach the stroke just after the range and move its start. Two joined arcs
  // are left alone here; Score's gap penalty draws them together.
  for (size_t k = first; k + 1 < l.strokes.size() && k < last; ++k) {
    if (!l.strokes[k].combine) continue;
    Stroke& a = l.strokes[k];
    Stroke& b = l.strokes[k + 1];
    if (b.kind == StrokeKind::linear)
      b.from = a.End();
    else if (a.kind == StrokeKind::linear)
      a.to = b.Start();
  }
}

}  // namespace

void RefineStrokes(LetterStrokes& letter, size_t first, size_t last, const Mask& glyph) {
  Snap(letter, first, last);
  double best = Score(letter, first, last, glyph);
  // Goes from coarse to fine: a step of 8 starts at 32 units and ends at 2. Each scale stops early
  // after a round without gain.
  for (double scale : {4.0, 2.0, 1.0, 0.5, 0.25}) {
    for (int round = 0; round < 6; ++round) {
      bool improved = false;
      for (size_t k = first; k < last; ++k)
        for (auto [value, step] : Knobs(letter.strokes[k]))
          for (double dir : {1.0, -1.0}) {
            // Snap can change a neighbour too, so undoing a trial needs the whole letter, not just
            // one number.
            LetterStrokes saved = letter;
            *value += dir * step * scale;
            Snap(letter, first, last);
            Stroke& s = letter.strokes[k];
            bool valid = s.width >= 45 && s.width <= 110 &&
                         (s.kind != StrokeKind::radial || (s.radius > 20 && s.sweep > 5 && s.sweep <= 360));
            double score = valid ? Score(letter, first, last, glyph) : -1e9;
            // The small threshold keeps rounding noise from counting as progress.
            if (score > best + 1e-6) {
              best = score;
              improved = true;
            } else {
              letter = saved;
            }
          }
      if (!improved) break;
    }
  }
}

}  // namespace jejak::letters

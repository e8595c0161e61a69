#pragma once
// How well a letter's strokes match its glyph: the track (the union of the stroke bands) rasterised on
// the grid of the glyph's mask, and an overlay picture of the two for a person to look at.
#include <filesystem>
#include <vector>

#include "letter_glyph.h"
#include "letter_strokes.h"

namespace jejak::letters {

struct Coverage {
  long glyphPixels = 0, trackPixels = 0, bothPixels = 0;
  /// Share of the glyph's ink under the track.
  double GlyphCovered() const { return glyphPixels ? double(bothPixels) / double(glyphPixels) : 0; }
  /// Share of the track lying on the glyph's ink.
  double TrackOnGlyph() const { return trackPixels ? double(bothPixels) / double(trackPixels) : 0; }
};

/// The box a letter is measured and drawn in: its glyph ink and its strokes, with a margin.
Box LetterArea(const LetterStrokes& letter, const Box& ink, double margin);

/// A glyph pixel counts when its coverage is at least half.
Coverage Measure(const LetterStrokes& letter, const Mask& glyph);

/// An order number as the template draws it, and the target a touch starts on.
struct NumberMark {
  int number = 0;
  P2 centre;
  double radius = 0;
  P2 target;
  double targetRadius = 0;
};

/// An overlay PNG: glyph only light blue, track only salmon, both green, with the centre lines, the
/// start points, the order numbers (each touch's number where the template puts it, its start target
/// as a ring) and a grid every 100 font units labelled with `labels`.
void WriteOverlayPng(const std::filesystem::path& file, const LetterStrokes& letter, const Mask& glyph,
                     const GlyphFont& labels, const std::vector<NumberMark>& numbers);

}  // namespace jejak::letters

#pragma once
// An authoring aid: nudges the numbers of a letter's strokes so that the track follows the glyph better,
// keeping combined strokes joined. The result is meant to be looked at and copied into the data.
#include "letter_glyph.h"
#include "letter_strokes.h"

namespace jejak::letters {

/// Refines strokes [first, last) of `letter` against `glyph` (a mask over the letter's area).
void RefineStrokes(LetterStrokes& letter, size_t first, size_t last, const Mask& glyph);

}  // namespace jejak::letters

#pragma once
// Letter templates from the stroke descriptions: for every letter its traced template, its placeholder
// and the pictures they draw; the catalogue of the 52 codes; and an index for scenes and robot fingers.
//
// Letter units: a template at scale 1 is in world units, 4 to the em of the font (0.004 per font
// unit); its origin is the centre of the letter's box (glyph ink and track), and LetterOffset.yPos puts
// the font's baseline at y = -0.8 in the word row.
#include <filesystem>
#include <string>
#include <vector>

#include "content/content_paths.h"
#include "content/jawi_alphabet.h"
#include "letter_codes.h"
#include "letter_glyph.h"
#include "letter_strokes.h"

namespace jejak::letters {

inline constexpr double kBaselineInRow = -0.8;
inline constexpr double kAreaMargin = 20;  ///< font units around the ink and the track

/// One convex body collider of a stroke, in letter font units: a circle or a polygon.
struct ColliderPiece {
  size_t stroke = 0;
  bool circle = false;
  P2 centre;
  double radius = 0;
  std::vector<P2> points;

  bool Contains(P2 p) const;
  double DistanceTo(P2 p) const;  ///< 0 inside
};

/// How far off the centre line the body colliders reach (font units of the letter): the book's
/// tolerance, and at least 0.8 of the stroke's width. A dot reaches its start target.
double ColliderReach(const StrokeBook& book, const LetterStrokes& letter, const Stroke& s);

/// Where a stroke starts: the touch it belongs to, its order number and the collider a touch begins on.
/// The first stroke of a touch shows the touch's number beside its start point, and its start collider
/// takes in both, at least the book's start target across; a stroke that carries on a touch shows no
/// number and its start reaches as far as its body.
struct StrokeStart {
  int touch = 0;  ///< the touch's number, from 1
  bool numbered = false;
  P2 number;  ///< centre of the order number (font units)
  P2 target;  ///< centre of the start collider
  double targetRadius = 0;
};
/// The order numbers' radius in the letter's font units.
double NumberRadius(const StrokeBook& book, const LetterStrokes& letter);
/// Every stroke's start. Numbers are placed clear of every dot and of each other, off the track where
/// there is room, as near the start point as they fit.
std::vector<StrokeStart> PlaceStarts(const StrokeBook& book, const LetterStrokes& letter);

/// The body colliders of every stroke.
std::vector<ColliderPiece> BodyColliders(const StrokeBook& book, const LetterStrokes& letter);

/// Points of a stroke's band (on the centre line and `off` of the tolerance off it, each side) that no
/// collider live while the stroke is traced contains: the body colliders and the stroke's own start.
/// Empty when a finger may wander there without an error.
std::vector<P2> ColliderGaps(const StrokeBook& book, const LetterStrokes& letter,
                             const std::vector<ColliderPiece>& pieces, size_t stroke, double off = 1);

/// Where the radial fill of an arc starts and how it is turned.
struct RadialSetup {
  int origin = 0;            ///< FillOrigin: 0 Bottom, 1 Right, 2 Top, 3 Left
  double angleOffset = 0;    ///< radialAngleOffset: the arc's start measured from the origin, 0..90
  double imageRotation = 0;  ///< rotation of the fill image so its origin lies at the arc's start
};
RadialSetup RadialFor(const Stroke& s);

/// completeOffset of stroke k: 0.85 of the stroke, reached closer to its end when the stroke combines
/// with the next one (the finger must then be on the next start point when the stroke completes).
double CompleteOffset(const StrokeBook& book, const LetterStrokes& letter, size_t k);

struct GeneratorInput {
  StrokeBook book;
  content::Alphabet alphabet;
  CodeTable codes;
  const GlyphFont* naskh = nullptr;
  const GlyphFont* digits = nullptr;
  std::filesystem::path contentRoot;  ///< the media of make_content.sh (letter pictures)
  std::filesystem::path handPicture;  ///< SVG of a pointing hand for the tracing hint
};

/// Writes templates/letters/ and pictures/strokes/ under `outRoot`. Throws std::runtime_error.
void WriteLetterContent(const GeneratorInput& in, const std::filesystem::path& outRoot);

}  // namespace jejak::letters

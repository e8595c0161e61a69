#pragma once
// The stroke descriptions of the letters (assets/content/letter_strokes.json) and their geometry.
//
// Coordinates are the font units of Noto Naskh Arabic Regular (1000 to the em), y up, the baseline at
// y = 0 and x measured from the pen origin of the letter's isolated form as HarfBuzz shapes it. Angles
// are degrees counter-clockwise from +x. A radial stroke is an arc about `centre` with `radius`, from
// `startAngle` over `sweep` degrees, clockwise or not; a linear stroke runs from `from` to `to`; a point
// stroke is a dot at `centre` with `radius`. Radial and linear strokes are `width` wide.
#include <filesystem>
#include <string>
#include <vector>

#include "content/jawi_alphabet.h"

namespace jejak::letters {

struct P2 {
  double x = 0, y = 0;
  P2 operator+(P2 o) const { return {x + o.x, y + o.y}; }
  P2 operator-(P2 o) const { return {x - o.x, y - o.y}; }
  P2 operator*(double s) const { return {x * s, y * s}; }
  double Length() const;
};

enum class StrokeKind { radial, linear, point };

struct Stroke {
  StrokeKind kind = StrokeKind::linear;
  P2 centre;              ///< radial: the arc's centre; point: the dot
  double radius = 0;      ///< radial: the arc; point: the dot
  double startAngle = 0;  ///< radial
  double sweep = 0;       ///< radial, in (0, 360]
  bool clockwise = false;
  P2 from, to;           ///< linear
  double width = 0;      ///< radial and linear: the drawn band
  bool combine = false;  ///< traced in one touch with the next stroke

  P2 Start() const;
  P2 End() const;
  /// The centre line's length (0 for a dot).
  double Length() const;
  /// The point at fraction t of the centre line, from the start.
  P2 At(double t) const;
  /// Unit direction of travel at fraction t (a dot has none: (0, 0)).
  P2 Tangent(double t) const;
  /// Distance from p to the centre line (a dot: to its centre), ends included.
  double DistanceToCentreLine(P2 p) const;
  /// Whether p is on the drawn band (round ends), i.e. within half the width of the centre line.
  bool OnBand(P2 p) const;
};

struct LetterStrokes {
  content::JawiLetter letter{};
  std::string enumerator;
  std::vector<Stroke> strokes;  ///< in tracing order
  std::string body;             ///< the shared body its first strokes come from, if any
  size_t bodyStrokes = 0;       ///< how many strokes the body gave
  /// Drawn this much larger than the font draws it (hamzah, small in the font, stands as tall as its
  /// neighbours). Strokes stay in the glyph's own font units.
  double scale = 1;

  /// The touch (counted from 0) that traces stroke k: strokes joined by `combine` are one touch.
  size_t TouchOf(size_t k) const;
  /// Whether stroke k begins a touch (and so shows the touch's number).
  bool StartsTouch(size_t k) const { return k == 0 || !strokes[k - 1].combine; }
  size_t TouchCount() const { return strokes.empty() ? 0 : TouchOf(strokes.size() - 1) + 1; }
};

struct StrokeBook {
  double unitsPerEm = 1000;
  double worldUnitsPerEm = 4;  ///< letter (world) units per em
  /// How far off a centre line a finger may wander and still fill, each side, in font units of a letter
  /// drawn at scale 1: the reach of the body colliders (a stroke reaches at least 0.8 of its width).
  double tolerance = 0;
  /// Radius of the target a touch starts on (its start point and its number), font units at scale 1.
  double startTarget = 60;
  std::vector<LetterStrokes> letters;  ///< index = JawiLetter value

  double Scale() const { return worldUnitsPerEm / unitsPerEm; }
  const LetterStrokes& operator[](content::JawiLetter l) const { return letters[size_t(l)]; }
};

/// Reads and checks the stroke file: every letter of the enumeration once, each stroke well formed.
/// Throws std::runtime_error naming the letter and stroke at fault.
StrokeBook LoadStrokeBook(const std::filesystem::path& file);

/// Stroke k of a letter is named "Path-<k+1>-<k+2>": its own order number, then the next one's.
std::string StrokeName(size_t index);

}  // namespace jejak::letters

#pragma once
// A letter's glyphs in Noto Naskh Arabic: the isolated form shaped with HarfBuzz, as SVG path data and
// as a coverage mask, both in the font units of letter_strokes.h (y up, baseline 0).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace jejak::letters {

/// Ink bounds in font units.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double Width() const { return x1 - x0; }
  double Height() const { return y1 - y0; }
  void Add(const Box& o);
};

/// A grey mask: `pixelsPerUnit` pixels per font unit over `area`, row 0 at the top.
struct Mask {
  int width = 0, height = 0;
  Box area;
  double pixelsPerUnit = 1;
  std::vector<std::uint8_t> value;  // 0..255

  /// The font-unit point at the centre of pixel (x, y).
  double X(int x) const { return area.x0 + (x + 0.5) / pixelsPerUnit; }
  double Y(int y) const { return area.y1 - (y + 0.5) / pixelsPerUnit; }
};

class GlyphFont {
 public:
  /// Opens a font file; throws std::runtime_error when it cannot.
  explicit GlyphFont(const std::string& path);
  ~GlyphFont();
  GlyphFont(const GlyphFont&) = delete;
  GlyphFont& operator=(const GlyphFont&) = delete;

  int UnitsPerEm() const;
  /// SVG path data of `text` shaped right to left (y pointing down, i.e. the font's y negated).
  std::string SvgPath(const std::string& text, Box& ink) const;
  /// Left-to-right text (digits for the order numbers), same conventions.
  std::string SvgPathLtr(const std::string& text, Box& ink) const;
  /// Rasterises the shaped text over `area` at `pixelsPerUnit`.
  Mask Rasterise(const std::string& text, const Box& area, double pixelsPerUnit,
                 bool rightToLeft = true) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace jejak::letters

/*
 * Compares a letter's strokes with its glyph mask, pixel by pixel, as counts and as a picture.
 * LetterArea gives the box to rasterise the glyph over; Measure and WriteOverlayPng then take the
 * resulting mask and test each pixel centre, in font units, against the stroke bands. The picture
 * is painted in layers on a Canvas, so later drawing covers earlier drawing.
 */
#include "letter_coverage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace jejak::letters {

namespace {

// Bounds the whole band: 65 samples along the centre line, then a margin of half the width, or of
// the radius for a dot. The margin also takes in the round ends.
Box StrokeBox(const Stroke& s) {
  double pad = s.kind == StrokeKind::point ? s.radius : s.width / 2;
  Box b{s.Start().x, s.Start().y, s.Start().x, s.Start().y};
  for (int i = 0; i <= 64; ++i) {
    P2 p = s.At(i / 64.0);
    b.Add({p.x, p.y, p.x, p.y});
  }
  return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
}

struct Rgb {
  std::uint8_t r, g, b;
};

// An RGB picture with three bytes per pixel, row 0 at the top, white at first. Everything is drawn
// through Set, which drops pixels outside the picture, so shapes and labels may hang over an edge.
struct Canvas {
  int w, h;
  std::vector<std::uint8_t> px;
  Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * size_t(h_) * 3, 255) {}
  // Moves each channel towards the colour by alpha: 255 drawn over with 90 at alpha 0.5 becomes
  // 172, as the fraction is cut off.
  void Set(int x, int y, Rgb c, double alpha = 1) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 3];
    p[0] = std::uint8_t(p[0] + (c.r - p[0]) * alpha);
    p[1] = std::uint8_t(p[1] + (c.g - p[1]) * alpha);
    p[2] = std::uint8_t(p[2] + (c.b - p[2]) * alpha);
  }
  // The loops reach a pixel beyond the radius because int() cuts towards zero; the distance from
  // the pixel centre decides what is painted.
  void Disc(double cx, double cy, double r, Rgb c) {
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
      for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x)
        if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) Set(x, y, c);
  }
  // The thickness counts to both sides of the radius, so 1.5 paints a line about 3 pixels wide.
  void Ring(double cx, double cy, double r, double thickness, Rgb c) {
    for (int y = int(cy - r) - 2; y <= int(cy + r) + 2; ++y)
      for (int x = int(cx - r) - 2; x <= int(cx + r) + 2; ++x)
        if (std::fabs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r) <= thickness) Set(x, y, c);
  }
  // The mask's grey value serves as alpha, which keeps the edges of the digits smooth.
  void Blit(const Mask& m, int left, int top, Rgb c) {
    for (int y = 0; y < m.height; ++y)
      for (int x = 0; x < m.width; ++x)
        if (int v = m.value[size_t(y) * size_t(m.width) + size_t(x)]) Set(left + x, top + y, c, v / 255.0);
  }
};

bool OnTrack(const LetterStrokes& letter, P2 p) {
  return std::any_of(letter.strokes.begin(), letter.strokes.end(),
                     [&](const Stroke& s) { return s.OnBand(p); });
}

}  // namespace

// Edges are moved outwards to whole font units. Rasterise shifts outlines by the rounded x0 and
// y0, so a fractional edge would put the glyph slightly out of step with the strokes.
Box LetterArea(const LetterStrokes& letter, const Box& ink, double margin) {
  Box b = ink;
  for (const Stroke& s : letter.strokes) b.Add(StrokeBox(s));
  return {std::floor(b.x0 - margin), std::floor(b.y0 - margin), std::ceil(b.x1 + margin),
          std::ceil(b.y1 + margin)};
}

Coverage Measure(const LetterStrokes& letter, const Mask& glyph) {
  Coverage c;
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < glyph.width; ++x) {
      bool ink = glyph.value[size_t(y) * size_t(glyph.width) + size_t(x)] >= 128;
      // Where several bands overlap, the pixel still counts once, so trackPixels is the area of
      // their union.
      bool track = OnTrack(letter, {glyph.X(x), glyph.Y(y)});
      c.glyphPixels += ink;
      c.trackPixels += track;
      c.bothPixels += ink && track;
    }
  return c;
}

void WriteOverlayPng(const std::filesystem::path& file, const LetterStrokes& letter, const Mask& glyph,
                     const GlyphFont& labels, const std::vector<NumberMark>& numbers) {
  Canvas cv(glyph.width, glyph.height);
  const Rgb grid{200, 200, 200}, gridStrong{150, 150, 150};
  auto toX = [&](double fx) { return (fx - glyph.area.x0) * glyph.pixelsPerUnit; };
  auto toY = [&](double fy) { return (glyph.area.y1 - fy) * glyph.pixelsPerUnit; };
  // Half a pixel in font units. A grid line runs through a pixel when a multiple of step falls
  // between its two edges: at 0.5 pixels per unit half is 1, so a centre at 99 spans 98 to 100 and
  // crosses 100.
  const double half = 0.5 / glyph.pixelsPerUnit;
  auto crosses = [&](double v, double step) {
    return std::floor((v - half) / step) != std::floor((v + half) / step);
  };
  for (int y = 0; y < cv.h; ++y)
    for (int x = 0; x < cv.w; ++x) {
      double fx = glyph.X(x), fy = glyph.Y(y);
      bool vx = crosses(fx, 100), vy = crosses(fy, 100);
      if (vx || vy) cv.Set(x, y, (vx && crosses(fx, 500)) || (vy && crosses(fy, 500)) ? gridStrong : grid);
      bool ink = glyph.value[size_t(y) * size_t(glyph.width) + size_t(x)] >= 128;
      bool track = OnTrack(letter, {fx, fy});
      if (ink && track)
        cv.Set(x, y, {70, 160, 100});
      else if (ink)
        cv.Set(x, y, {150, 175, 230});
      else if (track)
        cv.Set(x, y, {245, 140, 120});
    }
  auto label = [&](const std::string& text, double px, double py) {
    // The path text is dropped; the call is made for the ink box, which sets the area to
    // rasterise. px and py are the top left corner of the label.
    Box ink;
    labels.SvgPathLtr(text, ink);
    Box area{ink.x0 - 20, ink.y0 - 20, ink.x1 + 20, ink.y1 + 20};
    Mask m = labels.Rasterise(text, area, 0.02, false);  // digits about 14 px high
    cv.Blit(m, int(px), int(py), {90, 90, 90});
  };
  // Grid labels every 100 units along the bottom and left edges.
  for (double fx = std::ceil(glyph.area.x0 / 100) * 100; fx <= glyph.area.x1; fx += 100)
    label(std::to_string(int(fx)), toX(fx) + 2, cv.h - 20);
  // Starts at the first multiple of 100 inside the area: a lower edge of -250 gives -200.
  for (double fy = std::ceil(glyph.area.y0 / 100) * 100; fy <= glyph.area.y1; fy += 100)
    label(std::to_string(int(fy)), 2, toY(fy) + 2);
  // Centre lines, start points (black, with a dot showing the way) and ends (grey), order numbers.
  for (size_t k = 0; k < letter.strokes.size(); ++k) {
    const Stroke& s = letter.strokes[k];
    // About one disc every 3 pixels, close enough to read as a line. A dot has length 0 and gets
    // the minimum of 2 steps, all at its centre.
    int n = std::max(2, int(s.Length() * glyph.pixelsPerUnit / 3));
    for (int i = 0; i <= n; ++i) {
      P2 p = s.At(double(i) / n);
      cv.Disc(toX(p.x), toY(p.y), 1.2, {40, 40, 40});
    }
    P2 a = s.Start(), b = s.End();
    // The end goes first so that the black start stays visible when both fall on the same place.
    cv.Disc(toX(b.x), toY(b.y), 4, {120, 120, 120});
    cv.Disc(toX(a.x), toY(a.y), 5, {0, 0, 0});
    if (s.kind != StrokeKind::point) {
      P2 q = a + s.Tangent(0.0) * (s.width * 0.6);
      cv.Disc(toX(q.x), toY(q.y), 3, {0, 0, 0});
    }
  }
  const double ppu = glyph.pixelsPerUnit;
  for (const NumberMark& m : numbers) {
    cv.Ring(toX(m.target.x), toY(m.target.y), m.targetRadius * ppu, 1.5, {240, 138, 36});
    cv.Disc(toX(m.centre.x), toY(m.centre.y), m.radius * ppu, {240, 138, 36});
    // The smaller white disc leaves a border 3 pixels wide for the number to sit in.
    cv.Disc(toX(m.centre.x), toY(m.centre.y), m.radius * ppu - 3, {255, 255, 255});
    label(std::to_string(m.number), toX(m.centre.x) - 5, toY(m.centre.y) - 9);
  }
  if (!stbi_write_png(file.string().c_str(), cv.w, cv.h, 3, cv.px.data(), cv.w * 3))
    throw std::runtime_error("cannot write " + file.string());
}

}  // namespace jejak::letters

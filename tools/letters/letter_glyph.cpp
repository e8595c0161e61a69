/*
 * Shapes text with HarfBuzz and draws the resulting glyphs with FreeType, either as SVG path data
 * or as a grey mask. Both routes start at Shape, which gives glyph numbers and positions, and then
 * load each outline with LoadUnscaled. Positions and outlines are both in font units, so they can
 * be added directly. Rasterise alone converts to pixels.
 */
#include "letter_glyph.h"

#include <ft2build.h>

#include "tools/common/svg_outline_writer.h"
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H
#include FT_BITMAP_H

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace jejak::letters {

// Grows the box to hold both. A default box already contains the point (0, 0), so callers start
// from a real box instead.
void Box::Add(const Box& o) {
  x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
}

// Holds the font opened in both libraries. The FreeType face has a single glyph slot, so each
// LoadUnscaled replaces the outline before it; finish with one glyph before loading the next.
struct GlyphFont::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_blob_t* blob = nullptr;
  hb_face_t* hbFace = nullptr;
  hb_font_t* font = nullptr;

  struct Placed {
    unsigned glyph;
    long dx, dy;
  };

  // Adds up the advances to place each glyph: after a first advance of 500, a second glyph with
  // x_offset -20 lands at dx 480. HarfBuzz returns right-to-left text in visual order, so the pen
  // moves from left to right in both cases.
  std::vector<Placed> Shape(const std::string& text, bool rtl) const {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
    if (rtl) {
      hb_buffer_set_direction(buffer, HB_DIRECTION_RTL);
      hb_buffer_set_script(buffer, HB_SCRIPT_ARABIC);
      hb_buffer_set_language(buffer, hb_language_from_string("ms", -1));
    } else {
      hb_buffer_guess_segment_properties(buffer);
    }
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<Placed> out;
    long pen = 0;
    for (unsigned i = 0; i < count; ++i) {
      // After shaping, codepoint holds a glyph number, and 0 means the font lacks the character.
      // The buffer is a plain handle, so it must be released before the throw.
      if (info[i].codepoint == 0) {
        hb_buffer_destroy(buffer);
        throw std::runtime_error("the font has no glyph for a character of \"" + text + "\"");
      }
      out.push_back({info[i].codepoint, pen + pos[i].x_offset, long(pos[i].y_offset)});
      pen += pos[i].x_advance;
    }
    hb_buffer_destroy(buffer);
    return out;
  }

  void LoadUnscaled(unsigned glyph) const {
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
      throw std::runtime_error("cannot load a glyph");
  }

  std::string Path(const std::string& text, bool rtl, Box& ink) const {
    jejak::tools::SvgOutlineWriter w;
    bool inked = false;
    for (const Placed& p : Shape(text, rtl)) {
      LoadUnscaled(p.glyph);
      FT_Outline& outline = face->glyph->outline;
      // A glyph without points, such as a space, has no ink and must not stretch the box. Its
      // advance is already part of the later positions.
      if (outline.n_points == 0) continue;
      w.dx = p.dx, w.dy = p.dy;
      w.Add(outline);
      w.Finish();
      FT_BBox b;
      FT_Outline_Get_BBox(&outline, &b);
      Box g{double(b.xMin + p.dx), double(b.yMin + p.dy), double(b.xMax + p.dx), double(b.yMax + p.dy)};
      if (!inked)
        ink = g;
      else
        ink.Add(g);
      inked = true;
    }
    if (!inked) throw std::runtime_error("\"" + text + "\" draws nothing");
    return w.d.str();
  }
};

GlyphFont::GlyphFont(const std::string& path) : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) || FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face))
    throw std::runtime_error("cannot open font " + path);
  impl_->blob = hb_blob_create_from_file(path.c_str());
  impl_->hbFace = hb_face_create(impl_->blob, 0);
  impl_->font = hb_font_create(impl_->hbFace);
  int upem = int(hb_face_get_upem(impl_->hbFace));
  // One HarfBuzz unit equals one font unit at this scale, matching the unscaled FreeType outlines.
  hb_font_set_scale(impl_->font, upem, upem);
}

// Releases each object before the one it was made from: font, face, blob, then the FreeType face
// and its library.
GlyphFont::~GlyphFont() {
  hb_font_destroy(impl_->font);
  hb_face_destroy(impl_->hbFace);
  hb_blob_destroy(impl_->blob);
  FT_Done_Face(impl_->face);
  FT_Done_FreeType(impl_->library);
}

int GlyphFont::UnitsPerEm() const {
  return impl_->face->units_per_EM;
}

std::string GlyphFont::SvgPath(const std::string& text, Box& ink) const {
  return impl_->Path(text, true, ink);
}

std::string GlyphFont::SvgPathLtr(const std::string& text, Box& ink) const {
  return impl_->Path(text, false, ink);
}

Mask GlyphFont::Rasterise(const std::string& text, const Box& area, double pixelsPerUnit,
                          bool rightToLeft) const {
  Mask m;
  m.area = area;
  m.pixelsPerUnit = pixelsPerUnit;
  // Rounds up to whole pixels, then the far edges of the area move out to match: 1001 units at
  // 0.02 take 21 pixels, so the area becomes 1050 wide. X and Y of the mask depend on this
  // adjusted area.
  m.width = int(std::ceil(area.Width() * pixelsPerUnit));
  m.height = int(std::ceil(area.Height() * pixelsPerUnit));
  m.area.x1 = area.x0 + m.width / pixelsPerUnit;  // whole pixels
  m.area.y1 = area.y0 + m.height / pixelsPerUnit;
  m.value.assign(size_t(m.width) * size_t(m.height), 0);
  std::vector<unsigned char> layer(m.value.size());
  for (const Impl::Placed& p : impl_->Shape(text, rightToLeft)) {
    impl_->LoadUnscaled(p.glyph);
    FT_Outline& outline = impl_->face->glyph->outline;
    if (outline.n_points == 0) continue;
    // Font units -> 26.6 pixels of the mask (y up from the mask's bottom edge).
    FT_Outline copy;
    // Moving and scaling change the points in place, so they are done on a copy and not on the
    // face's own outline.
    FT_Outline_New(impl_->library, FT_UInt(outline.n_points), outline.n_contours, &copy);
    FT_Outline_Copy(&outline, &copy);
    FT_Outline_Translate(&copy, FT_Pos(p.dx) - FT_Pos(std::lround(area.x0)),
                         FT_Pos(p.dy) - FT_Pos(std::lround(area.y0)));
    // The matrix is 16.16 fixed point, hence 65536, and 64 turns pixels into 26.6 units. At 0.02
    // pixels per unit, 100 font units become 128, which is 2 pixels.
    FT_Fixed s = FT_Fixed(std::lround(pixelsPerUnit * 64 * 65536));
    FT_Matrix matrix{s, 0, 0, s};
    FT_Outline_Transform(&copy, &matrix);
    std::fill(layer.begin(), layer.end(), 0);
    FT_Bitmap bitmap;
    FT_Bitmap_Init(&bitmap);
    bitmap.rows = unsigned(m.height);
    bitmap.width = unsigned(m.width);
    bitmap.pitch = m.width;  // positive pitch: the first row in memory is the top one
    bitmap.buffer = layer.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Outline_Get_Bitmap(impl_->library, &copy, &bitmap);
    FT_Outline_Done(impl_->library, &copy);
    // Each glyph is drawn alone in a cleared layer and merged by the larger value, so overlapping
    // glyphs neither erase each other nor overflow.
    for (size_t i = 0; i < layer.size(); ++i) m.value[i] = std::max(m.value[i], layer[i]);
  }
  return m;
}

}  // namespace jejak::letters

#pragma once
// Writes a FreeType glyph outline as SVG path data in font units, y pointing down, shifted
// by (dx, dy): the glyph pictures of the content and the letters' glyph tracks share it.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <sstream>

namespace jejak::tools {

struct SvgOutlineWriter {
  std::ostringstream d;
  long dx = 0, dy = 0;
  bool open = false;

  void Point(const FT_Vector* p) { d << (p->x + dx) << ' ' << -(p->y + dy); }

  /// Appends the outline's contours (each closed by the next move or by Finish).
  void Add(FT_Outline& outline) { FT_Outline_Decompose(&outline, &kFuncs, this); }
  /// Closes the last contour.
  void Finish() {
    if (open) d << 'Z';
    open = false;
  }

 private:
  static SvgOutlineWriter& Of(void* user) { return *static_cast<SvgOutlineWriter*>(user); }
  static int MoveTo(const FT_Vector* to, void* user) {
    auto& w = Of(user);
    if (w.open) w.d << 'Z';
    w.d << 'M';
    w.Point(to);
    w.open = true;
    return 0;
  }
  static int LineTo(const FT_Vector* to, void* user) {
    Of(user).d << 'L';
    Of(user).Point(to);
    return 0;
  }
  static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto& w = Of(user);
    w.d << 'Q';
    w.Point(control);
    w.d << ' ';
    w.Point(to);
    return 0;
  }
  static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto& w = Of(user);
    w.d << 'C';
    w.Point(c1);
    w.d << ' ';
    w.Point(c2);
    w.d << ' ';
    w.Point(to);
    return 0;
  }
  static inline const FT_Outline_Funcs kFuncs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
};

}  // namespace jejak::tools

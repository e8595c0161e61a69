// glyph_svg: draws shaped text as SVG paths taken from a font's glyph outlines.
//
//   glyph_svg [--fill COLOUR] [--height PX] FONT < JOBS
//
// JOBS has one line per picture: the output path, a tab, the text (UTF-8). The text is shaped as
// right-to-left Arabic script with HarfBuzz, so letters join and zero-width joiners select position forms.
// All pictures of one run share one vertical extent (the union of their ink), so letters drawn in one run
// sit on a common baseline and keep their relative sizes; each is as wide as its own ink.
#include <ft2build.h>

#include "tools/common/svg_outline_writer.h"
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include <hb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Job {
  std::string output;
  std::string text;
  std::string path;  // SVG path data in font units, y pointing down
  long xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  bool inked = false;
};

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "glyph_svg: " << message << '\n';
  std::exit(1);
}

void Shape(FT_Face face, hb_font_t* font, Job& job) {
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, job.text.c_str(), -1, 0, -1);
  hb_buffer_set_direction(buffer, HB_DIRECTION_RTL);
  hb_buffer_set_script(buffer, HB_SCRIPT_ARABIC);
  hb_buffer_set_language(buffer, hb_language_from_string("ms", -1));
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);

  jejak::tools::SvgOutlineWriter writer;
  long penX = 0;
  for (unsigned i = 0; i < count; ++i) {
    if (info[i].codepoint == 0) Fail("font has no glyph for a character of \"" + job.text + "\"");
    if (FT_Load_Glyph(face, info[i].codepoint, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
      Fail("cannot load a glyph of \"" + job.text + "\"");
    FT_Outline& outline = face->glyph->outline;
    if (outline.n_points > 0) {
      writer.dx = penX + pos[i].x_offset;
      writer.dy = pos[i].y_offset;
      writer.Add(outline);
      writer.Finish();
      FT_BBox box;
      FT_Outline_Get_BBox(&outline, &box);
      long x0 = box.xMin + writer.dx, x1 = box.xMax + writer.dx;
      long y0 = -(box.yMax + writer.dy), y1 = -(box.yMin + writer.dy);
      if (!job.inked) {
        job.xMin = x0, job.xMax = x1, job.yMin = y0, job.yMax = y1;
        job.inked = true;
      } else {
        job.xMin = std::min(job.xMin, x0), job.xMax = std::max(job.xMax, x1);
        job.yMin = std::min(job.yMin, y0), job.yMax = std::max(job.yMax, y1);
      }
    }
    penX += pos[i].x_advance;
  }
  hb_buffer_destroy(buffer);
  if (!job.inked) Fail("\"" + job.text + "\" draws nothing");
  job.path = writer.d.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::string fill = "#1f2a44";
  double height = 256;
  std::string fontPath;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--fill" && i + 1 < argc) {
      fill = argv[++i];
    } else if (arg == "--height" && i + 1 < argc) {
      height = std::atof(argv[++i]);
    } else if (!arg.empty() && arg[0] != '-' && fontPath.empty()) {
      fontPath = arg;
    } else {
      Fail("usage: glyph_svg [--fill COLOUR] [--height PX] FONT < JOBS");
    }
  }
  if (fontPath.empty() || height <= 0) Fail("usage: glyph_svg [--fill COLOUR] [--height PX] FONT < JOBS");

  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) || FT_New_Face(library, fontPath.c_str(), 0, &face))
    Fail("cannot open font " + fontPath);
  hb_blob_t* blob = hb_blob_create_from_file(fontPath.c_str());
  hb_face_t* hbFace = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(hbFace);
  int upem = static_cast<int>(hb_face_get_upem(hbFace));
  hb_font_set_scale(font, upem, upem);  // positions in font units, like the unscaled outlines

  std::vector<Job> jobs;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty()) continue;
    auto tab = line.find('\t');
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) Fail("bad job line: " + line);
    Job job;
    job.output = line.substr(0, tab);
    job.text = line.substr(tab + 1);
    Shape(face, font, job);
    jobs.push_back(std::move(job));
  }
  if (jobs.empty()) return 0;

  long top = jobs[0].yMin, bottom = jobs[0].yMax;
  for (const Job& job : jobs) top = std::min(top, job.yMin), bottom = std::max(bottom, job.yMax);
  long margin = upem / 20;
  top -= margin, bottom += margin;
  double scale = height / static_cast<double>(bottom - top);
  for (const Job& job : jobs) {
    long left = job.xMin - margin, width = job.xMax - job.xMin + 2 * margin;
    std::ofstream out(job.output, std::ios::binary);
    if (!out) Fail("cannot write " + job.output);
    char size[64];
    std::snprintf(size, sizeof size, "width=\"%.0f\" height=\"%.0f\"", width * scale, height);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" " << size << " viewBox=\"" << left << ' ' << top << ' '
        << width << ' ' << (bottom - top) << "\"><path fill=\"" << fill << "\" d=\"" << job.path
        << "\"/></svg>\n";
    if (!out) Fail("cannot write " + job.output);
  }

  hb_font_destroy(font);
  hb_face_destroy(hbFace);
  hb_blob_destroy(blob);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return 0;
}

// The natural size of an SVG picture read from its root element must be the size the
// rasteriser itself gives the picture, so layout does not change with the faster path.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/picture.h"
#include "render_fixture.h"

namespace platform::testing {
namespace {

/// The size the rasteriser gives the picture when asked for its natural size.
bool DecodedSize(const std::string& svg, int& w, int& h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  SDL_Surface* s = rw && IMG_isSVG(rw) ? IMG_LoadSVG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s) return false;
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  return true;
}

const std::string kBody = R"(<rect x="1" y="1" width="8" height="6" fill="#f00"/></svg>)";

struct SizeCase {
  const char* name;
  std::string root;  // everything before the body
  bool fromHeader;   // the header alone gives the size
  int width, height;
};

TEST(SvgSizeFromHeader, MatchesWhatTheRasteriserGives) {
  const std::string ns = R"(xmlns="http://www.w3.org/2000/svg")";
  const std::vector<SizeCase> cases = {
      {"plain numbers", "<svg " + ns + R"( width="98" height="256" viewBox="-16 -772 483 1256">)", true, 98,
       256},
      {"only a viewBox", "<svg " + ns + R"( viewBox="0 0 36 36">)", true, 36, 36},
      {"viewBox with commas", "<svg " + ns + R"( viewBox="0,0,40.5,20">)", true, 41, 20},
      {"fractions round up", "<svg " + ns + R"( width="147.75" height="179.5" viewBox="48 -407 591 718">)",
       true, 148, 180},
      {"px and single quotes", "<svg " + ns + R"( width='30px' height = '12px'>)", true, 30, 12},
      {"points and inches", "<svg " + ns + R"( width="72pt" height="0.5in" viewBox="0 0 10 10">)", true, 96,
       48},
      {"millimetres", "<svg " + ns + R"( width="25.4mm" height="2.54cm">)", true, 96, 96},
      {"percent falls back to the viewBox",
       "<svg " + ns + R"( width="100%" height="100%" viewBox="0 0 64 32">)", true, 64, 32},
      {"prolog, comment and doctype",
       "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n<!DOCTYPE svg [ <!ENTITY a \"b\"> "
       "]>\n<svg " +
           ns + R"( width="20" height="10">)",
       true, 20, 10},
      {"exponent", "<svg " + ns + R"( width="1.2e1" height="6E0">)", true, 12, 6},
      {"a width and no height or viewBox", "<svg " + ns + R"( width="20">)", false, 0, 0},
      {"font-relative units", "<svg " + ns + R"( width="2em" height="2em" viewBox="0 0 10 10">)", false, 0,
       0},
      {"no size at all", "<svg " + ns + ">", false, 0, 0},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string svg = c.root + kBody;
    int w = 0, h = 0;
    ASSERT_EQ(SvgSizeFromHeader(svg, w, h), c.fromHeader);
    if (!c.fromHeader) continue;
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    int dw = 0, dh = 0;
    ASSERT_TRUE(DecodedSize(svg, dw, dh));
    EXPECT_EQ(w, dw);
    EXPECT_EQ(h, dh);
  }
}

TEST(SvgSizeFromHeader, RefusesWhatIsNoUsableRoot) {
  const std::vector<std::string> refused = {
      "",
      "plain text, not a picture",
      R"(<svgx width="1" height="1">)",
      R"(<html><svg width="10" height="10"></svg></html>)",
      R"(<svg width="10" height="10")",     // the start tag never ends
      R"(<svg width="10 height="10">)",     // a quote left open
      R"(<svg width="-10" height="10">)",   // no side may be negative
      R"(<svg width="0" height="0">)",      // nor empty
      R"(<svg width="1e30" height="10">)",  // nor beyond any screen
      R"(<svg viewBox="0 0 nan 10">)",
      "<!-- never closed <svg width=\"1\" height=\"1\">",
  };
  for (const std::string& text : refused) {
    int w = 0, h = 0;
    EXPECT_FALSE(SvgSizeFromHeader(text, w, h)) << text;
  }
}

TEST(SvgSizeFromHeader, PictureLoadingTakesTheSizeFromTheHeader) {
  std::ifstream in(CatSvgPath(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto cat = Picture::LoadAsset(CatSvgPath(), error);
  ASSERT_TRUE(cat) << error;
  int dw = 0, dh = 0;
  ASSERT_TRUE(DecodedSize(text.str(), dw, dh));
  EXPECT_EQ(cat->Width(), dw);
  EXPECT_EQ(cat->Height(), dh);
  EXPECT_NE(cat->ContentHash(), 0u);

  // A root without a size is still measured, by drawing it once.
  auto unsized = Picture::FromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg">)" + kBody, error);
  ASSERT_TRUE(unsized) << error;
  EXPECT_GT(unsized->Width(), 0);
  EXPECT_GT(unsized->Height(), 0);
}

}  // namespace
}  // namespace platform::testing

// Pixel tests of filled images: for each fill method, origin and direction, points of
// the filled part show the image's colour and points outside show the background.
#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "render_fixture.h"

namespace platform::testing {
namespace {

// One setting of the fill fields and the points to probe after drawing it. The outside points
// matter as much as the inside ones, since an image drawn whole would pass the inside checks.
struct FillCase {
  const char* name;
  FillMethod method;
  FillOrigin origin;
  bool clockwise;
  float amount;
  std::vector<Vec2> inside;  // canvas units from the image's centre, y up
  std::vector<Vec2> outside;
};

// Angles run anticlockwise from the right with y up, so the top is 90 and the bottom -90. The
// default radius of 60 is below the image's half size of 100, which keeps the point on the image
// at every angle.
Vec2 Polar(float degrees, float radius = 60) {
  return {std::cos(degrees * kDegToRad) * radius, std::sin(degrees * kDegToRad) * radius};
}

class FillTest : public RenderTest {
 protected:
  // The image is plain red without a sprite, so a pixel is either its colour or the black
  // background. It reaches from -100 to 100 on both axes around the centre of the screen.
  Image& MakeImage() {
    Node& canvasNode = world->CreateNode("Canvas");
    Canvas& canvas = canvasNode.AddComponent<Canvas>();
    canvas.referenceResolution = {400, 300};  // one canvas unit per pixel
    Node& n = world->CreateNode("Fill", &canvasNode);
    auto& rt = n.AddComponent<RectTransform>();
    rt.sizeDelta = {200, 200};
    Image& image = n.AddComponent<Image>();
    image.color = {1, 0, 0, 1};
    image.type = ImageType::Filled;
    return image;
  }
  // Turns y over, as screen rows count from the top: (-50, -50) becomes pixel (150, 200).
  static Vec2 ToScreen(Vec2 p) { return {200 + p.x, 150 - p.y}; }
};

TEST_F(FillTest, FilledPartMatchesMethodOriginAndDirection) {
  // One point inside each quadrant, off the axes, where the edges of quarter and half fills run.
  const Vec2 bl{-50, -50}, br{50, -50}, tl{-50, 50}, tr{50, 50};
  // Clockwise from the bottom leads to the left, so a quarter covers -90 to -180 degrees and holds
  // bl; an eighth stops at -135, between the probes at -110 and -160. Anticlockwise from the top,
  // 0.85 is 306 degrees and ends at 36, between the probes at 10 and 60. A linear fill of 0.3
  // takes 60 of the 200 units.
  const std::vector<FillCase> cases = {
      {"radial quarter from bottom clockwise",
       FillMethod::Radial360,
       FillOrigin::Bottom,
       true,
       0.25f,
       {bl},
       {br, tl, tr}},
      {"radial quarter from bottom anticlockwise",
       FillMethod::Radial360,
       FillOrigin::Bottom,
       false,
       0.25f,
       {br},
       {bl, tl, tr}},
      {"radial eighth from bottom clockwise",
       FillMethod::Radial360,
       FillOrigin::Bottom,
       true,
       0.125f,
       {Polar(-110)},
       {Polar(-70), Polar(-160), tl}},
      {"radial half from right clockwise",
       FillMethod::Radial360,
       FillOrigin::Right,
       true,
       0.5f,
       {bl, br},
       {tl, tr}},
      {"radial half from top clockwise",
       FillMethod::Radial360,
       FillOrigin::Top,
       true,
       0.5f,
       {tr, br},
       {tl, bl}},
      {"radial half from left clockwise",
       FillMethod::Radial360,
       FillOrigin::Left,
       true,
       0.5f,
       {tl, tr},
       {bl, br}},
      {"radial three quarters from left anticlockwise",
       FillMethod::Radial360,
       FillOrigin::Left,
       false,
       0.75f,
       {bl, br, tr},
       {tl}},
      {"radial 0.85 from top anticlockwise",
       FillMethod::Radial360,
       FillOrigin::Top,
       false,
       0.85f,
       {tl, bl, br, Polar(10)},
       {Polar(60)}},
      {"horizontal from left",
       FillMethod::Horizontal,
       FillOrigin::Left,
       true,
       0.3f,
       {{-80, 0}, {-80, 90}},
       {{0, 0}, {80, 0}}},
      {"horizontal from right",
       FillMethod::Horizontal,
       FillOrigin::Right,
       true,
       0.3f,
       {{80, 0}},
       {{0, 0}, {-80, 0}}},
      {"vertical from bottom",
       FillMethod::Vertical,
       FillOrigin::Bottom,
       true,
       0.3f,
       {{0, -80}, {90, -80}},
       {{0, 0}, {0, 80}}},
      {"vertical from top", FillMethod::Vertical, FillOrigin::Top, true, 0.3f, {{0, 80}}, {{0, 0}, {0, -80}}},
      {"empty", FillMethod::Radial360, FillOrigin::Bottom, true, 0, {}, {bl, br, tl, tr, {0, -60}}},
      {"full",
       FillMethod::Radial360,
       FillOrigin::Bottom,
       true,
       1,
       {bl, br, tl, tr, {95, 95}, {-95, -95}},
       {{105, 0}, {0, 105}}},
  };
  // One image serves all the cases, so each must set all four fill fields; one left out would
  // carry over from the case before.
  Image& image = MakeImage();
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    Draw();
    for (Vec2 p : c.inside) {
      Vec2 s = ToScreen(p);
      EXPECT_TRUE(Near(Pixel(int(s.x), int(s.y)), {1, 0, 0, 1}))
          << "expected filled at " << p.x << "," << p.y;
    }
    for (Vec2 p : c.outside) {
      Vec2 s = ToScreen(p);
      EXPECT_TRUE(Near(Pixel(int(s.x), int(s.y)), Color::Black()))
          << "expected empty at " << p.x << "," << p.y;
    }
  }
}

TEST_F(FillTest, FillOfATexturedImageShowsTheMatchingPartOfThePicture) {
  // Left half green, right half blue: a fill from the right shows only blue.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Rect left{0, 0, 10, 20}, right{10, 0, 10, 20};
  SDL_FillRect(s, &left, 0xFF00FF00);
  SDL_FillRect(s, &right, 0xFF0000FF);
  Image& image = MakeImage();
  image.sprite = Picture::FromSurface(s);
  // The red tint from MakeImage would hide the picture's green and blue; white leaves them as they
  // are.
  image.color = Color::White();
  image.fillMethod = FillMethod::Horizontal;
  image.fillOrigin = FillOrigin::Right;
  // Half of the 200 units from the right leaves x 200 to 300 on screen, where the blue half
  // belongs. With the fill ignored, pixel 150 would be green.
  image.fillAmount = 0.5f;
  Draw();
  EXPECT_TRUE(Near(Pixel(250, 150), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(Pixel(150, 150), Color::Black()));
}

TEST(FillGeometry, RadialFanCoversTheRightAreaOfANonSquareRect) {
  // A quarter covers exactly one quadrant of the rectangle, whatever its aspect ratio.
  std::vector<DrawVertex> v;
  std::vector<int> idx;
  BuildFill({0, 0, 400, 100}, FillMethod::Radial360, FillOrigin::Top, true, 0.25f, v, idx);
  double area = 0;
  // Adding to i keeps an empty index list harmless, where size() - 2 would wrap around as an
  // unsigned value.
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vec2 a = v[size_t(idx[i])].position, b = v[size_t(idx[i + 1])].position,
         c = v[size_t(idx[i + 2])].position;
    // Half the cross product of two edges is the triangle's area, and fabs makes its winding
    // irrelevant. Overlapping triangles count twice, so a fan folded over itself would miss the
    // expected 10000.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  EXPECT_NEAR(area, 400.0 * 100 / 4, 1);
  for (auto& p : v) {
    EXPECT_GE(p.position.x, 200 - 1e-3);  // clockwise from the top: the right side
    EXPECT_GE(p.position.y, 50 - 1e-3);
    // The texture coordinates follow the place in the whole rectangle, not in the filled part, so
    // the picture is cut and not squeezed. They run downwards: y = 100 at the top gives 0, and y =
    // 50 gives 0.5.
    EXPECT_NEAR(p.uv.x, p.position.x / 400, 1e-5);
    EXPECT_NEAR(p.uv.y, 1 - p.position.y / 100, 1e-5);
  }
}

}  // namespace
}  // namespace platform::testing

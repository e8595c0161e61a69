// Sprites in the world: tint and silhouette, draw order, vector rasters, screenshots.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "platform/render/line_renderer.h"
#include "platform/render/picture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "render_fixture.h"

namespace platform::testing {
namespace {

// Places sprites by world position and reads single pixels back. With 100 pixels per unit and the
// origin at pixel (200, 150), a point (x, y) lands at (200 + 100x, 150 - 100y), and the sample
// points in the tests follow from that.
class SpriteTest : public RenderTest {
 protected:
  // Makes the sprite one unit wide and high, so at the default position it covers x 150 to 250 and
  // y 100 to 200. Tests that need another size set it on the returned component.
  SpriteRenderer& AddSprite(const char* name, std::shared_ptr<Picture> picture, Vec3 at = {},
                            Node* parent = nullptr) {
    Node& n = world->CreateNode(name, parent);
    n.SetLocalPosition(at);
    auto& sr = n.AddComponent<SpriteRenderer>();
    sr.sprite = std::move(picture);
    sr.size = {1, 1};
    return sr;
  }
};

TEST_F(SpriteTest, BlackTintGivesTheSilhouetteWhiteTheOwnColours) {
  camera->backgroundColor = {1, 0, 1, 1};  // magenta: any mix with black keeps green at 0
  std::string error;
  auto cat = Picture::LoadAsset(CatSvgPath(), error);
  ASSERT_TRUE(cat) << error;
  ASSERT_TRUE(cat->IsVector());
  SpriteRenderer& sr = AddSprite("Cat", cat);
  // 250 pixels a side around the centre: x 75 to 325 and y 25 to 275, the range both loops scan.
  // Every second pixel each way makes 125 x 125 = 15625 samples.
  sr.size = {2.5f, 2.5f};
  Draw();
  int coloured = 0;
  for (int y = 25; y < 275; y += 2)
    for (int x = 75; x < 325; x += 2)
      if (Pixel(x, y).g > 0.4f) ++coloured;
  EXPECT_GT(coloured, 500) << "white tint should show the picture's own colours";

  sr.color = Color::Black();
  Draw();
  int black = 0, other = 0;
  for (int y = 25; y < 275; y += 2)
    for (int x = 75; x < 325; x += 2) {
      Color c = Pixel(x, y);
      if (c.r < 0.02f && c.g < 0.02f && c.b < 0.02f) ++black;
      // Black blended over magenta lowers red and blue equally and leaves green at 0: half cover
      // gives (0.5, 0, 0.5). Soft edges therefore pass, while any colour left from the picture
      // does not.
      bool backgroundOrBlack = c.g < 0.02f && std::abs(c.r - c.b) < 0.02f;
      if (!backgroundOrBlack) ++other;
    }
  EXPECT_GT(black, 3000);
  EXPECT_EQ(other, 0) << "a silhouette has no colour but black over the background";
  EXPECT_TRUE(Near(Pixel(5, 5), {1, 0, 1, 1}));
}

TEST_F(SpriteTest, SilhouetteKeepsTransparencyOfABitmap) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0x00000000);
  // The left five of ten columns are opaque. Drawn 100 pixels wide, the border falls at x 200, so
  // x 170 samples one half and x 230 the other.
  SDL_Rect opaque{0, 0, 5, 10};
  SDL_FillRect(s, &opaque, 0xFFFFCC00);
  camera->backgroundColor = {0, 0, 1, 1};
  SpriteRenderer& sr = AddSprite("Half", Picture::FromSurface(s));
  sr.color = Color::Black();
  Draw();
  EXPECT_TRUE(Near(Pixel(170, 150), Color::Black()));  // opaque half, left
  EXPECT_TRUE(Near(Pixel(230, 150), {0, 0, 1, 1}));    // transparent half shows the background
  // Mirrors the picture in place, so the same two sample points must swap their results.
  sr.flipX = true;
  Draw();
  EXPECT_TRUE(Near(Pixel(170, 150), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(Pixel(230, 150), Color::Black()));
}

// All sprites cover the same spot, so the colour of the centre pixel tells which was drawn last.
// The steps build on one another, with the fields set back before the hierarchy part.
TEST_F(SpriteTest, DrawOrderFollowsLayerThenOrderThenHierarchy) {
  // Listed from back to front.
  GetGraphics().SetSortingLayers({"Background", "Default", "Foreground"});
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  Node& group = world->CreateNode("Group");
  SpriteRenderer& a = AddSprite("A", Solid(0xFFFF0000), {}, &group);
  SpriteRenderer& b = AddSprite("B", Solid(0xFF00FF00), {}, &group);
  Draw();
  EXPECT_TRUE(Near(Pixel(200, 150), green)) << "later in the hierarchy draws on top";
  a.sortingOrder = 1;
  Draw();
  EXPECT_TRUE(Near(Pixel(200, 150), red)) << "higher order in layer on top";
  b.sortingLayer = "Foreground";
  Draw();
  EXPECT_TRUE(Near(Pixel(200, 150), green)) << "a later layer beats any order";
  b.sortingLayer = "Background";
  // Order 100 in the back layer must still lose to order 1 in Default, as the layer is compared
  // first.
  b.sortingOrder = 100;
  Draw();
  EXPECT_TRUE(Near(Pixel(200, 150), red));

  // A child after its parent, and a sibling subtree after the whole earlier one.
  a.sortingOrder = 0;
  b.sortingLayer = "Default";
  b.sortingOrder = 0;
  // The hierarchy is walked depth first: A, its child, then B, so green ends on top.
  AddSprite("Child of A", Solid(0xFF0000FF), {}, &a.GetNode());
  Draw();
  EXPECT_TRUE(Near(Pixel(200, 150), green)) << "B comes after A's whole subtree";
  // Moving B to the front of its siblings gives B, A, child, so the blue child is now last.
  b.GetNode().SetSiblingIndex(0);
  Draw();
  EXPECT_TRUE(Near(Pixel(200, 150), blue));

  // Screen canvases draw over every world drawable.
  Node& canvasNode = world->CreateNode("Canvas");
  canvasNode.AddComponent<Canvas>();
  Node& ui = world->CreateNode("Panel", &canvasNode);
  ui.AddComponent<RectTransform>().sizeDelta = {400, 400};
  ui.AddComponent<Image>().color = {1, 1, 0, 1};
  // Puts A as far forward as the world allows; the yellow panel must cover it all the same.
  a.sortingLayer = "Foreground";
  a.sortingOrder = 1000;
  Draw();
  EXPECT_TRUE(Near(Pixel(200, 150), {1, 1, 0, 1}));
  // A, B, the child and the panel are four drawables.
  EXPECT_GE(GetGraphics().DrawCalls(), 4);
}

TEST_F(SpriteTest, VectorPictureIsRasterisedAgainOnlyBeyondTheMargin) {
  std::string error;
  auto cat = Picture::LoadAsset(CatSvgPath(), error);
  ASSERT_TRUE(cat) << error;
  SpriteRenderer& sr = AddSprite("Cat", cat);
  TextureCache& cache = *GetGraphics().Cache();
  // Returns the running total of rasterisations, not those of this draw, so an unchanged number
  // means an existing raster was used.
  auto rastersAt = [&](float units) {
    sr.size = {units, units};
    Draw();
    return cache.VectorRasterisations();
  };
  EXPECT_EQ(rastersAt(1.0f), 1);   // 100 px
  // 105 pixels from a raster of 100 is still under the 110 where a new one is needed.
  EXPECT_EQ(rastersAt(1.05f), 1);  // within 10% larger
  EXPECT_EQ(rastersAt(0.6f), 1);   // smaller, still above half
  EXPECT_EQ(rastersAt(1.5f), 2);   // too large: a sharper raster
  EXPECT_EQ(rastersAt(1.0f), 2);   // the 150 px raster serves 100 px
  // 40 pixels is less than half of 100 and of 150, so neither raster serves.
  EXPECT_EQ(rastersAt(0.4f), 3);   // below half of every raster
  // The raster keeps the picture's aspect ratio, centred in a wide rectangle.
  sr.size = {3, 1};
  camera->backgroundColor = {1, 0, 1, 1};
  Draw();
  // The rectangle spans x 50 to 350, so x 60 is inside it and shows the background only because
  // the picture is not stretched.
  EXPECT_TRUE(Near(Pixel(60, 150), {1, 0, 1, 1})) << "the sides of a wide rectangle stay empty";
}

TEST_F(SpriteTest, ScreenshotIsWrittenAsPng) {
  AddSprite("Red", Solid(0xFFFF0000));
  Draw();
  // The process id keeps test runs at the same time from writing the same file.
  auto path = std::filesystem::temp_directory_path() / ("jejak-shot-" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(renderer->SaveScreenshot(path.string(), error)) << error;
  SDL_Surface* back = IMG_Load(path.string().c_str());
  ASSERT_TRUE(back) << IMG_GetError();
  // The PNG may load in another pixel format, and the reads below need 32-bit ARGB.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(argb->w, 400);
  EXPECT_EQ(argb->h, 300);
  Uint32 centre = static_cast<Uint32*>(argb->pixels)[150 * (argb->pitch / 4) + 200];
  Uint32 corner = static_cast<Uint32*>(argb->pixels)[0];
  // The mask drops alpha and compares the colour only.
  EXPECT_EQ(centre & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(corner & 0xFFFFFF, 0x000000u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(back);
  std::filesystem::remove(path);
  EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-dir/x.png", error));
  EXPECT_FALSE(error.empty());
}

TEST_F(SpriteTest, LineRendererDrawsThroughItsPoints) {
  Node& n = world->CreateNode("Line");
  auto& line = n.AddComponent<LineRenderer>();
  line.points = {{-1.5f, -1}, {-0.5f, 1}, {0.5f, -1}, {1.5f, 1}, {1.5f, -1}};
  line.width = 0.3f;
  line.color = {0, 1, 0, 1};
  Draw();
  for (size_t i = 0; i + 1 < line.points.size(); ++i) {
    // The first midpoint is (-1, 0), which is pixel (100, 150).
    Vec2 mid = (line.points[i].XY() + line.points[i + 1].XY()) / 2;
    Vec2 s = camera->WorldToScreen(mid);
    EXPECT_TRUE(Near(Pixel(int(s.x), int(s.y)), {0, 1, 0, 1})) << "segment " << i;
  }
  // World point (0, 1) is about 0.45 units from the nearest segment, well beyond the half width of
  // 0.15, so the space between the strokes must stay empty.
  EXPECT_TRUE(Near(Pixel(200, 50), Color::Black()));
  // Beyond both segments' ends at the sharp top: only the join covers it.
  Vec2 corner = camera->WorldToScreen(Vec3{-0.5f, 1.04f});
  EXPECT_TRUE(Near(Pixel(int(corner.x), int(corner.y)), {0, 1, 0, 1}));
}

TEST(PictureLoading, ReportsUnreadableFiles) {
  std::string error;
  EXPECT_FALSE(Picture::LoadAsset("no-such-picture.png", error));
  EXPECT_NE(error.find("no-such-picture.png"), std::string::npos);
  // Cleared so that the text of the first failure cannot satisfy the last check.
  error.clear();
  EXPECT_FALSE(Picture::FromSvg("plain text, not a picture", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform::testing

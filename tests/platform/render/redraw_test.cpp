// Redrawing only what changed: a frame whose drawables draw what they drew before is not drawn
// at all, and a frame drawn in part must look exactly like the same frame drawn whole.
#include <SDL.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/render/line_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/picture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render_fixture.h"

namespace platform::testing {
namespace {

// Builds one scene with world and canvas drawables side by side, draws it through DrawChanges, and
// compares the result with a full DrawFrame of the same state. The tests change the scene through
// the pointers kept here; the world owns what they point to.
class RedrawTest : public RenderTest {
 protected:
  void SetUp() override {
    // The base creates the world and the camera that the rest of this method fills in.
    RenderTest::SetUp();
    std::string error;
    cat = Picture::LoadAsset(CatSvgPath(), error);
    ASSERT_TRUE(cat) << error;
    camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    // The world: two overlapping sprites, a line and a text.
    a = &Sprite("A", Solid(0xFFFF0000), {-0.5f, 0, 0});
    // At 100 pixels per unit A covers x 100 to 200 and y 100 to 200, B x 150 to 250 and y 70 to
    // 170. They share 50 x 70 pixels, where a change to one has to redraw the other as well.
    b = &Sprite("B", cat, {0, 0.3f, 0});
    b->sortingOrder = 1;
    Node& line = world->CreateNode("Line");
    auto& lr = line.AddComponent<LineRenderer>();
    lr.points = {{-1.8f, -1.2f, 0}, {0, -0.8f, 0}, {1.5f, -1.3f, 0}};
    lr.width = 0.08f;
    lr.color = {1, 1, 0, 1};
    Node& label = world->CreateNode("Label");
    label.SetLocalPosition({1.2f, 1.1f, 0});
    mesh = &label.AddComponent<TextMesh>();
    mesh->text = "saya";
    mesh->fontSize = 0.3f;
    // A canvas: a panel, a text, a radial fill and an image half outside a mask.
    Node& canvasNode = world->CreateNode("Canvas");
    canvasNode.AddComponent<Canvas>();
    panel = &Element("Panel", canvasNode, {-700, -350}, {300, 200}).AddComponent<Image>();
    // Translucent, so a partial redraw must first restore what lies beneath it; blending over the
    // old pixels would darken or tint them twice.
    panel->color = {0, 0.8f, 0.3f, 0.7f};
    text = &Element("Text", canvasNode, {-700, -350}, {300, 100}).AddComponent<Text>();
    // Right-to-left script at first; a later case replaces it with Latin letters, which changes
    // the drawn extent too.
    text->text = "ساي";
    text->fontSize = 60;
    fill = &Element("Fill", canvasNode, {600, -300}, {250, 250}).AddComponent<Image>();
    fill->sprite = cat;
    fill->type = ImageType::Filled;
    fill->fillAmount = 0.3f;
    maskNode = &Element("Mask", canvasNode, {600, 300}, {200, 200});
    maskNode->AddComponent<RectMask2D>();
    // As large as the mask but shifted, so the clip cuts it. Its visible part depends on both
    // nodes and has to be redrawn when either moves.
    inMask = &Element("In Mask", *maskNode, {80, 60}, {200, 200}).AddComponent<Image>();
    inMask->sprite = cat;
    GetGraphics().SetRedrawChangesOnly(true);
    GetGraphics().SetDrawStage(false);  // only the test draws
  }

  SpriteRenderer& Sprite(const char* name, std::shared_ptr<Picture> picture, Vec3 at) {
    Node& n = world->CreateNode(name);
    n.SetLocalPosition(at);
    auto& sr = n.AddComponent<SpriteRenderer>();
    sr.sprite = std::move(picture);
    sr.size = {1, 1};
    return sr;
  }
  // Adds the RectTransform itself; callers add the graphic or the mask to the node they get back.
  Node& Element(const char* name, Node& parent, Vec2 at, Vec2 size) {
    Node& n = world->CreateNode(name, &parent);
    auto& rt = n.AddComponent<RectTransform>();
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return n;
  }

  // Copies the bytes, since the next draw goes to the same surface. Row padding is included.
  std::vector<unsigned char> Frame() const {
    SDL_Surface* s = renderer->Surface();
    const auto* p = static_cast<const unsigned char*>(s->pixels);
    return {p, p + size_t(s->pitch) * size_t(s->h)};
  }
  /// Pixels of the frame drawn in part that differ from the same frame drawn whole.
  int DifferencesFromAWholeFrame() {
    // The part-drawn frame must be saved before DrawFrame paints over it. Afterwards the surface
    // holds the whole frame, and the next DrawChanges builds on that.
    std::vector<unsigned char> part = Frame();
    GetGraphics().DrawFrame();
    std::vector<unsigned char> whole = Frame();
    int differ = 0;
    for (size_t i = 0; i + 4 <= part.size(); i += 4)
      if (std::memcmp(&part[i], &whole[i], 4) != 0) ++differ;
    return differ;
  }
  long long ChangedPixels() const {
    long long n = 0;
    // Overlapping rectangles would be counted twice, so the sum can be above the true area but not
    // below it. The cast widens the product before it is taken.
    for (const PixelRect& r : GetGraphics().ChangedArea()) n += (long long)r.width * r.height;
    return n;
  }
  // Hides the base method, which is not const, so that ChangedPixels can call it.
  Graphics& GetGraphics() const { return world->Get<Graphics>(); }

  std::shared_ptr<Picture> cat;
  // Not owners: panel dangles once the case that destroys its node has run.
  SpriteRenderer *a = nullptr, *b = nullptr;
  TextMesh* mesh = nullptr;
  Image *panel = nullptr, *fill = nullptr, *inMask = nullptr;
  Text* text = nullptr;
  Node* maskNode = nullptr;
};

TEST_F(RedrawTest, AFrameWithNothingChangedIsNotDrawn) {
  Graphics& g = GetGraphics();
  g.DrawChanges();
  EXPECT_TRUE(g.FrameChanged()) << "the first frame is drawn whole";
  ASSERT_EQ(g.ChangedArea().size(), 1u);
  EXPECT_EQ(g.ChangedArea()[0], (PixelRect{0, 0, 400, 300}));
  // Stepping the world without any change must not count as a change by itself.
  for (int i = 0; i < 3; ++i) {
    world->Step();
    g.DrawChanges();
    EXPECT_FALSE(g.FrameChanged()) << "frame " << i;
    EXPECT_TRUE(g.ChangedArea().empty());
  }
  // The same look set again is no change either.
  a->color = Color::White();
  a->GetNode().SetLocalPosition({-0.5f, 0, 0});
  mesh->text = "saya";
  g.DrawChanges();
  EXPECT_FALSE(g.FrameChanged());
  // Nothing differs in the scene, yet the next frame is drawn whole: 400 x 300 is 120000 pixels.
  g.InvalidateFrame();
  g.DrawChanges();
  EXPECT_TRUE(g.FrameChanged());
  EXPECT_EQ(ChangedPixels(), 400 * 300);
}

// The cases build on each other and their order matters: B can only be switched on after it was
// off, and the panel is recoloured before it is destroyed. An added case starts from the state the
// ones above it leave.
TEST_F(RedrawTest, EveryKindOfChangeIsRedrawnAndLooksAsTheWholeFrame) {
  struct Case {
    const char* what;
    std::function<void()> change;
    bool small;  // redrawn in part (else whole)
  };
  const Case cases[] = {
      {"a sprite moves",
       [&] {
         a->GetNode().SetLocalPosition({-0.4f, 0.05f, 0});
       },
       true},
      {"a tint",
       [&] {
         b->color = {0.5f, 1, 1, 1};
       },
       true},
      {"a sprite under another is recoloured",
       [&] {
         // B overlaps A and lies above it, so B has to be drawn again over the new colour although
         // B did not change.
         a->color = {0, 0, 1, 1};
       },
       true},
      {"the draw order", [&] { a->sortingOrder = 2; }, true},
      {"a node is switched off", [&] { b->GetNode().SetActive(false); }, true},
      {"and on", [&] { b->GetNode().SetActive(true); }, true},
      {"a component is disabled", [&] { a->SetEnabled(false); }, true},
      {"a world text", [&] { mesh->text = "buku"; }, true},
      {"a UI text", [&] { text->text = "saya"; }, true},
      {"a fill", [&] { fill->fillAmount = 0.65f; }, true},
      {"a panel's colour",
       [&] {
         panel->color = {1, 1, 1, 0.4f};
       },
       true},
      {"a masked image moves",
       [&] {
         inMask->GetNode().GetComponent<RectTransform>()->anchoredPosition = {40, 0};
       },
       true},
      {"the mask moves",
       [&] {
         // The image is a child of the mask, so both the clip and the picture in it shift.
         maskNode->GetComponent<RectTransform>()->anchoredPosition = {580, 280};
       },
       true},
      {"a node is destroyed", [&] { world->DestroyNow(panel->GetNode()); }, true},
      {"the camera moves (the world, not the screen canvas)",
       [&] {
         // 0.2 units move the world drawables by 20 pixels while the canvas stays. Their old and
         // new places together must still be less than half the screen.
         camera->GetNode().SetLocalPosition({0.2f, 0, -10});
       },
       true},
      {"the background",
       [&] {
         // Changes what shows wherever nothing opaque lies, so a full redraw is expected.
         camera->backgroundColor = {0, 0, 0, 1};
       },
       false},
  };
  Graphics& g = GetGraphics();
  g.DrawChanges();
  for (const Case& c : cases) {
    c.change();
    g.DrawChanges();
    // FrameChanged and the changed area are read before the comparison below, which draws a frame
    // of its own.
    EXPECT_TRUE(g.FrameChanged()) << c.what;
    if (c.small) {
      // Less than 60000 of the 120000 pixels.
      EXPECT_LT(ChangedPixels(), 400 * 300 / 2) << c.what;
    } else {
      EXPECT_EQ(ChangedPixels(), 400 * 300) << c.what;
    }
    EXPECT_EQ(DifferencesFromAWholeFrame(), 0) << c.what;
    // With no change since, this must stay idle, even though the last draw was a whole DrawFrame
    // and not DrawChanges.
    g.DrawChanges();
    EXPECT_FALSE(g.FrameChanged()) << c.what << ": the frame after";
  }
}

TEST_F(RedrawTest, ParticlesKeepTheFrameChangingWhileTheyFly) {
  Node& n = world->CreateNode("Sparks");
  auto& emitter = n.AddComponent<ParticleEmitter>();
  emitter.burstCount = 20;
  // With no steady rate the 20 sparks of the burst are all there is, so the emitter comes to rest
  // soon after its 0.2 second lifetime.
  emitter.rate = 0;
  emitter.lifetime = 0.2f;
  emitter.duration = 0.1f;
  emitter.playOnStart = false;
  Graphics& g = GetGraphics();
  // Records the scene without sparks, so that later changes come from the emitter alone.
  g.DrawChanges();
  emitter.Play();
  int changed = 0, frames = 0;
  // Runs at least two frames, in case the emitter is not busy at once, and at most 60, so an
  // emitter that does not stop cannot hang the test.
  for (; frames < 60 && (emitter.IsBusy() || frames < 2); ++frames) {
    world->Step();
    g.DrawChanges();
    if (g.FrameChanged()) ++changed;
    EXPECT_EQ(DifferencesFromAWholeFrame(), 0) << "frame " << frames;
  }
  // Leaves room for two quiet frames, for example before the first spark shows or after the last:
  // of 14 frames at least 12 must change.
  EXPECT_GE(changed, frames - 2);
  // The loop has already drawn the frame in which the emitter came to rest, so nothing is left to
  // erase.
  world->Step();
  g.DrawChanges();
  EXPECT_FALSE(g.FrameChanged()) << "the last spark is gone";
}

}  // namespace
}  // namespace platform::testing

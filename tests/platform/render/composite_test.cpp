// Still layers drawn as one texture: a marked node's drawables, unchanged for a few frames, are
// drawn once into a texture and copied from then on; the frame looks as it did layered, any
// change draws the layers again, and redrawing only changes stays exact.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/render/composite_layers.h"
#include "platform/render/picture.h"
#include "platform/render/sprite_renderer.h"
#include "render_fixture.h"

namespace platform::testing {
namespace {

// Blending in steps (into the texture, then over the frame) rounds a little differently.
constexpr int kTolerance = 6;

class CompositeTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    std::string error;
    cat = Picture::LoadAsset(CatSvgPath(), error);
    ASSERT_TRUE(cat) << error;
    camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    GetGraphics().SetDrawStage(false);  // only the test draws
    Sprite("Sky", nullptr, Solid(0xFFE0F0FF), {0, 0, 0}, {4, 3}, -10);
    // Two letters as the tracing scene lays them out: their layers by sorting order, so the
    // layers of the two are drawn interleaved (tracks, then the tinted half-clear strokes).
    for (int i = 0; i < 2; ++i) {
      Node& letter = world->CreateNode(i == 0 ? "Letter A" : "Letter B");
      letter.SetLocalPosition({i == 0 ? -0.6f : 0.6f, 0, 0});
      letter.AddComponent<CompositeLayers>();
      letters.push_back(&letter);
      tracks.push_back(&Sprite("Track", &letter, cat, {0, 0, 0}, {1.6f, 1.6f}, 10));
      SpriteRenderer& stroke = Sprite("Stroke", &letter, cat, {0.2f, -0.1f, 0}, {1.2f, 1.2f}, 12);
      stroke.color = {0.23f, 0.53f, 1, 0.6f};
      strokes.push_back(&stroke);
    }
  }

  SpriteRenderer& Sprite(const char* name, Node* parent, std::shared_ptr<Picture> picture, Vec3 at, Vec2 size,
                         int order) {
    Node& n = world->CreateNode(name, parent);
    n.SetLocalPosition(at);
    auto& sr = n.AddComponent<SpriteRenderer>();
    sr.sprite = std::move(picture);
    sr.size = size;
    sr.sortingOrder = order;
    return sr;
  }

  std::vector<Uint32> Frame() const {
    SDL_Surface* s = renderer->Surface();
    std::vector<Uint32> pixels;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      pixels.insert(pixels.end(), row, row + s->w);
    }
    return pixels;
  }
  /// The largest difference of a channel between two frames, in 1/255.
  static int Largest(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
    return most;
  }
  /// The frame as it is drawn layered: the markers off for one frame.
  std::vector<Uint32> LayeredFrame() {
    for (Node* letter : letters) letter->GetComponent<CompositeLayers>()->SetEnabled(false);
    Draw();
    std::vector<Uint32> layered = Frame();
    for (Node* letter : letters) letter->GetComponent<CompositeLayers>()->SetEnabled(true);
    return layered;
  }
  void DrawUntilStill() {
    for (int i = 0; i <= Graphics::kRestlessFrames; ++i) Draw();
  }

  std::shared_ptr<Picture> cat;
  std::vector<Node*> letters;
  std::vector<SpriteRenderer*> tracks, strokes;
};

TEST_F(CompositeTest, StillLayersAreDrawnAsOneTextureThatLooksAsTheyDid) {
  Graphics& g = GetGraphics();
  Draw();
  EXPECT_EQ(g.CompositesDrawn(), 0) << "not still yet";
  const std::vector<Uint32> layered = Frame();
  const int layeredCalls = g.DrawCalls();
  for (int i = 0; i < Graphics::kStillFrames; ++i) Draw();
  // The two letters overlap and their layers interleave: composed together, in one copy.
  EXPECT_EQ(g.CompositesDrawn(), 1);
  EXPECT_EQ(layeredCalls, 5);
  EXPECT_LE(Largest(layered, Frame()), kTolerance)
      << "half-clear tinted strokes over soft edges, blended as before";
  Draw();
  EXPECT_EQ(g.CompositesDrawn(), 1) << "kept while still";

  // Apart, each letter is a picture of its own.
  letters[1]->SetLocalPosition({1.6f, 0.5f, 0});
  DrawUntilStill();
  EXPECT_EQ(g.CompositesDrawn(), 2);
  const std::vector<Uint32> composed = Frame();
  EXPECT_LE(Largest(LayeredFrame(), composed), kTolerance);
}

TEST_F(CompositeTest, AnyChangeDrawsTheLayersAgainUntilTheyAreStillOnceMore) {
  Graphics& g = GetGraphics();
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a colour",
       [&] {
         strokes[0]->color = {1, 0.2f, 0.2f, 0.6f};
       }},
      {"a move",
       [&] {
         letters[0]->SetLocalPosition({-1.0f, 0.1f, 0});
       }},
      {"a layer hidden", [&] { strokes[1]->GetNode().SetActive(false); }},
      {"a layer shown", [&] { strokes[1]->GetNode().SetActive(true); }},
      {"a picture", [&] { tracks[1]->sprite = Solid(0xFF308030); }},
      {"a layer more",
       [&] {
         Sprite("Number", letters[0], Solid(0xFF000000), {0, 0, 0}, {0.2f, 0.2f}, 14);
       }},
  };
  DrawUntilStill();
  ASSERT_EQ(g.CompositesDrawn(), 1);
  for (const auto& [what, change] : changes) {
    change();
    Draw();
    EXPECT_EQ(g.CompositesDrawn(), 0) << what << ": drawn layered at once";
    const std::vector<Uint32> changed = Frame();
    EXPECT_EQ(Largest(LayeredFrame(), changed), 0) << what;
    Draw();
    for (int i = 0; i < Graphics::kStillFrames; ++i) Draw();
    EXPECT_EQ(g.CompositesDrawn(), 0) << what << ": a group that just changed waits longer";
    DrawUntilStill();
    EXPECT_EQ(g.CompositesDrawn(), 1) << what;
    EXPECT_LE(Largest(LayeredFrame(), Frame()), kTolerance) << what;
    Draw();
  }
}

TEST_F(CompositeTest, SomethingElseDrawnAmongTheLayersAndOverThemKeepsThemLayered) {
  Graphics& g = GetGraphics();
  // Drawn after the tracks and before the strokes, over letter A.
  SpriteRenderer& between = Sprite("Between", nullptr, Solid(0xFF20A020), {-0.6f, 0.2f, 0}, {0.5f, 0.5f}, 11);
  DrawUntilStill();
  EXPECT_EQ(g.CompositesDrawn(), 0);
  // Away from the letters it no longer matters where it comes in the order.
  between.GetNode().SetLocalPosition({0, 1.3f, 0});
  between.size = {0.2f, 0.2f};
  DrawUntilStill();
  EXPECT_EQ(g.CompositesDrawn(), 1);
  EXPECT_LE(Largest(LayeredFrame(), Frame()), kTolerance);
  // Above everything, it may cover them as it likes.
  between.sortingOrder = 50;
  between.GetNode().SetLocalPosition({-0.6f, 0.2f, 0});
  DrawUntilStill();
  EXPECT_EQ(g.CompositesDrawn(), 1);
  EXPECT_LE(Largest(LayeredFrame(), Frame()), kTolerance);
}

TEST_F(CompositeTest, RedrawingOnlyChangesAroundAComposedGroupLooksAsAWholeFrame) {
  Graphics& g = GetGraphics();
  g.SetRedrawChangesOnly(true);
  SpriteRenderer& ball = Sprite("Ball", nullptr, Solid(0xFFFF8000), {-1.6f, 1.2f, 0}, {0.3f, 0.3f}, 50);
  auto drawChanges = [&] {
    g.DrawChanges();
    std::vector<Uint32> part = Frame();
    g.DrawFrame();
    return Largest(part, Frame());
  };
  for (int i = 0; i <= Graphics::kStillFrames; ++i) g.DrawChanges();
  ASSERT_EQ(g.CompositesDrawn(), 1);
  EXPECT_EQ(drawChanges(), 0);
  // The frame in which the letters become one picture redraws them.
  strokes[0]->color = {1, 0.2f, 0.2f, 0.6f};
  g.DrawChanges();
  for (int i = 0; i < Graphics::kRestlessFrames - 1; ++i) g.DrawChanges();
  std::vector<PixelRect> areas;
  for (int i = 0; i < 3 && g.CompositesDrawn() == 0; ++i) {
    g.DrawChanges();
    areas = g.ChangedArea();
  }
  ASSERT_EQ(g.CompositesDrawn(), 1);
  EXPECT_FALSE(areas.empty()) << "the composed picture replaces the layers on screen";
  g.DrawChanges();
  EXPECT_FALSE(g.FrameChanged()) << "and then nothing changes";
  // A ball flying over the composed letters is redrawn in parts, exactly as a whole frame.
  for (int i = 0; i < 12; ++i) {
    ball.GetNode().SetLocalPosition({-1.6f + 0.27f * float(i), 1.2f - 0.2f * float(i), 0});
    EXPECT_EQ(drawChanges(), 0) << "step " << i;
    EXPECT_EQ(g.CompositesDrawn(), 1) << "step " << i;
  }
}

}  // namespace
}  // namespace platform::testing

// Canvas scaling, rectangle layout, UI hit testing and clipping, particles.
#include "platform/ui/canvas.h"

#include <functional>

#include "platform/input/pointer_router.h"
#include "platform/render/particle_emitter.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render_fixture.h"

namespace platform::testing {
namespace {

// Gives each test one canvas on its own node, under which the test builds its elements. Fields set
// on an element take effect at its next layout, which a test brings about with ApplyLayout, Draw
// or Collect before it reads node positions.
class CanvasTest : public RenderTest {
 protected:
  void SetUp() override {
    // The base fixture comes first because world is used on the next line.
    RenderTest::SetUp();
    canvasNode = &world->CreateNode("Canvas");
    canvas = &canvasNode->AddComponent<Canvas>();
  }
  // A null parent means the canvas, not the root of the world, so an element made here has a
  // canvas to be laid out in.
  RectTransform& Element(const char* name, Node* parent = nullptr) {
    Node& n = world->CreateNode(name, parent ? parent : canvasNode);
    return n.AddComponent<RectTransform>();
  }
  Node* canvasNode = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(CanvasTest, ExpandKeepsTheReferenceAreaOnPhonesAndTablets) {
  struct Case {
    Vec2 screen;
    float scale;
    Vec2 size;
  };
  // Expand takes the smaller of the two ratios of screen to reference and lets the canvas grow on
  // the other axis. The tablet gives 2048 / 1920 = 1.067 across and 1536 / 1080 = 1.422 down, so
  // the scale is 1.067 and the height 1536 / 1.067 = 1440.
  const Case cases[] = {
      {{1920, 1080}, 1, {1920, 1080}},
      {{2340, 1080}, 1, {2340, 1080}},              // a wide phone: extra width
      {{2048, 1536}, 2048 / 1920.f, {1920, 1440}},  // a 4:3 tablet: extra height
      {{960, 540}, 0.5f, {1920, 1080}},
  };
  for (const Case& c : cases) {
    world->SetScreenSize(c.screen);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4);
    EXPECT_NEAR(canvas->Size().x, c.size.x, 0.5);
    EXPECT_NEAR(canvas->Size().y, c.size.y, 0.5);
  }
  canvas->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // A match of 1 follows the height alone, so the tablet that had a scale of 1.067 above now gets
  // 1.422.
  canvas->matchWidthOrHeight = 1;
  world->SetScreenSize({2048, 1536});
  EXPECT_NEAR(canvas->ScaleFactor(), 1536 / 1080.f, 1e-4);
}

TEST_F(CanvasTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  world->SetScreenSize({2340, 1080});
  RectTransform& corner = Element("Back");  // top-right corner, 20 units in
  corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
  corner.sizeDelta = {100, 100};
  corner.anchoredPosition = {-20, -20};
  corner.ApplyLayout();
  Rect s = corner.ScreenRect();
  // With anchors and pivot at the top right, the right edge is at 2340 - 20 and the left edge 100
  // further in. Screen y runs downwards, so 20 units below the top reads as y = 20.
  EXPECT_NEAR(s.x, 2340 - 120, 0.01);
  EXPECT_NEAR(s.y, 20, 0.01);
  EXPECT_NEAR(s.width, 100, 0.01);

  RectTransform& stretch = Element("Panel");
  stretch.anchorMin = {0, 0};
  stretch.anchorMax = {1, 1};
  stretch.sizeDelta = {0, 0};
  // Over stretched anchors the offsets are gaps from the parent's edges, negative at the right and
  // the top. The size follows from them, 2340 - 40 - 40 = 2260 wide, so setting sizeDelta after
  // these calls would undo them.
  stretch.SetOffsetMin({40, 10});
  stretch.SetOffsetMax({-40, -10});
  EXPECT_NEAR(stretch.Width(), 2340 - 80, 0.01);
  EXPECT_NEAR(stretch.Height(), 1080 - 20, 0.01);
  EXPECT_EQ(stretch.OffsetMin(), Vec2(40, 10));

  RectTransform& child = Element("Half", &stretch.GetNode());  // left half of the panel
  child.anchorMin = {0, 0};
  // Anchors are fractions of the parent, here the panel and not the screen: the child is 2260 / 2
  // = 1130 wide and starts at the panel's left edge, x = 40.
  child.anchorMax = {0.5f, 1};
  child.sizeDelta = {0, 0};
  child.ApplyLayout();
  Rect c = child.ScreenRect();
  EXPECT_NEAR(c.x, 40, 0.01);
  EXPECT_NEAR(c.width, (2340 - 80) / 2.f, 0.01);
  EXPECT_NEAR(c.y, 10, 0.01);
  EXPECT_TRUE(child.ContainsScreenPoint({50, 500}));
  EXPECT_FALSE(child.ContainsScreenPoint({2000, 500}));

  // A screen twice as large scales everything, anchors keep the corner in the corner.
  world->SetScreenSize({4680, 2160});
  // The scale is now 2, so the 120 units between the left edge and the side of the screen take 240
  // pixels.
  corner.ApplyLayout();
  s = corner.ScreenRect();
  EXPECT_NEAR(s.x, 4680 - 240, 0.01);
  EXPECT_NEAR(s.width, 200, 0.01);
}

// A phone's notch and home bar: what a child presses or reads at an edge keeps clear of them, the
// pictures of the scenery and whatever stretches or sits in the middle keep the whole screen.
TEST_F(CanvasTest, ControlsAtAnEdgeKeepClearOfTheCoveredEdges) {
  world->SetScreenSize({2340, 1080});
  world->SetSafeAreaInsets({130, 0, 100, 58});
  auto corner = [&](const char* name, Vec2 anchor) -> RectTransform& {
    RectTransform& r = Element(name);
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.sizeDelta = {100, 100};
    return r;
  };
  RectTransform& back = corner("Back", {0, 1});
  back.GetNode().AddComponent<Button>();
  RectTransform& counter = corner("Counter", {1, 0});
  Element("Count", &counter.GetNode()).GetNode().AddComponent<Text>();
  RectTransform& tree = corner("Tree", {0, 0});
  tree.GetNode().AddComponent<Image>();
  RectTransform& sky = Element("Sky");
  sky.anchorMin = {0, 0};
  sky.anchorMax = {1, 1};
  sky.sizeDelta = {0, 0};
  sky.GetNode().AddComponent<Image>();
  for (RectTransform* r : {&back, &counter, &tree, &sky}) r->ApplyLayout();
  EXPECT_EQ(back.ScreenRect(), (Rect{130, 0, 100, 100}));
  EXPECT_EQ(counter.ScreenRect(), (Rect{2340 - 100 - 100, 1080 - 58 - 100, 100, 100}));
  EXPECT_EQ(tree.ScreenRect(), (Rect{0, 980, 100, 100})) << "a picture alone reaches the corner";
  EXPECT_EQ(sky.ScreenRect(), (Rect{0, 0, 2340, 1080}));

  world->SetSafeAreaInsets({});  // the phone turned to a side without a notch: back to the edge
  back.ApplyLayout();
  EXPECT_EQ(back.ScreenRect(), (Rect{0, 0, 100, 100}));
}

// A layout is done again only when something it depends on changed, and then in the next frame
// drawn: each change below moves the element where the new layout puts it.
TEST_F(CanvasTest, EveryChangeALayoutDependsOnLaysItOutInTheNextFrame) {
  world->SetScreenSize({1920, 1080});
  RectTransform& panel = Element("Panel");  // the whole screen, 100 units in
  panel.anchorMin = {0, 0};
  panel.anchorMax = {1, 1};
  // Over stretched anchors sizeDelta is added to the parent's size, which gives 1720 x 880. The
  // corner's local position counts from the panel's centre, hence half of that, (860, 440), in the
  // first check.
  panel.sizeDelta = {-200, -200};
  RectTransform& corner = Element("Corner", &panel.GetNode());  // the panel's top-right corner
  corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
  corner.sizeDelta = {50, 50};
  RectTransform& other = Element("Other");
  other.sizeDelta = {400, 400};
  other.anchoredPosition = {-500, 0};
  // The pass that lays out before drawing, without the drawing (which would take the screen's
  // size from the renderer).
  auto layout = [&] { GetGraphics().Collect(); };
  layout();
  auto at = [&] { return corner.GetNode().LocalPosition().XY(); };
  EXPECT_EQ(at(), Vec2(860, 440));

  // The changes add up: each case starts from the state the one before it left, so moving or
  // removing a case alters the expected values of those after it.
  struct Case {
    const char* change;
    std::function<void()> apply;
    Vec2 expected;
  };
  // The node sits at its pivot, so a new pivot alone leaves it at (850, 440). Left anchors give
  // -860 - 10 = -870. The panel shrunk to 1520 x 680 gives -760 - 10 = -770, and the wider screen
  // makes it 1940 wide, so -970 - 10 = -980.
  const Case cases[] = {
      {"its anchored position, set as a field",
       [&] {
         corner.anchoredPosition = {-10, 0};
       },
       {850, 440}},
      {"its pivot",
       [&] {
         corner.pivot = {0, 1};
       },
       {850, 440}},
      {"its anchors",
       [&] {
         corner.anchorMin = corner.anchorMax = {0, 1};
       },
       {-870, 440}},
      {"its parent's size",
       [&] {
         panel.sizeDelta = {-400, -400};
       },
       {-770, 340}},
      {"the screen's size",
       [&] {
         world->SetScreenSize({2340, 1080});
       },
       {-980, 340}},
      {"its parent", [&] { corner.GetNode().SetParent(&other.GetNode(), false); }, {-210, 200}},
      {"a move by something else (a tween), then its parent's size",
       [&] {
         // The layout has to take this move over as a new anchored position: the anchor is at
         // (-200, 200), so the offset becomes (0, 0). A parent 600 wide then puts the anchor, and
         // the element, at -300; the old offset of -10 would give -310.
         corner.GetNode().SetLocalPosition({-200, 200, 0});
         other.sizeDelta = {600, 400};
       },
       {-300, 200}},
  };
  for (const Case& c : cases) {
    c.apply();
    layout();
    EXPECT_EQ(at(), c.expected) << c.change;
  }
  // A layout that took its own last result for a move from outside would drift here.
  layout();  // nothing changed: it stays
  EXPECT_EQ(at(), Vec2(-300, 200));
}

TEST_F(CanvasTest, MovingTheNodeMovesTheAnchoredPosition) {
  RectTransform& rt = Element("Card");
  rt.anchoredPosition = {10, 20};
  rt.ApplyLayout();
  EXPECT_EQ(rt.GetNode().LocalPosition(), Vec3(10, 20, 0));
  rt.GetNode().SetLocalPosition({110, 20, 0});  // as a tween would
  // The pass finds the node away from where the last layout put it and carries the move into the
  // field. Without that, the next layout would pull a tweened node back to (10, 20).
  Draw();
  EXPECT_EQ(rt.anchoredPosition, Vec2(110, 20));
  // Unlike an assignment to the field, the setter moves the node at once, with no layout in
  // between.
  rt.SetAnchoredPosition({0, 0});
  EXPECT_EQ(rt.GetNode().LocalPosition(), Vec3(0, 0, 0));
}

TEST_F(CanvasTest, TopMostRaycastTargetTakesThePointer) {
  // One canvas unit is one pixel at this size, so the back covers x 50 to 350 and the front 150 to
  // 250. A press at x = 80 meets only the back, and one at 10 meets neither.
  canvas->referenceResolution = {400, 300};
  RectTransform& back = Element("Back");
  back.sizeDelta = {300, 200};
  back.GetNode().AddComponent<Image>();
  RectTransform& front = Element("Front");
  front.sizeDelta = {100, 100};
  Image& frontImage = front.GetNode().AddComponent<Image>();
  RectTransform& label = Element("Label", &front.GetNode());
  label.GetNode().AddComponent<Text>().text = "saya";
  Vec2 centre{200, 150};
  EXPECT_EQ(HitTestUi(*world, centre), &front.GetNode()) << "a label does not take presses by default";
  EXPECT_EQ(HitTestUi(*world, {80, 150}), &back.GetNode());
  EXPECT_EQ(HitTestUi(*world, {10, 10}), nullptr);
  frontImage.raycastTarget = false;
  EXPECT_EQ(HitTestUi(*world, centre), &back.GetNode());

  // A later screen canvas of higher order is on top of this one.
  Node& popupCanvas = world->CreateNode("Popup");
  popupCanvas.AddComponent<Canvas>().sortingOrder = 5;
  // The popup is the newer canvas, yet 10 against 5 keeps the first one on top; once it drops to 0
  // the popup wins. The sorting order counts before the order of creation.
  canvas->sortingOrder = 10;
  Node& popup = world->CreateNode("Dialog", &popupCanvas);
  popup.AddComponent<RectTransform>().sizeDelta = {50, 50};
  popup.AddComponent<Image>();
  EXPECT_EQ(HitTestUi(*world, centre), &back.GetNode());
  canvas->sortingOrder = 0;
  EXPECT_EQ(HitTestUi(*world, centre), &popup);

  // The pointer router asks the canvas first.
  EXPECT_EQ(world->Get<PointerRouter>().HitTest(centre), &popup);

  // Images in the world outside a canvas never take presses.
  Node& stroke = world->CreateNode("Stroke");
  stroke.AddComponent<Image>();
  // The front image is still active but gave up its presses above, and the label takes none, so
  // only the stroke is left that could wrongly be hit.
  popup.SetActive(false);
  back.GetNode().SetActive(false);
  EXPECT_EQ(HitTestUi(*world, centre), nullptr);
}

// The UI hit test starts from the registered canvases instead of walking the world: it must
// see exactly the canvas part of the drawing pass, in the same order.
TEST_F(CanvasTest, TheCanvasesAloneAreCollectedAsTheWholePassWouldOrderThem) {
  canvas->referenceResolution = {400, 300};
  Element("Back").GetNode().AddComponent<Image>();
  for (int i = 0; i < 50; ++i) world->CreateNode("Letter " + std::to_string(i)).AddComponent<Image>();
  Node& second = world->CreateNode("Second");
  second.AddComponent<Canvas>().sortingOrder = -1;
  world->CreateNode("Under", &second).AddComponent<RectTransform>().GetNode().AddComponent<Image>();
  Node& nested = world->CreateNode("Nested", &second);
  nested.AddComponent<Canvas>().sortingOrder = 9;  // inside another: part of the outer group
  world->CreateNode("Deep", &nested).AddComponent<Image>();
  Node& hidden = world->CreateNode("Hidden");
  hidden.AddComponent<Canvas>();
  world->CreateNode("Off", &hidden).AddComponent<Image>();
  hidden.SetActive(false);
  Node& gone = world->CreateNode("Gone");
  gone.AddComponent<Canvas>();
  world->CreateNode("Left", &gone).AddComponent<Image>();
  world->DestroyNow(gone);

  // Copies the pointers out, so that one result stays whole while the next collection runs. The
  // filter drops the fifty loose letters from the whole pass; the canvas pass is compared
  // unfiltered, so a loose item in it would show up.
  auto drawables = [](const std::vector<Graphics::Item>& items, bool canvasOnly) {
    std::vector<Drawable*> out;
    for (const auto& item : items)
      if (!canvasOnly || item.inCanvas) out.push_back(item.drawable);
    return out;
  };
  std::vector<Drawable*> whole = drawables(GetGraphics().Collect(), true);
  EXPECT_EQ(drawables(GetGraphics().CollectGroups(), false), whole);
  // Back, Under and Deep: the hidden canvas and the destroyed one add nothing.
  EXPECT_EQ(whole.size(), 3u);
  // Hiding must not drop a canvas for good: shown again, it has to be found without being added
  // anew.
  hidden.SetActive(true);
  EXPECT_EQ(drawables(GetGraphics().CollectGroups(), false), drawables(GetGraphics().Collect(), true));
}

TEST_F(CanvasTest, RectMaskClipsDrawingAndPresses) {
  canvas->referenceResolution = {400, 300};
  RectTransform& viewport = Element("Viewport");
  viewport.sizeDelta = {100, 100};
  viewport.GetNode().AddComponent<RectMask2D>();
  RectTransform& content = Element("Content", &viewport.GetNode());
  // The content spans x 50 to 350 and the viewport 150 to 250, so x = 300 is on the content but
  // outside the mask, for the pixel and the press alike.
  content.sizeDelta = {300, 100};
  content.GetNode().AddComponent<Image>().color = {0, 1, 0, 1};
  Draw();
  EXPECT_TRUE(Near(Pixel(200, 150), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(Pixel(300, 150), Color::Black())) << "clipped outside the viewport";
  EXPECT_EQ(HitTestUi(*world, {200, 150}), &content.GetNode());
  EXPECT_EQ(HitTestUi(*world, {300, 150}), nullptr);
}

TEST_F(CanvasTest, WorldSpaceCanvasAndLooseImageDrawInWorldUnits) {
  Node& strokes = world->CreateNode("Strokes");  // a 2 x 1 world unit image, no canvas
  strokes.SetLocalPosition({-1, 0, 0});
  strokes.AddComponent<RectTransform>().sizeDelta = {1, 1};
  strokes.AddComponent<Image>().color = {1, 0, 0, 1};
  Node& board = world->CreateNode("Board");
  board.SetLocalPosition({1, 0, 0});
  board.SetLocalScale({0.01f, 0.01f, 1});  // 100 canvas units per world unit
  auto& worldCanvas = board.AddComponent<Canvas>();
  worldCanvas.renderMode = RenderMode::WorldSpace;
  // At a scale of 0.01 the board is one world unit wide, from x = 0.5 to 1.5. A world unit takes
  // 100 pixels around the centre (200, 150), so the board covers x 250 to 350 and y 100 to 200.
  board.AddComponent<RectTransform>().sizeDelta = {100, 100};
  Node& tile = world->CreateNode("Tile", &board);
  auto& tileRect = tile.AddComponent<RectTransform>();
  tileRect.anchorMin = {0, 0};
  tileRect.anchorMax = {1, 1};
  tileRect.sizeDelta = {0, 0};
  tile.AddComponent<Image>().color = {0, 0, 1, 1};
  Draw();
  EXPECT_TRUE(Near(Pixel(100, 150), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(Pixel(300, 150), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(Pixel(300, 90), Color::Black()));  // 0.6 units up: outside the board
  EXPECT_EQ(HitTestUi(*world, {300, 150}), &tile);
  EXPECT_EQ(HitTestUi(*world, {100, 150}), nullptr);
}

TEST_F(CanvasTest, ParticlesLiveTheirLifetimeAndKeepTheWorldBusy) {
  Node& n = world->CreateNode("Sparkles");
  auto& emitter = n.AddComponent<ParticleEmitter>();
  emitter.burstCount = 20;
  emitter.rate = 0;
  emitter.lifetime = 0.5f;
  emitter.duration = 0.1f;
  emitter.speedMin = emitter.speedMax = 1;
  emitter.startColor = {1, 1, 0, 1};
  world->Step();  // starts: the burst
  EXPECT_EQ(emitter.ParticleCount(), 20u);
  EXPECT_TRUE(GetGraphics().IsBusy());
  EXPECT_FALSE(world->IsIdle());
  // At 60 frames a second this is 0.67 s, past the lifetime of 0.5 s, so the whole burst has died.
  // An emitter still busy after that would keep the world from going idle.
  world->StepFrames(40);
  EXPECT_EQ(emitter.ParticleCount(), 0u);
  EXPECT_FALSE(emitter.IsBusy());
  EXPECT_FALSE(GetGraphics().IsBusy());

  emitter.rate = 60;
  emitter.burstCount = 0;
  // Without the loop, emission would end after the duration of 0.1 s. With it the count settles at
  // rate times lifetime, 60 * 0.5 = 30.
  emitter.loop = true;
  emitter.gravity = 10;
  emitter.Play();
  world->StepFrames(30);  // half a second: about 30 particles, falling
  EXPECT_NEAR(double(emitter.ParticleCount()), 30, 2);
  emitter.Stop();
  // 31 frames are 0.517 s, just over the lifetime, so even a particle born right before Stop is
  // gone.
  world->StepFrames(31);
  EXPECT_FALSE(emitter.IsBusy());
}

}  // namespace
}  // namespace platform::testing

/*
 * Checks which node hears each pointer event, and in what order, by comparing a shared text log
 * after single world steps. The fixture sets up a camera and two box colliders whose nodes carry a
 * logging component; a test queues input, runs one frame and compares lines such as "left:down".
 * Queued input has no effect on the log until the world steps. Later tests put UI hit testers in
 * front of the colliders and change nodes from inside their own hooks.
 */
#include "platform/input/pointer_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/physics2d/physics_2d.h"

using namespace platform;

namespace {

struct Events : Component {
  // Must be set before the first pointer event, since Note writes through it unchecked. The log
  // belongs to the fixture, so components on several nodes share it and the order between nodes
  // can be compared.
  std::vector<std::string>* log = nullptr;
  std::function<void()> onDown;
  void Note(const char* what) { log->push_back(GetNode().Name() + ":" + what); }
  void OnPointerDown(const PointerEvent&) override {
    // Logged ahead of the callback, because the callback may destroy this very component.
    Note("down");
    if (onDown) onDown();
  }
  void OnPointerOver(const PointerEvent&) override { Note("over"); }
  void OnPointerExit(const PointerEvent&) override { Note("exit"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }
};

// A 200 x 100 screen, 10 pixels per world unit: world (x, y) is screen (100 + 10x, 50 - 10y).
// Two boxes of size 2: "left" at world (-5, 0) = screen (50, 50), "right" at (5, 0) = (150, 50).
struct RouterFixture : ::testing::Test {
  World world;
  std::vector<std::string> log;
  // Initialised from the world, so it has to stay declared after it.
  Input& input = world.Get<Input>();
  static constexpr Vec2 kLeft{50, 50}, kRight{150, 50}, kNowhere{100, 50};

  void SetUp() override {
    world.Get<PointerRouter>();  // created before the camera and colliders on purpose
    world.SetScreenSize({200, 100});
    world.CreateNode("camera").AddComponent<Camera>().orthographicSize = 5;
    Box("left", {-5, 0});
    Box("right", {5, 0});
  }
  Node& Box(const char* name, Vec3 at) {
    Node& n = world.CreateNode(name);
    n.SetLocalPosition(at);
    n.AddComponent<BoxCollider2D>().SetSize({2, 2});
    n.AddComponent<Events>().log = &log;
    return n;
  }
  // Clears before stepping and returns a copy, so each result holds the events of one frame only.
  // An ignored result still consumes the queued input.
  std::vector<std::string> Frame() {
    log.clear();
    world.Step();
    return log;
  }
  using Log = std::vector<std::string>;
};

TEST_F(RouterFixture, DownOverExitAndUpOnThePressedNode) {
  input.QueuePointerMove(kNowhere);
  EXPECT_EQ(Frame(), Log{});
  input.QueuePointerMove(kLeft);
  EXPECT_EQ(Frame(), Log{"left:over"});
  input.QueuePointerDown(kLeft);
  // The press comes first, then the over, which repeats in every frame that the pointer stays on
  // the node, pressed or not.
  EXPECT_EQ(Frame(), (Log{"left:down", "left:over"}));
  EXPECT_EQ(Frame(), Log{"left:over"});  // held still
  input.QueuePointerMove(kNowhere);
  EXPECT_EQ(Frame(), Log{"left:exit"});
  input.QueuePointerMove(kRight);
  EXPECT_EQ(Frame(), Log{"right:over"});
  input.QueuePointerUp(kRight);  // released elsewhere: up to the pressed node, no click
  EXPECT_EQ(Frame(), (Log{"right:over", "left:up"}));
  input.QueuePointerDown(kRight);
  EXPECT_EQ(Frame(), (Log{"right:down", "right:over"}));
  input.QueuePointerUp(kRight);
  EXPECT_EQ(Frame(), (Log{"right:over", "right:up", "right:click"}));
  input.QueuePointerDown(kNowhere);  // a press on nothing: moving onto a node and releasing sends no up
  EXPECT_EQ(Frame(), Log{"right:exit"});
  // The press hit nothing, so there is no pressed node to receive an up or a click; the move that
  // comes with the release only brings the over.
  input.QueuePointerUp(kLeft);
  EXPECT_EQ(Frame(), Log{"left:over"});
}

TEST_F(RouterFixture, ClickNeedsTheReleaseOnThePressedNode) {
  input.QueuePointerDown(kLeft);
  Frame();
  input.QueuePointerMove(kNowhere);
  Frame();
  input.QueuePointerUp(kLeft);  // back on it when released: still a click
  EXPECT_EQ(Frame(), (Log{"left:over", "left:up", "left:click"}));
}

// A rectangle in screen pixels with its edges included. It returns its node on a hit and null on a
// miss, which lets the router go on to whatever lies below.
struct Panel : PointerHitTester {
  Node* node;
  Vec2 min, max;
  int order;
  Panel(Node* n, Vec2 lo, Vec2 hi, int o) : node(n), min(lo), max(hi), order(o) {}
  Node* HitTest(Vec2 s) override {
    return s.x >= min.x && s.x <= max.x && s.y >= min.y && s.y <= max.y ? node : nullptr;
  }
  int Order() const override { return order; }
};

TEST_F(RouterFixture, UiHitTestersComeFirstTopMostWins) {
  Node& button = world.CreateNode("button");
  button.AddComponent<Events>().log = &log;
  Node& dialog = world.CreateNode("dialog");
  dialog.AddComponent<Events>().log = &log;
  // The press at (50, 50) is inside this panel but below the other, which ends at y = 30. The
  // release at (50, 20) is inside both, and order 5 beats order 0.
  Panel low(&button, {0, 0}, {100, 100}, 0);  // over the left collider
  Panel high(&dialog, {0, 0}, {60, 30}, 5);   // a corner of it, drawn above
  auto& router = world.Get<PointerRouter>();
  // The upper panel is registered first, so the result cannot come from the last one added
  // winning.
  router.AddHitTester(high);
  router.AddHitTester(low);

  input.QueuePointerDown(kLeft);
  EXPECT_EQ(Frame(), (Log{"button:down", "button:over"}));
  input.QueuePointerUp({50, 20});
  // The up still goes to the pressed button although the dialog now covers the pointer. There is
  // no click, as the release was on another node.
  EXPECT_EQ(Frame(), (Log{"button:exit", "dialog:over", "button:up"}));
  // The panels are locals while the router lives on in the fixture's world, so they are taken out
  // before they go out of scope. The move after that reaches the collider again.
  router.RemoveHitTester(low);
  router.RemoveHitTester(high);
  input.QueuePointerMove(kLeft);
  EXPECT_EQ(Frame(), (Log{"dialog:exit", "left:over"}));
}

TEST_F(RouterFixture, NodeDestroyedByItsOwnHookHearsNothingMore) {
  Node& left = *world.FindByName("left");
  left.GetComponent<Events>()->onDown = [&] { world.DestroyNow(left); };
  input.QueuePointerDown(kLeft);
  // A press is normally followed by an over in the same frame; its absence shows that the router
  // dropped the destroyed node midway through.
  EXPECT_EQ(Frame(), Log{"left:down"});
  input.QueuePointerUp(kLeft);
  EXPECT_EQ(Frame(), Log{});
}

// The world starts components before any pointer event; one added by a hook waits too.
TEST_F(RouterFixture, AComponentAddedByAPointerHookHearsNothingBeforeItStarts) {
  Node& left = *world.FindByName("left");
  // The added component has no onDown of its own, so a press adds just one. It logs under the same
  // node name, and only the number of equal lines tells the two apart.
  left.GetComponent<Events>()->onDown = [&] { left.AddComponent<Events>().log = &log; };
  // Lets the original component start, so that it is ready to hear the press in the next frame.
  world.Step();
  input.QueuePointerDown(kLeft);
  EXPECT_EQ(Frame(), (Log{"left:down", "left:over"}));
  EXPECT_EQ(Frame(), (Log{"left:over", "left:over"}));
}

}  // namespace

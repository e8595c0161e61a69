// PointerEvents beside a collider: each pointer event of the node reaches its bound listeners once.
#include "platform/input/pointer_events.h"

#include <gtest/gtest.h>

#include "platform/assets/operation_registry.h"
#include "platform/assets/test_components.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/input/pointer_router.h"
#include "platform/physics2d/physics_2d.h"

namespace platform::test {
namespace {

using Lines = std::vector<std::string>;

// A 200 x 100 screen, 10 pixels per world unit; a box of size 2 at world (-5, 0) = screen (50, 50).
TEST(PointerEventsTest, DownUpClickEnterAndExitReachTheirListeners) {
  UseFixtures();
  World world;
  world.Get<PointerRouter>();
  world.SetScreenSize({200, 100});
  // Half the height of the view in world units: 100 pixels over 10 units gives the 10 pixels per
  // unit that the positions below rely on.
  world.CreateNode("camera").AddComponent<Camera>().orthographicSize = 5;
  Node& box = world.CreateNode("Box");
  box.SetLocalPosition({-5, 0, 0});
  box.AddComponent<BoxCollider2D>().SetSize({2, 2});
  auto& events = box.AddComponent<PointerEvents>();
  auto& receiver = world.CreateNode("R").AddComponent<Receiver>();
  std::string error;
  // All five events call the same method of one receiver with a different string, so a line such
  // as "R string down" tells which event fired, and a double delivery shows as a repeated line.
  for (auto [event, name] : {std::pair{&events.onPointerDown, "down"},
                             {&events.onPointerUp, "up"},
                             {&events.onPointerClick, "click"},
                             {&events.onPointerEnter, "enter"},
                             {&events.onPointerExit, "exit"}})
    ASSERT_TRUE(Bind(*event, receiver, "TakeString", std::string(name), error)) << error;

  Input& input = world.Get<Input>();
  // The box covers screen x 40 to 60 and y 40 to 60, so the first point is its centre and the
  // second lies well to its right.
  const Vec2 on{50, 50}, off{100, 50};
  // Returns a copy of the lines from exactly one step; clearing first keeps fixture noise and
  // earlier frames out of the comparison.
  auto frame = [&](auto queue) {
    Heard().clear();
    queue();
    world.Step();
    return Heard();
  };
  EXPECT_EQ(frame([&] { input.QueuePointerMove(on); }), Lines{"R string enter"});
  EXPECT_EQ(frame([] {}), Lines{}) << "over again is no new enter";
  EXPECT_EQ(frame([&] { input.QueuePointerDown(on); }), Lines{"R string down"});
  EXPECT_EQ(frame([&] { input.QueuePointerMove(off); }), Lines{"R string exit"});
  EXPECT_EQ(frame([&] { input.QueuePointerUp(off); }), Lines{"R string up"})
      << "released elsewhere: no click";
  // The pointer was last at the off point, so a press on the box also moves it there, and the
  // enter is reported ahead of the down.
  EXPECT_EQ(frame([&] { input.QueuePointerDown(on); }), (Lines{"R string enter", "R string down"}));
  EXPECT_EQ(frame([&] { input.QueuePointerUp(on); }), (Lines{"R string up", "R string click"}));

  // Anywhere: every press and release on the screen, on the node or not, once each.
  events.anywhere = true;
  // The press misses the box, yet its down is reported; the exit comes from the pointer leaving
  // the box in the same frame.
  EXPECT_EQ(frame([&] { input.QueuePointerDown(off); }), (Lines{"R string exit", "R string down"}));
  EXPECT_EQ(frame([&] { input.QueuePointerUp(off); }), Lines{"R string up"});
  EXPECT_EQ(frame([&] { input.QueuePointerDown(on); }), (Lines{"R string enter", "R string down"}));
  // With anywhere set, the click comes before the up, the reverse of the order above. The release
  // off the box gave no click, because its press had not been on the node.
  EXPECT_EQ(frame([&] { input.QueuePointerUp(on); }), (Lines{"R string click", "R string up"}));
}

}  // namespace
}  // namespace platform::test

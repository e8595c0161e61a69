/*
 * Checks how queued input becomes per-frame state and how a text script feeds that same queue.
 * Down and up flags last a single step, while held lasts from one to the other. A script is parsed
 * once, then the events of the coming frame are fed just before each step. Parsing either succeeds
 * or gives an error that names the line.
 */
#include <gtest/gtest.h>

#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/input/script_player.h"

using namespace platform;

namespace {

TEST(InputTest, PressAndReleaseInOneFrameAreSeenInTwoFrames) {
  World world;
  Input& input = world.Get<Input>();
  input.QueuePointerDown({10, 20});
  // Handling both in one step would hide the press from code that polls once per frame, so the
  // release is put off to the second step, along with its position.
  input.QueuePointerUp({12, 20});
  world.Step();
  EXPECT_TRUE(input.PointerDown());
  EXPECT_FALSE(input.PointerUp());
  EXPECT_TRUE(input.PointerHeld());
  world.Step();
  EXPECT_FALSE(input.PointerDown());
  EXPECT_TRUE(input.PointerUp());
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), Vec2(12, 20));
  world.Step();
  EXPECT_FALSE(input.PointerUp());
}

TEST(ScriptTest, EventsArriveInTheirFrameInScreenOrWorldCoordinates) {
  World world;
  world.SetScreenSize({200, 100});
  Node& cam = world.CreateNode("cam");
  cam.AddComponent<Camera>().orthographicSize = 5;  // 10 pixels per unit
  ScriptPlayer script;
  std::string error;
  ASSERT_TRUE(script.Parse(
      "# a tap\n2 down 50 50\n3 move world 1 -1\n4 up world 1 -1\n5 key back\n6 text saya\n", error))
      << error;
  Input& input = world.Get<Input>();
  auto step = [&] {
    // Fed before the step, when frameCount still names the frame already done; adding 1 picks the
    // events of the one about to run.
    script.Feed(world, world.GetTime().frameCount + 1);
    world.Step();
  };
  step();
  EXPECT_FALSE(input.PointerHeld());
  step();
  EXPECT_TRUE(input.PointerDown());
  step();
  // World (1, -1) is one unit right of the centre and one below it: 100 + 10 = 110 and 50 + 10 =
  // 60, with screen y growing downwards.
  EXPECT_EQ(input.PointerPosition(), Vec2(110, 60));
  Vec3 w = input.PointerWorldPosition();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, -1, 1e-5);
  step();
  EXPECT_TRUE(input.PointerUp());
  step();
  EXPECT_TRUE(input.KeyDown(Key::Back));
  step();  // the key's release comes a frame later
  EXPECT_TRUE(input.KeyUp(Key::Back));
  EXPECT_EQ(input.Text(), "saya");
}

TEST(ScriptTest, MalformedLinesAreNamed) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 down 10", "line 1: expected X Y"},         {"\n\nx down 1 2", "line 3: expected a frame number"},
      {"0 down 1 2", "line 1: frames count from 1"}, {"1 jump", "line 1: unknown event \"jump\""},
      {"1 key f13", "line 1: unknown key \"f13\""},
  };
  for (auto& c : cases) {
    ScriptPlayer script;
    std::string error;
    EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace

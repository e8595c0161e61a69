/*
 * Checks that touches and wheel movement queued between frames become the state read after the
 * next step. A finger stays listed from its down to its up, in order of arrival, while the wheel
 * is summed for one frame and then starts from zero.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace platform {
namespace {

TEST(InputTouches, FingersAreKeptInTheOrderTheyWentDownAndTheWheelLastsOneFrame) {
  World world;
  auto& input = world.Get<Input>();
  input.QueueTouch(7, TouchPhase::Down, {10, 10});
  input.QueueTouch(3, TouchPhase::Down, {50, 10});
  input.QueueTouch(9, TouchPhase::Move, {1, 1});  // a finger that never went down is not one
  input.QueueWheel(1.5f);
  input.QueueWheel(-0.5f);
  world.Step();
  ASSERT_EQ(input.Touches().size(), 2u);
  // The finger with the larger id went down first, so a list sorted by id would fail here.
  EXPECT_EQ(input.Touches()[0].id, 7);
  EXPECT_EQ(input.TouchCount(), 2);
  // Both turns fall into one frame and add up: 1.5 - 0.5 = 1.0.
  EXPECT_FLOAT_EQ(input.WheelDelta(), 1.0f);

  input.QueueTouch(7, TouchPhase::Move, {20, 30});
  input.QueueTouch(3, TouchPhase::Up, {50, 10});
  world.Step();
  ASSERT_EQ(input.Touches().size(), 1u);
  EXPECT_EQ(input.Touches()[0].position, (Vec2{20, 30}));
  EXPECT_EQ(input.WheelDelta(), 0);
  input.QueueTouch(7, TouchPhase::Up, {20, 30});
  world.Step();
  EXPECT_TRUE(input.Touches().empty());
  EXPECT_EQ(input.TouchCount(), 0);
}

}  // namespace
}  // namespace platform

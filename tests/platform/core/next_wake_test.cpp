#include <gtest/gtest.h>

#include <memory>

#include "platform/core/world.h"
#include "platform/tween/tweens.h"

using namespace platform;

namespace {

class Counter : public Component {
 public:
  int resumed = 0;
  Routine WaitThen(float seconds) {
    co_await Seconds(seconds);
    ++resumed;
  }
  Routine EveryFrame() {
    for (;;) co_await NextFrame();
  }
};

// What counts time in its every-frame call asks for a frame while it needs one.
class Countdown : public Component {
 public:
  double until = 0;
  bool fired = false;
  void OnFrame() override {
    double now = GetWorld().GetTime().time;
    if (!fired && now >= until) fired = true;
    if (!fired) GetWorld().WakeWithin(until - now);
  }
};

struct NextWakeTest : ::testing::Test {
  World world;  // fixed step of 1/60 s
  Node& node = world.CreateNode("n");
  Counter& counter = node.AddComponent<Counter>();
  void SetUp() override { world.Step(); }  // the components start
};

TEST_F(NextWakeTest, AStillWorldNeedsNoFrameAndEachWaitingThingSaysWhen) {
  EXPECT_EQ(world.NextWake(), kNoWake);
  EXPECT_TRUE(world.IsIdle());

  counter.Invoke([] {}, 2.0f);
  EXPECT_NEAR(world.NextWake(), 2.0, 1e-3);
  counter.StartRoutine(counter.WaitThen(0.5f));
  EXPECT_NEAR(world.NextWake(), 0.5, 1e-3);
  world.Step();
  EXPECT_NEAR(world.NextWake(), 0.5 - 1 / 60.0, 1e-3);  // the routine's wait counts down
  world.WakeWithin(0.25);
  EXPECT_NEAR(world.NextWake(), 0.25, 1e-3);
  world.Step();  // a request lasts one frame
  EXPECT_NEAR(world.NextWake(), 0.5 - 2 / 60.0, 1e-3);

  Tween move = tweens::MoveLocalTo(node, {5, 0, 0}, 1);
  EXPECT_EQ(world.NextWake(), 0);  // a playing tween needs every frame
  move.Kill();
  world.Step();
  counter.StopAllRoutines();
  counter.CancelInvoke();
  EXPECT_EQ(world.NextWake(), kNoWake);

  auto frames = counter.StartRoutine(counter.EveryFrame());
  EXPECT_EQ(world.NextWake(), 0);
  counter.StopRoutine(frames);
  world.CreateNode("new").AddComponent<Counter>();  // its start is pending
  EXPECT_EQ(world.NextWake(), 0);
}

// Sleeping until the wake and then stepping once runs what was due, on time by the game clock; a
// tween a tap starts in the frame after a long sleep starts from its beginning.
TEST_F(NextWakeTest, TimeSleptCountsForWaitsButNotForTheNextFramesDelta) {
  counter.StartRoutine(counter.WaitThen(3.0f));
  int calls = 0;
  counter.InvokeRepeating([&] { ++calls; }, 1.0f, 1.0f);
  auto& countdown = world.CreateNode("countdown").AddComponent<Countdown>();
  world.Step();  // countdown starts
  countdown.until = world.GetTime().time + 2.5;
  world.Step();
  double start = world.GetTime().time;

  world.PassIdleTime(world.NextWake());  // the repeating call's first second
  EXPECT_EQ(calls, 0);
  world.Step();
  EXPECT_EQ(calls, 1);
  world.PassIdleTime(world.NextWake());  // the countdown's request, 2.5 s after it was set
  world.Step();
  EXPECT_TRUE(countdown.fired);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(counter.resumed, 0);
  world.PassIdleTime(world.NextWake());
  world.Step();
  EXPECT_EQ(counter.resumed, 1);
  EXPECT_NEAR(world.GetTime().time - start, 3.0, 0.05);
  EXPECT_EQ(calls, 3);

  world.PassIdleTime(30);  // half a minute with nobody there; then a tap starts a move
  Tween move = tweens::MoveLocalTo(node, {60, 0, 0}, 1);
  world.Step();
  EXPECT_NEAR(node.LocalPosition().x, 1.0f, 0.01f);  // one frame of 1/60 s into the second
  EXPECT_NEAR(calls, 33, 1);                         // a repeating call counts every second slept
}

TEST(SteadyClockTest, TimeSleptIsLeftOutOfTheNextDelta) {
  SteadyClock clock;
  clock.Advance();
  clock.Exclude(100);  // more than has passed: the next frame's delta is none, not negative
  EXPECT_EQ(clock.Advance(), 0.0f);
  EXPECT_GE(clock.Advance(), 0.0f);
}

}  // namespace

/*
 * Checks when routines and delayed calls run, in a world that moves only when a test steps it. The
 * routines append what they did, often with the frame number, to a list on their component; a test
 * starts one, steps a known number of frames and compares the list. Starting already runs the body
 * up to its first wait, so frames are counted from the one the start was made in. Delayed calls
 * are checked with counters instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"

using namespace platform;

namespace {

class Owner : public Component {
 public:
  std::vector<std::string> steps;
  Routine Wait(float seconds) {
    steps.push_back("begin@" + std::to_string(GetWorld().GetTime().frameCount));
    co_await Seconds(seconds);
    steps.push_back("end@" + std::to_string(GetWorld().GetTime().frameCount));
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      steps.push_back("f@" + std::to_string(GetWorld().GetTime().frameCount));
      co_await NextFrame();
    }
  }
  Routine Outer() {
    steps.push_back("outer");
    // The awaited routine begins within this same call, and when it ends this one goes on in the
    // same frame: started in frame 0, both closing entries read 6.
    co_await Wait(0.1f);
    steps.push_back("outer done@" + std::to_string(GetWorld().GetTime().frameCount));
  }
  Routine StopsItself() {
    steps.push_back("a");
    co_await NextFrame();
    StopAllRoutines();
    steps.push_back("b");  // still runs: the routine ends at its next suspension
    co_await NextFrame();
    steps.push_back("never");
  }
};

struct Fixture : ::testing::Test {
  World world;  // fixed step of 1/60 s
  Node& node = world.CreateNode("n");
  Owner& owner = node.AddComponent<Owner>();
};

TEST_F(Fixture, FirstStepRunsInsideTheStartingCall) {
  owner.StartRoutine(owner.Wait(1));
  ASSERT_EQ(owner.steps.size(), 1u);
  EXPECT_EQ(owner.steps[0], "begin@0");
}

TEST_F(Fixture, SecondsAreMeasuredInGameTime) {
  world.Step();  // frame 1
  owner.StartRoutine(owner.Wait(1));
  // 59 steps lead to frame 60, only 59/60 s after the start, so the wait must still be pending.
  world.StepFrames(59);
  EXPECT_EQ(owner.steps.size(), 1u);
  world.Step();  // frame 61: exactly one second after frame 1
  EXPECT_EQ(owner.steps, (std::vector<std::string>{"begin@1", "end@61"}));
}

TEST_F(Fixture, NextFrameResumesOncePerFrame) {
  world.Step();
  owner.StartRoutine(owner.Frames(3));
  // The third step resumes the routine only to leave its loop, so it adds no entry.
  world.StepFrames(3);
  EXPECT_EQ(owner.steps, (std::vector<std::string>{"f@1", "f@2", "f@3"}));
}

TEST_F(Fixture, AwaitingARoutineWaitsForItToEnd) {
  owner.StartRoutine(owner.Outer());  // the inner wait of 0.1 s is 6 frames
  world.StepFrames(5);
  EXPECT_EQ(owner.steps.back(), "begin@0");
  world.Step();
  EXPECT_EQ(owner.steps, (std::vector<std::string>{"outer", "begin@0", "end@6", "outer done@6"}));
}

TEST_F(Fixture, RoutinesStopWithTheirOwner) {
  struct Case {
    const char* what;
    std::function<void(World&, Node&, Owner&)> stop;
  };
  std::vector<Case> cases = {
      {"node switched off", [](World&, Node& n, Owner&) { n.SetActive(false); }},
      {"node destroyed", [](World& w, Node& n, Owner&) { w.DestroyNow(n); }},
      {"component destroyed", [](World& w, Node&, Owner& o) { w.DestroyComponent(o); }},
      {"stopped by the owner", [](World&, Node&, Owner& o) { o.StopAllRoutines(); }},
  };
  for (auto& c : cases) {
    // Some cases destroy the node or the component, so each gets a world of its own.
    World w;
    Node& n = w.CreateNode("n");
    Owner& o = n.AddComponent<Owner>();
    // 100 frames outlast the five stepped below, so a count of zero can only come from the stop.
    o.StartRoutine(o.Frames(100));
    w.StepFrames(2);
    c.stop(w, n, o);
    EXPECT_EQ(w.GetScheduler().RoutineCount(), 0u) << c.what;
    w.StepFrames(3);  // a resumed routine of a destroyed owner would touch freed memory here
  }
}

TEST_F(Fixture, ARoutineMayStopItself) {
  owner.StartRoutine(owner.StopsItself());
  world.StepFrames(3);
  EXPECT_EQ(owner.steps, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
}

TEST_F(Fixture, ScheduledCallsRunAfterTheirDelayAndCancelPerComponent) {
  Node& other = world.CreateNode("other");
  Owner& second = other.AddComponent<Owner>();
  int once = 0, repeated = 0, cancelled = 0;
  owner.Invoke([&] { ++once; }, 0.5f);
  owner.InvokeRepeating([&] { ++repeated; }, 0.1f, 0.2f);
  second.Invoke([&] { ++cancelled; }, 0.2f);
  EXPECT_TRUE(second.IsInvoking());
  second.CancelInvoke();
  EXPECT_FALSE(second.IsInvoking());
  // 29 frames are about 0.483 s, one frame short of the 0.5 s delay.
  world.StepFrames(29);
  EXPECT_EQ(once, 0);
  world.Step();  // 0.5 s
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 3);  // at 0.1, 0.3, 0.5
  EXPECT_EQ(cancelled, 0);
  owner.CancelInvoke();
  world.StepFrames(60);
  EXPECT_EQ(repeated, 3);
}

TEST_F(Fixture, ARepeatingCallShorterThanAFrameCatchesUp) {
  int ticks = 0;
  owner.InvokeRepeating([&] { ++ticks; }, 0, 0.01f);
  world.StepFrames(60);  // one second of 1/60 s frames
  // A frame spans about 1.67 intervals, so some frames must make two calls; the tolerance covers a
  // call falling on either end of the second.
  EXPECT_NEAR(ticks, 100, 1);
  owner.CancelInvoke();
  int once = 0;
  owner.InvokeRepeating(
      [&] {  // a call that cancels itself runs once
        ++once;
        owner.CancelInvoke();
      },
      0, 0.001f);
  // This frame spans about 16 intervals, so the cancel must also end the catching up within the
  // frame.
  world.Step();
  EXPECT_EQ(once, 1);
}

TEST_F(Fixture, ScheduledCallOfADestroyedComponentNeverRuns) {
  int ran = 0;
  owner.Invoke([&] { ++ran; }, 0.1f);
  world.Destroy(node);
  world.StepFrames(20);
  EXPECT_EQ(ran, 0);
}

}  // namespace

// The pacer's decisions with the clock given by the test: no sleeping, no timing.
#include "platform/window/frame_pacer.h"

#include <gtest/gtest.h>

using platform::FramePacer;

namespace {
constexpr double kPeriod = 1.0 / 60;
}

TEST(FramePacerTest, APresentThatWaitsForTheDisplayIsTrusted) {
  FramePacer pacer(60, true);
  double t = 0;
  for (int i = 0; i < 100; ++i) {
    t += kPeriod;  // each present came back one display period after the last
    EXPECT_EQ(pacer.EndFrame(t, true), t) << "frame " << i;
  }
  EXPECT_TRUE(pacer.TrustsPresent());
}

TEST(FramePacerTest, APresentThatReportsVsyncButDoesNotBlockIsPacedAfterAFewFrames) {
  FramePacer pacer(60, true);
  double t = 0, next = 0;
  int trusted = 0;
  for (int i = 0; i < 60; ++i) {
    t = std::max(t + 0.004, next);  // 4 ms of work, then the loop sleeps until `next`
    next = pacer.EndFrame(t, true);
    if (next == t) ++trusted;
  }
  EXPECT_FALSE(pacer.TrustsPresent());
  EXPECT_LE(trusted, 21);
  // From then on a steady cadence: one frame per period.
  double before = next;
  t = next + 0.004;
  EXPECT_NEAR(pacer.EndFrame(t, true) - before, kPeriod, 1e-9);
}

TEST(FramePacerTest, FramesThatShowNothingArePacedEvenWhenPresentsAreTrusted) {
  FramePacer pacer(60, true);
  double next = pacer.EndFrame(1.0, false);
  EXPECT_NEAR(next, 1.0 + kPeriod, 1e-9);
  EXPECT_NEAR(pacer.EndFrame(next + 0.001, false), 1.0 + 2 * kPeriod, 1e-9);
  EXPECT_TRUE(pacer.TrustsPresent());  // no shown frames were measured
}

TEST(FramePacerTest, ASlowFrameOrAnIdleWaitStartsTheCadenceOverWithoutABurst) {
  FramePacer pacer(60, false);
  double next = pacer.EndFrame(0, true);
  EXPECT_NEAR(next, kPeriod, 1e-9);
  // Slightly late: the next deadline keeps the cadence (a shorter wait).
  EXPECT_NEAR(pacer.EndFrame(kPeriod + 0.005, true), 2 * kPeriod, 1e-9);
  // Far behind (a frame of 100 ms): one period from now, not a run of frames to catch up.
  EXPECT_NEAR(pacer.EndFrame(0.2, true), 0.2 + kPeriod, 1e-9);
  pacer.Interrupted();
  EXPECT_NEAR(pacer.EndFrame(5.0, true), 5.0 + kPeriod, 1e-9);
}

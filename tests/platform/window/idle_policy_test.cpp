#include "platform/window/idle_policy.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

using platform::IdlePolicy;
using platform::kNoWake;

namespace {

// The loop sleeps only once frames in a row showed nothing, and then only as long as the world
// allows; any change shown starts the count over.
TEST(IdlePolicyTest, SleepsAfterQuietFramesForAsLongAsTheWorldAllows) {
  IdlePolicy idle;
  EXPECT_EQ(idle.AfterFrame(true, kNoWake), 0);   // something moved: the next frame may move too
  EXPECT_EQ(idle.AfterFrame(false, kNoWake), 0);  // one quiet frame: what follows a frame later
  EXPECT_EQ(idle.AfterFrame(false, kNoWake), kNoWake);
  EXPECT_EQ(idle.AfterFrame(false, 0.75), 0.75);
  EXPECT_EQ(idle.AfterFrame(false, 0), 0);  // a tween plays: every frame
  EXPECT_EQ(idle.AfterFrame(true, kNoWake), 0);
  EXPECT_EQ(idle.AfterFrame(false, 2), 0);
  EXPECT_EQ(idle.AfterFrame(false, 2), 2);
  // A wake due soon (a pulse's next step) is kept even right after a change.
  EXPECT_EQ(idle.AfterFrame(true, 0.06), 0.06);
  EXPECT_EQ(idle.AfterFrame(true, 0.5), 0);
}

}  // namespace

// Programmer errors stop the test build at once, naming what broke.
#include <gtest/gtest.h>

#include "platform/core/world.h"

using namespace platform;

namespace {

class Plain : public Component {};

#if defined(JEJAK_ASSERTS) && JEJAK_ASSERTS
// A macro that is missing and one defined as 0 both end in the false branch, so the death tests
// run only in builds that really turn the asserts on.
constexpr bool kAssertsOn = true;
#else
constexpr bool kAssertsOn = false;
#endif

class AssertDeathTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running at all. The threadsafe style starts the test
  // binary anew for each death check, so the lines above an EXPECT_DEATH run again in the child
  // process.
  void SetUp() override {
    if (!kAssertsOn) GTEST_SKIP() << "built without JEJAK_ASSERTS";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

TEST_F(AssertDeathTest, ProgrammerErrorsStopWithTheirReason) {
  World world;
  Node& parent = world.CreateNode("parent");
  Node& child = parent.CreateChild("child");
  // Two ways to an empty Ref: this one loses its node to DestroyNow, while none never had one.
  // Both must stop with the same message.
  Ref<Node> gone(&world.CreateNode("gone"));
  world.DestroyNow(*gone);
  Ref<Node> none;
  // Made on the stack and never passed through AddComponent, so it has no node to return.
  Plain detached;

  EXPECT_DEATH((void)none->Name(), "assertion failed: .*null or destroyed Ref dereferenced");
  EXPECT_DEATH((void)(*gone).Name(), "assertion failed: .*null or destroyed Ref dereferenced");
  // The parent has one child, so index 1 is the first one past the end.
  EXPECT_DEATH((void)parent.ChildAt(1), "assertion failed: .*child index out of range");
  EXPECT_DEATH(parent.SetParent(&child), "assertion failed: .*under one of its own descendants");
  EXPECT_DEATH((void)detached.GetNode(), "assertion failed: .*before it is attached");
}

TEST_F(AssertDeathTest, WhatHoldsGoesOn) {
  World world;
  Node& parent = world.CreateNode("parent");
  Node& child = parent.CreateChild("child");
  Ref<Node> ref(&child);
  EXPECT_EQ(ref->Name(), "child");
  EXPECT_EQ(&parent.ChildAt(0), &child);
  EXPECT_EQ(parent.Child(1), nullptr) << "Child() is the form for content that may lack one";
  child.SetParent(nullptr);
  EXPECT_EQ(parent.ChildCount(), 0u);
}

}  // namespace

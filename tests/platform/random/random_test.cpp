/*
 * Draws many values from the shared random functions and from a generator object of its own, and
 * checks that they stay in range, that the same seed gives the same sequence and that an empty
 * range is allowed.
 */
#include "platform/random/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using namespace platform;

TEST(RandomTest, RangesKeepTheirBoundsAndASeedRepeatsARun) {
  random::Seed(42);
  std::set<int> ints;
  for (int i = 0; i < 2000; ++i) {
    int v = random::Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);  // the upper bound of an integer range is never drawn
    ints.insert(v);
    float f = random::Range(0.5f, 0.75f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 0.75f);
  }
  // With 2000 draws over four values, a missing one points to a wrong range and not to bad luck.
  EXPECT_EQ(ints, (std::set<int>{3, 4, 5, 6}));
  EXPECT_EQ(random::Range(5, 5), 5);  // an empty range gives its start
  EXPECT_EQ(random::Range(2.0f, 2.0f), 2.0f);

  auto draw = [] {
    std::vector<int> v;
    for (int i = 0; i < 20; ++i) v.push_back(random::Range(0, 1000));
    return v;
  };
  random::Seed(7);
  auto first = draw();
  random::Seed(7);
  EXPECT_EQ(draw(), first);
}

TEST(RandomTest, IntGeneratorGivesNonNegativeValues) {
  random::IntGenerator g(3);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_GE(g.Next(), 0);
    int v = g.Next(10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
  }
  EXPECT_EQ(g.Next(0), 0);
}

}  // namespace

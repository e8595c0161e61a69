// The band a finger may wander in: progress follows the finger's projection along the stroke without
// jumping ahead, the band is as wide as the rest of the letter allows, and leaving it or reaching a part
// of another touch is an error.
#include "tracing/engine/letter_band.h"

#include <gtest/gtest.h>

#include <cmath>

namespace jejak {
namespace {

using platform::Vec2;
using V = LetterBand::Verdict;

LetterBand::Stroke Line(std::vector<Vec2> points, bool combine = false) {
  return {std::move(points), 0.15f, 0.4f, combine};
}

// One straight stroke, nothing else near: the band is the maximum everywhere.
TEST(LetterBand, ProgressIsTheProjectionAndTheBandIsTheMaximumWhereNothingIsNear) {
  LetterBand band({Line({{0, 0}, {4, 0}})}, 0.9f);
  EXPECT_NEAR(band.Length(0), 4, 1e-4);
  EXPECT_NEAR(band.BandAt(0, 2), 0.9f, 1e-6);
  struct Case {
    float progress;
    Vec2 finger;
    V verdict;
    float progressAfter;
  } cases[] = {
      {0, {1, 0.8f}, V::Inside, 1},     // off the line, well within the band
      {0, {1, -0.85f}, V::Inside, 1},   // the other side
      {1, {3, 0.2f}, V::Inside, 3},     // a fast finger: the fill catches up along the line
      {2, {1.5f, 0.1f}, V::Inside, 2},  // a little behind the fill: the fill stays
      {2, {2, 1.0f}, V::LeftBand, 2},   // past the maximum
      {2, {0.5f, 0}, V::LeftBand, 2},   // far back along the line: not where the fill stands
      {3.9f, {5, 0}, V::LeftBand, 4},   // off the end
  };
  for (const Case& c : cases) {
    LetterBand::Step s = band.Follow(0, c.progress, c.finger);
    EXPECT_EQ(s.verdict, c.verdict) << c.finger.x << "," << c.finger.y;
    EXPECT_NEAR(s.progress, c.progressAfter, 0.02f) << c.finger.x << "," << c.finger.y;
  }
}

// A hairpin in one touch (up a tooth and down again, 0.2 apart) and a loop: the fill goes round them
// with the finger and never jumps across to the part of the line farther on.
TEST(LetterBand, ProgressGoesRoundTurnsAndLoopsWithTheFinger) {
  LetterBand tooth({Line({{0, 0}, {0, 1.5f}}, true), Line({{0.2f, 1.5f}, {0.2f, 0}})}, 0.9f);
  // At the foot of the way up, the finger beside the way down: inside, but the fill stays at the foot.
  LetterBand::Step s = tooth.Follow(0, 0, {0.25f, 0.05f});
  EXPECT_EQ(s.verdict, V::Inside);
  EXPECT_NEAR(s.progress, 0.05f, 0.03f);
  // Up the tooth, the fill follows.
  s = tooth.Follow(0, s.progress, {0.1f, 1.0f});
  EXPECT_NEAR(s.progress, 1.0f, 0.03f);

  std::vector<Vec2> loop;
  for (int i = 0; i <= 72; ++i) {
    float a = float(i) * 5 * 3.14159265f / 180;
    loop.push_back({0.3f * std::cos(a), 0.3f * std::sin(a)});
  }
  LetterBand ring({Line(loop)}, 0.9f);
  // A finger that cuts across the loop to where it closes does not fill it.
  s = ring.Follow(0, 0.2f, {0.3f, -0.02f});
  EXPECT_LT(s.progress, 0.4f);
  // Going round it does, step by step.
  float progress = 0;
  for (int i = 1; i <= 70; ++i) {
    float a = float(i) * 5 * 3.14159265f / 180;
    s = ring.Follow(0, progress, {0.45f * std::cos(a), 0.45f * std::sin(a)});
    ASSERT_EQ(s.verdict, V::Inside) << i;
    progress = s.progress;
  }
  EXPECT_GT(progress, 0.95f * ring.Length(0));
}

// A part traced in another touch: the band reaches up to it (never below the stroke's tolerance), and a
// finger on it (a dot: on its middle), nearer to it than to its own stroke, is an error; where it crosses
// the stroke it is the stroke's own way.
TEST(LetterBand, ReachingAPartOfAnotherTouchIsAnError) {
  const LetterBand::Stroke dot{{{2, -0.9f}}, 0.2f, 0.4f, false};
  LetterBand band({Line({{0, 0}, {4, 0}}), dot}, 0.9f);
  EXPECT_NEAR(band.BandAt(0, 0.2f), 0.9f, 1e-6) << "far from the dot";
  EXPECT_NEAR(band.BandAt(0, 2), 0.7f, 0.01f) << "up to the dot's edge";
  LetterBand tight({Line({{0, 0}, {4, 0}}), {{{2, -0.5f}}, 0.2f, 0.4f, false}}, 0.9f);
  EXPECT_NEAR(tight.BandAt(0, 2), 0.4f, 0.01f) << "the tolerance holds";
  struct Case {
    Vec2 finger;
    V verdict;
  } cases[] = {{{1.5f, -0.8f}, V::Inside},     {{2, -0.6f}, V::Inside},  // beside the dot, not on it
               {{2, -0.75f}, V::Inside},                                 // brushing its edge on the way along
               {{2, -0.85f}, V::OtherPart},                              // on its middle
               {{2.05f, -0.9f}, V::OtherPart}, {{1, 0.95f}, V::LeftBand}};  // the other way, past the maximum
  for (const Case& c : cases) EXPECT_EQ(band.Follow(0, 1.5f, c.finger).verdict, c.verdict) << c.finger.y;

  // A later stroke that crosses this one: on the crossing and beside it the finger is on its own way.
  LetterBand cross({Line({{0, 0}, {4, 0}}), Line({{2, 1}, {2, -1}})}, 0.9f);
  for (Vec2 p : {Vec2{2.02f, 0.1f}, Vec2{2.0f, 0.5f}, Vec2{1.9f, -0.6f}})
    EXPECT_EQ(cross.Follow(0, 1.8f, p).verdict, V::Inside) << p.y;
}

// In one touch too: a part already traced, or one after the next, is not the way on.
TEST(LetterBand, ReachingAnotherPartOfTheSameTouchIsAnError) {
  // Along, up, back above the first stroke and down again: a touch that passes by itself.
  LetterBand zigzag({Line({{0, 0}, {4, 0}}, true), Line({{4, 0}, {4, 0.8f}}, true),
                     Line({{4, 0.8f}, {0, 0.8f}}, true), Line({{0, 0.8f}, {0, 1.6f}})},
                    0.9f);
  EXPECT_EQ(zigzag.Follow(0, 1, {1, 0.3f}).verdict, V::Inside);
  EXPECT_EQ(zigzag.Follow(0, 1, {1, 0.76f}).verdict, V::OtherPart) << "on the stroke after the next";
  EXPECT_EQ(zigzag.Follow(2, 3, {1, 0.04f}).verdict, V::OtherPart) << "back on the first";
  EXPECT_EQ(zigzag.Follow(2, 3, {1, 0.5f}).verdict, V::Inside);
  EXPECT_EQ(zigzag.Follow(1, 0.7f, {3.6f, 0.8f}).verdict, V::Inside) << "round the turn into the next";
}

// Round the inside of a corner the fill goes on with a finger held well off the line; from deep inside
// an arc, near its centre, a finger fills nothing.
TEST(LetterBand, TheFillGoesRoundTheInsideOfACornerButNotAcrossAnArc) {
  LetterBand corner({Line({{0, 0}, {2, 0}}, true), Line({{2, 0}, {2, -2}})}, 0.9f);
  float progress = 0;
  LetterBand::Step s;
  for (float x = 0.2f; x <= 1.4f; x += 0.05f) {  // 0.6 inside, along the first stroke
    s = corner.Follow(0, progress, {x, -0.6f});
    ASSERT_EQ(s.verdict, V::Inside) << x;
    progress = s.progress;
  }
  EXPECT_NEAR(progress, 1.4f, 0.03f);
  // The finger turns down, still 0.6 inside: the walk gets round the corner to the second stroke.
  for (float y = -0.65f; y >= -1.5f; y -= 0.05f) {
    s = corner.Follow(0, progress, {1.4f, y});
    ASSERT_EQ(s.verdict, V::Inside) << y;
    progress = s.progress;
  }
  EXPECT_NEAR(progress, corner.Length(0), 0.01f);

  std::vector<Vec2> half;
  for (int i = 0; i <= 36; ++i) {
    float a = float(i) * 5 * 3.14159265f / 180;
    half.push_back({std::cos(a), std::sin(a)});
  }
  LetterBand::Stroke arc{half, 0.15f, 0.4f, false, true};
  LetterBand round({arc}, 0.9f);
  EXPECT_NEAR(round.Follow(0, 0.1f, {0.05f, 0.1f}).progress, 0.1f, 1e-4) << "near the centre";
  EXPECT_NEAR(round.Follow(0, 0.1f, {0.0f, 0.5f}).progress, 3.14159f / 2, 0.05f) << "half way in";
  EXPECT_NEAR(round.Follow(0, 0.1f, {-0.3f, -0.3f}).progress, 0.1f, 1e-4) << "beyond its end, across it";
}

// A press starts where it lands on the line, up to the start's reach; behind the start it starts at 0.
TEST(LetterBand, APressStartsWhereItLandsWithinTheStartsReach) {
  LetterBand band({Line({{0, 0}, {4, 0}})}, 0.9f);
  struct Case {
    Vec2 press;
    float start;
  } cases[] = {{{0, 0}, 0}, {{0.3f, 0.1f}, 0.3f}, {{-0.3f, 0.2f}, 0}, {{0.9f, 0}, 0.5f}, {{0, 0.8f}, -1}};
  for (const Case& c : cases) EXPECT_NEAR(band.StartAt(0, c.press, 0.5f), c.start, 0.02f) << c.press.x;
  // Held within the start's reach, the finger is inside whatever the band is there.
  EXPECT_EQ(band.Follow(0, 0, {-0.4f, 0.3f}, 0.5f).verdict, V::Inside);
}

}  // namespace
}  // namespace jejak

// Filling strokes through the pointer: the three fill methods, completion, carrying on,
// combinations, errors and the reset dialog.
#include <cmath>

#include "shell/navigation/dialog.h"
#include "tests/tracing/tracing_fixture.h"

namespace jejak::testing {
namespace {

/// The point at `degrees` clockwise from straight below, 0.7 from a radial stroke's centre.
Vec2 Clock(float degrees) {
  float r = degrees * platform::kDegToRad;
  return {-0.7f * std::sin(r), -0.7f * std::cos(r)};
}

class StrokeFillTest : public TracingTest {};

TEST_F(StrokeFillTest, RadialGuardRefusesFarStartsAndBackwardSweepsAndCompletesAt306) {
  LetterSpec letter;
  letter.strokes = {Radial({0, 0}), Linear({3, 0})};
  MakeCatalogue({letter});
  StartScene("a");

  Down(At(0, Clock(0)));
  ASSERT_EQ(manager->path.Get(), &Stroke(0));
  MoveTo(At(0, Clock(120)));  // more than a quarter from the origin
  EXPECT_EQ(Fill(0), 0);
  MoveTo(At(0, Clock(-30)));  // backwards across the origin: 330 degrees
  EXPECT_EQ(Fill(0), 0);
  EXPECT_EQ(manager->totalError, 0);
  EXPECT_EQ(manager->path.Get(), &Stroke(0)) << "a refused angle is no error and keeps the stroke";

  for (float a = 0; a <= 300; a += 10) MoveTo(At(0, Clock(a)));
  EXPECT_NEAR(Fill(0), 300.0f / 360, 1e-3);
  EXPECT_FALSE(Stroke(0).completed);
  MoveTo(At(0, Clock(305)));
  EXPECT_FALSE(Stroke(0).completed);
  // 306 degrees is 0.85 of the turn; a hair more, as the pointer goes through screen pixels.
  MoveTo(At(0, Clock(306.01f)));
  EXPECT_NEAR(manager->fillAmount, 0.85f, 1e-3);
  EXPECT_TRUE(Stroke(0).completed);
  EXPECT_EQ(Fill(0), 1) << "a completed stroke is shown full";
  EXPECT_EQ(Letter().GetCurrentPathIndex(), 1);
}

TEST_F(StrokeFillTest, RadialQuarterGuardGrowsOneQuarterPerFrame) {
  LetterSpec letter;
  letter.strokes = {Radial({0, 0}), Linear({3, 0})};
  MakeCatalogue({letter});
  StartScene("a");
  Down(At(0, Clock(10)));
  EXPECT_EQ(manager->targetQuarter, 90);
  MoveTo(At(0, Clock(50)));  // past half of 90
  EXPECT_EQ(manager->targetQuarter, 180);
  MoveTo(At(0, Clock(170)));  // within 180 and past its half
  EXPECT_EQ(manager->targetQuarter, 270);
  EXPECT_NEAR(Fill(0), 170.0f / 360, 1e-3);
  MoveTo(At(0, Clock(20)));  // back near the origin: the guard starts again
  EXPECT_EQ(manager->targetQuarter, 90);
  Up(At(0, Clock(20)));
  EXPECT_EQ(manager->targetQuarter, 90);
  EXPECT_EQ(Fill(0), 0) << "a release undoes the stroke";
}

struct LinearCase {
  const char* what;
  float rotation;
  Vec2 size;
  Vec2 start;
  Vec2 pointer;  // stroke units
  float expected;
};

TEST_F(StrokeFillTest, LinearFillIsTheDistanceFromTheStartToTheClampedPointer) {
  const float diagonal = std::sqrt(2.0f);
  std::vector<LinearCase> cases = {
      {"half way down a vertical stroke", 0, {0.4f, 2}, {0, 0.9f}, {0, 0}, 0.5f},
      {"past the end clamps to the end", 0, {0.4f, 2}, {0, 0.9f}, {0, -1.15f}, 1.0f},
      {"before the start clamps to the start", 0, {0.4f, 2}, {0, 0.9f}, {0, 1.15f}, 0.0f},
      // Rotation 135 with offset 90 runs the stroke at 45 degrees, from c - (0.5, 0.5) to
      // c + (0.5, 0.5); the bounding-box corner c + (0.5, -0.5) is at local (0.707, 0).
      {"45 degrees: a bounding-box corner that is not an end",
       135,
       {0.4f, diagonal},
       {0, 0.7f},
       {0.70710678f, 0},
       0.7071f},
  };
  for (const LinearCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    LetterSpec letter;
    StrokeSpec s = Linear({0, 0});
    s.rotation = c.rotation;
    s.size = c.size;
    s.start = c.start;
    s.bodyRadius = 1.5f;
    letter.strokes = {s, Point({4, 0})};
    MakeCatalogue({letter});
    StartScene("a");
    Down(At(0, c.start));
    MoveTo(At(0, c.pointer));
    EXPECT_NEAR(manager->fillAmount, c.expected, 1e-3);
    EXPECT_EQ(Stroke(0).completed, c.expected >= 0.85f);
  }
}

TEST_F(StrokeFillTest, HorizontalAndFlippedStrokesFillFromTheirStartEnd) {
  LetterSpec letter;
  StrokeSpec horizontal = Linear({0, 0});
  horizontal.size = {2, 0.4f};
  horizontal.bodySize = {2.4f, 0.6f};
  horizontal.start = {0.9f, 0};
  StrokeSpec flipped = Linear({0, 3});
  flipped.flip = true;
  flipped.start = {0, -0.9f};
  letter.strokes = {horizontal, flipped};
  MakeCatalogue({letter});
  StartScene("a");
  // Horizontal takes its length from the width: with offset 90 it runs right to left.
  Stroke(0).type = ShapeType::Horizontal;
  Down(At(0, {0.9f, 0}));
  MoveTo(At(0, {0.5f, 0}));
  EXPECT_NEAR(manager->fillAmount, 0.25f, 1e-3);
  MoveTo(At(0, {-1, 0}));
  EXPECT_TRUE(Stroke(0).completed);
  Up(At(0, {-1, 0}));

  Down(At(1, {0, -0.9f}));
  MoveTo(At(1, {0, 0.5f}));  // a flipped vertical stroke runs bottom to top
  EXPECT_NEAR(manager->fillAmount, 0.75f, 1e-3);
}

TEST_F(StrokeFillTest, PointStrokeCompletesOnTheTouchThatStartsIt) {
  LetterSpec first;
  first.strokes = {Point({0, 0}), Linear({2, 0})};
  MakeCatalogue({first, first});
  StartScene("ab");
  Down(At(0, {0, 0}));
  EXPECT_TRUE(Stroke(0).completed) << "the first stroke of the first letter";
  EXPECT_EQ(manager->path.Get(), nullptr);
  EXPECT_EQ(Letter().GetCurrentPathIndex(), 1);
  EXPECT_TRUE(Stroke(1).StartCollider()->Enabled());
  EXPECT_FALSE(Stroke(0).StartCollider()->Enabled());
}

TEST_F(StrokeFillTest, FinishingOnTheNextStartCarriesOnWithoutLifting) {
  LetterSpec letter;
  // The point sits on the linear stroke's end, so the finger that finishes the line rests on it.
  letter.strokes = {Linear({0, 0}), Point({0, -1})};
  MakeCatalogue({letter});
  StartScene("a");
  TraceLinear(0);
  EXPECT_TRUE(Stroke(0).completed);
  EXPECT_EQ(manager->path.Get(), &Stroke(1)) << "the next stroke started in the same touch";
  world->Step();  // the finger stays: the point fills in the next frame
  EXPECT_TRUE(Stroke(1).completed);
  EXPECT_TRUE(Letter().completed);
}

TEST_F(StrokeFillTest, ReleaseInsideAnOpenCombinationUndoesItsCompletedStrokes) {
  LetterSpec letter;
  StrokeSpec first = Linear({0, 0}), second = Linear({0, -2}), dot = Point({3, 0});
  first.combineWithNextPath = true;
  second.combineWithNextPath = true;
  second.isNextCombinePath = true;
  letter.strokes = {first, second, dot};
  MakeCatalogue({letter});
  StartScene("a");

  TraceLinear(0);
  ASSERT_TRUE(Stroke(0).completed);
  Up(At(0, {0, -1}));
  EXPECT_FALSE(Stroke(0).completed);
  EXPECT_EQ(Fill(0), 0);
  EXPECT_EQ(Letter().GetCurrentPathIndex(), 0);
  EXPECT_TRUE(Stroke(0).StartCollider()->Enabled());
  EXPECT_TRUE(platform::log::Contains("reset path 0 path name = Path-1"));

  // In one touch: the first line ends on the second's start, which closes the combination.
  TraceLinear(0);
  ASSERT_EQ(manager->path.Get(), &Stroke(1));
  for (float y : {0.5f, 0.0f, -0.5f, -1.0f}) MoveTo(At(1, {0, y}));
  ASSERT_TRUE(Stroke(1).completed);
  EXPECT_FALSE(Stroke(0).flagCombine);
  Up(At(1, {0, -1}));
  EXPECT_TRUE(Stroke(0).completed);
  EXPECT_TRUE(Stroke(1).completed);
  EXPECT_EQ(Letter().GetCurrentPathIndex(), 2);
}

TEST_F(StrokeFillTest, LeavingTheLetterCostsOneErrorPerExit) {
  LetterSpec letter;
  letter.strokes = {Linear({0, 0}), Point({3, 0})};
  MakeCatalogue({letter});
  StartScene("a");
  Trace(0, {{0, 0.2f}});
  ASSERT_GT(Fill(0), 0);
  for (int i = 0; i < 3; ++i) MoveTo({-6, 4});  // nothing there
  EXPECT_EQ(manager->totalError, 1);
  EXPECT_EQ(manager->path.Get(), nullptr);
  EXPECT_EQ(Fill(0), 0);
  MoveTo(At(0, {0, -0.5f}));  // back on the letter without a new start: nothing fills
  EXPECT_EQ(Fill(0), 0);
  Up(At(0, {0, -0.5f}));

  Trace(0, {{0, 0.2f}});
  MoveTo({-6, 4});
  EXPECT_EQ(manager->totalError, 2);
}

TEST_F(StrokeFillTest, TouchesThatStartNothing) {
  LetterSpec letter;
  letter.strokes = {Linear({0, 0}), Linear({2, 0})};
  MakeCatalogue({letter});
  StartScene("a");
  Down(At(0, {0, 0}));  // the body, not the start
  EXPECT_EQ(manager->path.Get(), nullptr);
  MoveTo(At(0, {0, -0.9f}));
  EXPECT_EQ(Fill(0), 0);
  EXPECT_EQ(manager->totalError, 0);
  Up(At(0, {0, -0.9f}));

  // A start that is not current: its collider is off, and even when switched on the
  // manager refuses it.
  EXPECT_FALSE(Stroke(1).StartCollider()->Enabled());
  Stroke(1).EnableStartCollider();
  Down(At(1, {0, 0.9f}));
  EXPECT_EQ(manager->path.Get(), nullptr);
  Up(At(1, {0, 0.9f}));
}

TEST_F(StrokeFillTest, ResetDialogPausesFillingUntilAnswered) {
  LetterSpec letter;
  letter.strokes = {Linear({0, 0}), Point({3, 0})};
  MakeCatalogue({letter, letter});
  Node& dialogNode = world->CreateNode("ResetConfirmDialog");
  auto& dialogAnimator = dialogNode.AddComponent<platform::Animator>();
  dialogNode.AddComponent<Dialog>();
  Node& no = world->CreateNode("NoButton", &dialogNode);
  Node& yes = world->CreateNode("YesButton", &dialogNode);
  StartScene("ab");

  events->ResetShape();
  EXPECT_FALSE(manager->isRunning);
  EXPECT_TRUE(dialogAnimator.GetTrigger("On"));
  Trace(0, {{0, 0}, {0, -1}});
  EXPECT_EQ(Fill(0), 0) << "strokes start but do not fill while the dialog is open";
  EXPECT_EQ(manager->path.Get(), &Stroke(0));

  events->ResetConfirmDialogEvent(&no);
  EXPECT_TRUE(manager->isRunning);
  EXPECT_FALSE(dialogAnimator.GetBool("On"));
  MoveTo(At(0, {0, -1}));
  EXPECT_TRUE(Stroke(0).completed);
  Up(At(0, {0, -1}));
  Down(At(1, {0, 0}));
  Up(At(1, {0, 0}));
  ASSERT_EQ(manager->countLetterComplete, 1);
  Shape* first = world->FindByName("Row")->Child(0)->GetComponent<Shape>();
  ASSERT_TRUE(first->completed);

  // Second letter half traced, then Yes: only the current letter starts again.
  TraceLinear(0);
  Up(At(0, {0, -1}));
  ASSERT_TRUE(Stroke(0).completed);
  events->ResetShape();
  events->ResetConfirmDialogEvent(&yes);
  EXPECT_TRUE(platform::log::Contains("Reset Confirm Dialog : Yes button clicked"));
  EXPECT_FALSE(Stroke(0).completed);
  EXPECT_EQ(Letter().GetCurrentPathIndex(), 0);
  EXPECT_TRUE(first->completed);
  for (auto& p : first->paths) EXPECT_TRUE(p->completed);
  EXPECT_TRUE(manager->isRunning);
}

}  // namespace
}  // namespace jejak::testing

#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/button.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

// An 800 x 400 viewport centred on the canvas with a 2000-unit-wide content strip whose
// left edge starts at the viewport's left edge, and a button on the content.
struct ScrollTest : platform::testing::UiTest {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  int begins = 0, ends = 0, clicks = 0, changes = 0;
  void SetUp() override {
    UiTest::SetUp();
    Node& view = Box("Scroll View", nullptr, {0, 0}, {800, 400});
    Node& strip = Box("Content", &view, {0, 0}, {2000, 400});
    content = strip.GetComponent<RectTransform>();
    content->anchorMin = content->anchorMax = {0, 0.5f};
    content->pivot = {0, 0.5f};
    content->SetAnchoredPosition({0, 0});
    Box("Card", &strip, {-900, 0}, {200, 200}).AddComponent<Button>().AddListener([this] { ++clicks; });
    scroll = &view.AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->onBeginDrag.AddListener([this] { ++begins; });
    scroll->onEndDrag.AddListener([this] { ++ends; });
    scroll->onValueChanged.AddListener([this](Vec2) { ++changes; });
  }
  float X() const { return content->anchoredPosition.x; }
};

TEST_F(ScrollTest, DragMovesContentThenInertiaDecaysAndStopMovementStops) {
  // The drag starts on the card: the card is pressed, then the swipe takes the press.
  Down({-300, 0});
  for (int i = 1; i <= 10; ++i) MoveTo({-300.f + 30 * i, 0});
  Up({0, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  world.StepFrames(120);  // the elastic edge pulls it back to rest
  EXPECT_NEAR(X(), 0, 0.01);
  EXPECT_TRUE(world.IsIdle());

  begins = ends = changes = 0;
  Down({300, 0});
  for (int i = 1; i <= 10; ++i) MoveTo({300.f - 30 * i, 0});
  EXPECT_NEAR(X(), -300, 0.01);  // follows the finger exactly
  EXPECT_TRUE(scroll->IsDragging());
  EXPECT_LT(scroll->Velocity().x, -1000);  // 30 units a frame at 60 frames a second
  Up({0, 0});
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_GT(changes, 0);

  float speed = std::fabs(scroll->Velocity().x), x = X();
  world.Step();
  EXPECT_LT(X(), x);  // glides on after the release
  EXPECT_LT(std::fabs(scroll->Velocity().x), speed);
  world.StepFrames(5);
  EXPECT_LT(std::fabs(scroll->Velocity().x), speed * 0.9f);
  EXPECT_FALSE(world.IsIdle());

  scroll->StopMovement();
  x = X();
  world.StepFrames(10);
  EXPECT_EQ(X(), x);
  EXPECT_EQ(scroll->Velocity().x, 0);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
}

TEST_F(ScrollTest, InertiaComesToRestInsideTheBounds) {
  scroll->SetVelocity({-20000, 0});  // a fling far past the right end
  world.StepFrames(600);
  EXPECT_NEAR(X(), -1200, 0.5);  // the content's right edge on the viewport's
  EXPECT_EQ(scroll->Velocity().x, 0);
  EXPECT_TRUE(world.IsIdle());

  scroll->movementType = MovementType::Clamped;
  scroll->SetNormalizedPosition({0.5f, 0});
  EXPECT_NEAR(X(), -600, 0.01);
  scroll->SetVelocity({5000, 0});
  for (int i = 0; i < 120; ++i) {
    world.Step();
    ASSERT_LE(X(), 0.001f);  // clamped: never past the edge
  }
  EXPECT_NEAR(scroll->NormalizedPosition().x, 0, 1e-4);
}

TEST_F(ScrollTest, ATapOnACardStillClicks) {
  Down({-300, 0});
  MoveTo({-295, 0});  // less than the drag threshold
  Up({-295, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(begins, 0);
  EXPECT_EQ(X(), 0);
}

}  // namespace

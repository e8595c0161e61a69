#include "platform/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

using namespace platform;

namespace {

// A 1000-unit slider centred on the canvas: x = -500 is the minimum, 500 the maximum.
struct SliderTest : platform::testing::UiTest {
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> changes;
  void SetUp() override {
    UiTest::SetUp();
    Node& n = Box("Slider", nullptr, {0, 0}, {1000, 150});
    fill = Box("Fill", &n, {0, 0}, {0, 30}).GetComponent<RectTransform>();
    handle = Box("Handle", &n, {0, 0}, {60, 60}).GetComponent<RectTransform>();
    slider = &n.AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
  static Vec2 At(float fraction) { return {-500 + 1000 * fraction, 0}; }
};

TEST_F(SliderTest, DragSetsTheValueAndTellsEachChangeOnce) {
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  Down(At(0.31f));
  EXPECT_EQ(slider->value, 3);
  MoveTo(At(0.34f));  // still 3: no call
  world.Step();       // held still: no call
  MoveTo(At(0.8f));
  MoveTo(At(1.5f));  // beyond the end: the maximum
  Up(At(1.5f));
  MoveTo(At(0.1f));  // released: moving does nothing
  EXPECT_EQ(changes, (std::vector<float>{3, 8, 10}));
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
  EXPECT_FLOAT_EQ(handle->anchorMin.x, 1);

  // A press on the handle (a child image) drags the slider too.
  Down({500, 0});
  MoveTo(At(0.5f));
  Up(At(0.5f));
  EXPECT_EQ(slider->value, 5);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
  EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.5f);
  EXPECT_EQ(changes.size(), 4u);
}

TEST_F(SliderTest, ContinuousValuesDirectionsAndClamping) {
  slider->minValue = -1;
  slider->maxValue = 1;
  Down(At(0.75f));
  EXPECT_NEAR(slider->value, 0.5f, 1e-4);
  Up(At(0.75f));

  slider->direction = SliderDirection::RightToLeft;
  Tap(At(0.75f));
  EXPECT_NEAR(slider->value, -0.5f, 1e-4);
  EXPECT_NEAR(fill->anchorMin.x, 0.75f, 1e-4);  // filled from the right end
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);

  changes.clear();
  slider->SetValue(7);
  slider->SetValue(3);  // clamped to the same maximum: one call
  EXPECT_EQ(changes, std::vector<float>{1});

  slider->interactable = false;
  Tap(At(0.1f));
  EXPECT_EQ(slider->value, 1);
}

}  // namespace

#pragma once
// A headless world with a screen canvas on a 1920 x 1080 screen: one canvas unit is one
// pixel, canvas (0, 0) is the screen's centre and canvas y points up.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace platform::testing {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetScreenSize({1920, 1080});
    canvas = &world.CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
  }

  /// A centred rectangle with an image, at a canvas position.
  Node& Box(const char* name, Node* parent, Vec2 at, Vec2 size) {
    Node& n = world.CreateNode(name, parent ? parent : canvas);
    auto& rt = n.AddComponent<RectTransform>();
    rt.sizeDelta = size;
    rt.anchoredPosition = at;
    rt.ApplyLayout();
    n.AddComponent<Image>();
    return n;
  }

  static Vec2 Screen(Vec2 canvasPoint) { return {960 + canvasPoint.x, 540 - canvasPoint.y}; }

  Input& In() { return world.Get<Input>(); }
  void Down(Vec2 c) {
    In().QueuePointerDown(Screen(c));
    world.Step();
  }
  void MoveTo(Vec2 c) {
    In().QueuePointerMove(Screen(c));
    world.Step();
  }
  void Up(Vec2 c) {
    In().QueuePointerUp(Screen(c));
    world.Step();
  }
  void Tap(Vec2 c) {
    Down(c);
    Up(c);
  }

  World world;
  Node* canvas = nullptr;
};

}  // namespace platform::testing

// The controls' events bound in a scene file: a button, a slider, an input field and a scroll
// view, each driven by injected input, tell their listeners once per change, in order, with
// the argument of the file or the value the control sends.
#include <gtest/gtest.h>

#include "platform/assets/scene_loader.h"
#include "platform/assets/test_components.h"
#include "platform/input/input.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_registration.h"

namespace platform::test {
namespace {

using Lines = std::vector<std::string>;

// R and E are two receivers, and each line they record starts with the receiver's name, so one
// list shows both the order and the target of the calls. The four controls do not overlap: the
// button spans x -700 to -500 and the slider -300 to 700 in the upper row, with the field and the
// view below them.
constexpr const char* kScene = R"({"nodes": [
  {"name": "R", "components": [{"type": "Receiver"}]},
  {"name": "E", "components": [{"type": "Receiver"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Button", "components": [
      {"type": "RectTransform", "anchoredPosition": [-600, 300], "sizeDelta": [200, 200]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "R", "operation": "TakeNode", "argument": "Canvas/Button"},
                                     {"target": "E", "operation": "TakeInt", "argument": 7}]}]},
    {"name": "Slider", "components": [
      {"type": "RectTransform", "anchoredPosition": [200, 300], "sizeDelta": [1000, 150]}, {"type": "Image"},
      {"type": "Slider", "maxValue": 10, "wholeNumbers": true,
       "onValueChanged": [{"target": "R", "operation": "TakeFloat"}, {"target": "E", "operation": "Ping"}]}]},
    {"name": "Field", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [600, 150]}, {"type": "Image"},
      {"type": "InputField", "onValueChanged": [{"target": "R", "operation": "TakeString"}],
       "onEndEdit": [{"target": "E", "operation": "TakeString"}]}]},
    {"name": "View", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [800, 300]}, {"type": "Image"},
      {"type": "ScrollRect", "content": "Canvas/View/Content", "movementType": "Unrestricted", "inertia": false,
       "onBeginDrag": [{"target": "E", "operation": "TakeString", "argument": "begin"}],
       "onEndDrag": [{"target": "E", "operation": "TakeString", "argument": "end"}],
       "onValueChanged": [{"target": "R", "operation": "TakeVector"}]}],
     "children": [{"name": "Content", "components": [
       {"type": "RectTransform", "sizeDelta": [2000, 300], "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5]}]}]}]}]})";

class ControlEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseFixtures({folder.path / "assets"});
    // The scene names its components by type string, so the types must be registered before the
    // load.
    RegisterUiComponents(ComponentRegistry::Global());
    folder.Write("assets/scenes/controls.json", kScene);
    world.SetScreenSize({1920, 1080});
    world.SetSceneBuilder(MakeSceneBuilder());
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("controls", &error)) << error;
    world.Step();
    // The list lives outside the fixture, so whatever loading, the first step or an earlier test
    // left in it is dropped here.
    Heard().clear();
  }

  // Canvas y points up and screen y down, hence the minus: canvas (-600, 300) is screen (360,
  // 240).
  static Vec2 Screen(Vec2 canvas) { return {960 + canvas.x, 540 - canvas.y}; }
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

  // Declared before the world and so destroyed after it: the scene's folder outlasts the world
  // that loaded from it.
  TempFolder folder;
  World world;
};

TEST_F(ControlEventsTest, EachControlTellsItsListenersOnceInOrder) {
  Down({-600, 300});
  Up({-600, 300});
  EXPECT_EQ(Heard(), (Lines{"R node Button", "E int 7"}));

  Heard().clear();
  // The slider's left end is at 200 - 500 = -300, so 300 further is 0.3 of its 1000 units and 0.3
  // * 10 = 3. At 310 the value 3.1 rounds back to 3, and at 800 it is 8.
  Down({200 - 500 + 300, 300});    // 30% along the slider: 3
  MoveTo({200 - 500 + 310, 300});  // still 3: nothing
  MoveTo({200 - 500 + 800, 300});
  Up({200 - 500 + 800, 300});
  EXPECT_EQ(Heard(), (Lines{"R float 3.000000", "E ping", "R float 8.000000", "E ping"}));

  Heard().clear();
  // The tap focuses the field, which must come before the text is queued.
  Down({0, 0});
  Up({0, 0});
  In().QueueText("ab");
  world.Step();
  In().QueueKey(Key::Enter, true);
  In().QueueKey(Key::Enter, false);
  world.StepFrames(2);
  EXPECT_EQ(Heard(), (Lines{"R string ab", "E string ab"}));

  Heard().clear();
  Down({0, -300});
  MoveTo({-100, -300});
  Up({-100, -300});
  // The beginning, at least one movement and the end. It stops the test here if they are missing,
  // as the calls to front and back need a list that is not empty.
  ASSERT_GE(Heard().size(), 3u);
  EXPECT_EQ(Heard().front(), "E string begin");
  EXPECT_EQ(Heard().back(), "E string end");
  // How many vectors arrive is left open; what matters is that nothing else comes between the
  // beginning and the end.
  for (size_t i = 1; i + 1 < Heard().size(); ++i)
    EXPECT_EQ(Heard()[i].rfind("R vector ", 0), 0u) << Heard()[i];
}

}  // namespace
}  // namespace platform::test

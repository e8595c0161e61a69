#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/render/graphics.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

struct ButtonTest : platform::testing::UiTest {
  Button* button = nullptr;
  int clicks = 0;
  void SetUp() override {
    UiTest::SetUp();
    Node& n = Box("Play", nullptr, {0, 0}, {300, 150});
    button = &n.AddComponent<Button>();
    button->AddListener([this] { ++clicks; });
  }
};

TEST_F(ButtonTest, ClicksOnlyWhenReleasedOverItAndInteractable) {
  Tap({10, 10});
  EXPECT_EQ(clicks, 1);

  Down({0, 0});  // dragged off and released elsewhere: no click
  MoveTo({400, 0});
  Up({400, 0});
  EXPECT_EQ(clicks, 1);

  Down({400, 0});  // pressed elsewhere, released over it: no click either
  MoveTo({0, 0});
  Up({0, 0});
  EXPECT_EQ(clicks, 1);

  button->interactable = false;
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  button->interactable = true;
  Tap({0, 0});
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ClickOnAChildImageBelongsToTheButton) {
  Box("Icon", &button->GetNode(), {50, 0}, {80, 80});
  Tap({50, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressLookWhilePressedAndDimmedWhenNotInteractable) {
  Image& image = *button->GetNode().GetComponent<Image>();
  image.color = Color::FromBytes(200, 100, 50);
  Color normal = image.color;
  Down({0, 0});
  EXPECT_TRUE(button->IsPressed());
  EXPECT_LT(image.color.r, normal.r);
  EXPECT_FLOAT_EQ(button->GetNode().LocalScale().x, 0.95f);
  MoveTo({500, 0});  // off the button: the normal look while still held
  EXPECT_EQ(image.color, normal);
  MoveTo({0, 0});
  EXPECT_LT(image.color.r, normal.r);
  Up({0, 0});
  EXPECT_EQ(image.color, normal);
  EXPECT_FLOAT_EQ(button->GetNode().LocalScale().x, 1);

  button->interactable = false;
  // The step gives the button a frame to apply the changed field to its image before the colour is
  // read.
  world.Step();
  EXPECT_LT(image.color.a, normal.a);
  button->interactable = true;
  world.Step();
  EXPECT_EQ(image.color, normal);
}

struct PointerLog : Component {
  std::vector<std::string> events;
  void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
  void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
  void OnPointerClick(const PointerEvent&) override { events.push_back("click"); }
};

TEST_F(ButtonTest, UiButtonOverAColliderTakesThePress) {
  Node& cam = world.CreateNode("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>().orthographicSize = 5.4f;  // 100 pixels per world unit
  Node& thing = world.CreateNode("Thing");
  // 10 units at 100 pixels each reach 500 pixels from the centre, so (400, 300) lies on the
  // collider but outside the button.
  thing.AddComponent<BoxCollider2D>().SetSize({10, 10});  // covers the button and more
  auto& log = thing.AddComponent<PointerLog>();

  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.events.empty());

  Tap({400, 300});  // beside the button the collider has the press
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log.events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(ButtonTest, FindsTouchTargetsSmallerThan48Dp) {
  // Only the width is too small here: a side of 150 passes, as the fixture's own 300 x 150 button
  // also shows by its absence from the list.
  Box("Small", nullptr, {600, 0}, {100, 150}).AddComponent<Button>();
  // Too small on both sides, but left out of the result because it cannot be pressed.
  Box("Off", nullptr, {-600, 0}, {100, 100}).AddComponent<Button>().interactable = false;
  std::vector<std::string> small = FindSmallTouchTargets(world);
  EXPECT_EQ(small, std::vector<std::string>{"Canvas/Small (100 x 150)"});
}

}  // namespace

namespace {

// The keyboard: Tab shows the ring on the first button a tap could reach and moves it on in reading
// order, the arrows move it once shown, Return clicks; a button under an open panel is never in the
// ring, and a press of the pointer hides it.
struct KeyboardTest : platform::testing::UiTest {
  std::vector<std::string> clicked;
  Button& AddButton(const char* name, Vec2 at) {
    Button& b = Box(name, nullptr, at, {200, 150}).AddComponent<Button>();
    b.AddListener([this, name] { clicked.push_back(name); });
    return b;
  }
  void Key(platform::Key key) {
    In().QueueKey(key, true);
    world.Step();
    In().QueueKey(key, false);
    world.Step();
  }
  std::string Ring() {
    UiControl* c = world.Get<UiEventSystem>().KeyboardFocus();
    return c ? c->GetNode().Name() : "";
  }
};

TEST_F(KeyboardTest, TabArrowsAndReturnOverTheButtonsATapReaches) {
  AddButton("top right", {500, 300});
  AddButton("top left", {-500, 300});
  Button& bottom = AddButton("bottom", {0, -300});
  Key(platform::Key::Enter);  // no ring yet: Return does nothing
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(Ring(), "");
  struct Step {
    platform::Key key;
    const char* ring;
  } steps[] = {{platform::Key::Tab, "top left"},   {platform::Key::Tab, "top right"},
               {platform::Key::Right, "bottom"},   {platform::Key::Tab, "top left"},
               {platform::Key::TabBack, "bottom"}, {platform::Key::Up, "top right"}};
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(Ring(), s.ring);
  }
  EXPECT_EQ(world.Get<Graphics>().FocusRing().width, 200);  // around the button it is on
  Key(platform::Key::Enter);
  EXPECT_EQ(clicked, (std::vector<std::string>{"top right"}));

  // A panel over the top row: only the bottom button is left to the keyboard.
  Box("Panel", nullptr, {0, 300}, {1600, 300});
  world.Step();
  EXPECT_EQ(Ring(), "") << "the ring stayed on a covered button";
  Key(platform::Key::Tab);
  EXPECT_EQ(Ring(), "bottom");
  Key(platform::Key::Tab);
  EXPECT_EQ(Ring(), "bottom");
  Key(platform::Key::Space);
  EXPECT_EQ(clicked.back(), "bottom");

  bottom.interactable = false;
  world.Step();
  EXPECT_EQ(Ring(), "");
  bottom.interactable = true;
  Key(platform::Key::Tab);
  Tap({900, -500});  // a press anywhere hides the ring
  EXPECT_EQ(Ring(), "");
  EXPECT_EQ(world.Get<Graphics>().FocusRing().width, 0);
}

}  // namespace

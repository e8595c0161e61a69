#include "platform/ui/input_field.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

struct InputFieldTest : platform::testing::UiTest {
  InputField* field = nullptr;
  Text* label = nullptr;
  Text* hint = nullptr;
  std::vector<std::string> changes, ends;
  void SetUp() override {
    UiTest::SetUp();
    Node& n = Box("Name", nullptr, {0, 0}, {600, 150});
    Node& t = world.CreateNode("Text", &n);
    t.AddComponent<RectTransform>().sizeDelta = {560, 120};
    label = &t.AddComponent<Text>();
    label->alignment = TextAnchor::MiddleLeft;
    Node& p = world.CreateNode("Placeholder", &n);
    p.AddComponent<RectTransform>().sizeDelta = {560, 120};
    hint = &p.AddComponent<Text>();
    hint->text = "Nama...";
    field = &n.AddComponent<InputField>();
    field->textComponent = label;
    field->placeholder = hint;
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
  }
  // The world outlives these members: a field still focused would tell its end of editing to
  // listeners whose vectors are gone.
  void TearDown() override { field->DeactivateInputField(); }
  void Type(const char* text) {
    In().QueueText(text);
    world.Step();
  }
  void Press(Key k) {
    In().QueueKey(k, true);
    In().QueueKey(k, false);
    world.StepFrames(2);
  }
};

TEST_F(InputFieldTest, TypingBackspaceAndEnter) {
  Type("x");  // not focused: ignored
  EXPECT_EQ(field->text, "");
  Tap({0, 0});
  ASSERT_TRUE(field->IsFocused());
  EXPECT_TRUE(SDL_IsTextInputActive());
  Type("sa");
  Type("ya");
  EXPECT_EQ(field->text, "saya");
  EXPECT_EQ(label->text, "saya");
  EXPECT_FALSE(hint->GetNode().ActiveSelf());
  Press(Key::Backspace);
  EXPECT_EQ(field->text, "say");
  Press(Key::Enter);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_EQ(changes, (std::vector<std::string>{"sa", "saya", "say"}));
  EXPECT_EQ(ends, std::vector<std::string>{"say"});
  Type("z");
  EXPECT_EQ(field->text, "say");
}

TEST_F(InputFieldTest, LimitCountsLettersAndBackspaceRemovesWholeLetters) {
  field->characterLimit = 3;
  Tap({0, 0});
  Type("ساي");  // three letters, six bytes
  Type("ك");
  EXPECT_EQ(field->text, "ساي");
  Press(Key::Backspace);
  EXPECT_EQ(field->text, "سا");
  for (int i = 0; i < 3; ++i) Press(Key::Backspace);
  EXPECT_EQ(field->text, "");
  EXPECT_TRUE(hint->GetNode().ActiveSelf());
  Type("a\tb\n");  // control characters are not letters
  EXPECT_EQ(field->text, "ab");

  Press(Key::Back);  // the back key ends editing and goes no further
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(In().KeyDown(Key::Back));

  Tap({0, 0});
  Tap({0, 400});  // a press elsewhere ends editing
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"ab", "ab"}));
}

}  // namespace

namespace {

// A focused field's caret blinks on time, and between blinks the field needs no frame.
TEST_F(InputFieldTest, TheCaretBlinksOnTimeAndNeedsNoFrameBetweenBlinks) {
  Tap({0, 0});
  ASSERT_TRUE(field->IsFocused());
  world.Step();
  Node* caret = label->GetNode().Find("Caret");
  ASSERT_NE(caret, nullptr);
  const double half = 0.5 / field->caretBlinkRate;
  for (int blink = 0; blink < 3; ++blink) {
    bool shown = caret->ActiveSelf();
    double wake = world.NextWake();
    EXPECT_GT(wake, half / 2) << "blink " << blink;
    EXPECT_LE(wake, half + 1e-6) << "blink " << blink;
    world.PassIdleTime(wake);  // a window at rest sleeps until then
    world.Step();
    EXPECT_NE(caret->ActiveSelf(), shown) << "blink " << blink;
  }
}

}  // namespace

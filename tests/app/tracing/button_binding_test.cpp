// Buttons bound by operation name: a click runs the named operation of the target's own
// type with the pressed button's node; a name the type lacks, or a target that is gone, does
// nothing.
#include "app/bindings/button_binding.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"

namespace jejak {
namespace {

struct Counter : platform::Component {
  int count = 0;
  platform::Node* pressed = nullptr;
};
struct Other : platform::Component {};

TEST(ButtonBindingTest, ClicksRunTheNamedOperationOfTheTargetsType) {
  ButtonOperations::Register<Counter>("Count", [](Counter& c, platform::Node& button) {
    ++c.count;
    c.pressed = &button;
  });
  ButtonOperations::Register<Counter>("Again", [](Counter& c, platform::Node&) { c.count += 10; });
  platform::log::SetEcho(false);
  platform::World world;
  auto& counter = world.CreateNode("Target").AddComponent<Counter>();
  auto& other = world.CreateNode("Other").AddComponent<Other>();
  platform::Node& node = world.CreateNode("Button");
  auto& button = node.AddComponent<platform::Button>();
  auto& binding = node.AddComponent<ButtonBinding>();  // loaded before its fields are set
  EXPECT_TRUE(platform::log::Contains("ButtonBinding on Button: no target"));

  binding.target = &counter;
  binding.operation = "Count";
  EXPECT_TRUE(binding.IsBound());
  button.onClick.Invoke();
  EXPECT_EQ(counter.count, 1);
  EXPECT_EQ(counter.pressed, &node);
  EXPECT_EQ(ButtonOperations::Names(counter), (std::vector<std::string>{"Again", "Count"}));

  struct Case {
    platform::Component* target;
    const char* operation;
  } unbound[] = {{&counter, "Nope"}, {&counter, ""}, {&other, "Count"}};
  for (auto& c : unbound) {
    binding.target = c.target;
    binding.operation = c.operation;
    EXPECT_FALSE(binding.IsBound()) << c.operation;
    button.onClick.Invoke();
    EXPECT_EQ(counter.count, 1) << c.operation;
  }

  binding.target = &counter;
  binding.operation = "Again";
  world.DestroyNow(counter.GetNode());
  EXPECT_FALSE(binding.IsBound());
  button.onClick.Invoke();  // the target is gone: nothing to run, nothing to crash on
  platform::log::SetEcho(true);
}

}  // namespace
}  // namespace jejak

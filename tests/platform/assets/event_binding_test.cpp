// Events bound in scene files: what each listener is called with, in which order, and what
// happens when listeners change the world while an event is being sent.
#include <gtest/gtest.h>

#include "platform/assets/operation_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/template.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "test_components.h"

namespace platform::test {
namespace {

using Lines = std::vector<std::string>;

// Each test writes a scene, loads it, invokes an event of its Sender and compares the lines the
// receivers left in Heard(). That list and the log outlive a single test, so both are emptied
// before each one.
class EventBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Written before any scene that names it is loaded, because the loader refuses a scene whose
    // asset file is missing.
    folder.Write("assets/texts/hello.txt", "hello");
    UseFixtures({folder.path / "assets"});
    world.SetSceneBuilder(MakeSceneBuilder());
    Heard().clear();
    log::Clear();
  }
  // Some tests turn the echo off for log lines they expect. Restoring it here also covers a test
  // that stops early at a failed ASSERT.
  void TearDown() override { log::SetEcho(true); }

  /// Loads a scene of the given nodes; fails the test on a loader error.
  void Load(const std::string& nodes) {
    // Every call overwrites the same file, so a test can load a second scene under the same name.
    // The text passed in is the inside of the nodes list, without its brackets.
    folder.Write("assets/scenes/events.json", R"({"nodes": [)" + nodes + "]}");
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("events", &error)) << error;
  }
  // The node and its Sender must both exist, as neither pointer is checked. The reference is good
  // only until that node is destroyed or another scene replaces it.
  Sender& SenderAt(const char* path) { return *world.FindByName(path)->GetComponent<Sender>(); }

  TempFolder folder;
  World world;
};

TEST_F(EventBindingTest, EachListenerHearsItsOwnArgumentInOrderOnce) {
  // Targets alternate between A and B, so a listener called out of order or on the wrong node
  // changes the list. Of the thirteen listeners, SetActive and Count leave no line in Heard() and
  // are checked by their effect instead. The other eleven and the one added in code give the
  // twelve lines expected.
  Load(R"(
    {"name": "A", "components": [{"type": "Receiver"}, {"type": "TestProbe", "label": "probe of A"}]},
    {"name": "B", "components": [{"type": "Receiver"}]},
    {"name": "Panel", "active": false},
    {"name": "S", "components": [{"type": "Sender", "onPing": [
      {"target": "A", "operation": "Ping"},
      {"target": "B", "operation": "TakeBool", "argument": true},
      {"target": "A", "operation": "TakeInt", "argument": -3},
      {"target": "B", "operation": "TakeFloat", "argument": 0.5},
      {"target": "A", "operation": "TakeString", "argument": "home"},
      {"target": "B", "operation": "TakeVector", "argument": [4, 5]},
      {"target": "A", "operation": "TakeNode", "argument": "Panel"},
      {"target": "B", "operation": "TakeNode", "argument": null},
      {"target": "A", "operation": "TakeProbe", "argument": "A"},
      {"target": "B", "operation": "TakeText", "argument": "texts/hello.txt"},
      {"target": "Panel", "operation": "SetActive", "argument": true},
      {"target": {"node": "A", "component": "TestProbe"}, "operation": "Count", "argument": 12},
      {"target": "B", "operation": "Ping"}]}]})");
  Sender& s = SenderAt("S");
  // Counted up inside the listener, so "code 1" also shows that a single Invoke called it once.
  int added = 0;
  s.onPing.AddListener([&] { Heard().push_back("code " + std::to_string(++added)); });

  s.onPing.Invoke();
  EXPECT_EQ(Heard(),
            (Lines{"A ping", "B bool true", "A int -3", "B float 0.500000", "A string home", "B vector 4,5",
                   "A node Panel", "B node null", "A probe probe of A", "B text hello", "B ping", "code 1"}));
  EXPECT_TRUE(world.FindByName("Panel")->ActiveSelf());
  EXPECT_EQ(world.FindByName("A")->GetComponent<TestProbe>()->count, 12);
}

TEST_F(EventBindingTest, AValueSentAlongGoesToListenersWithoutAnArgumentOfTheirOwn) {
  // The first listener of each event has no argument and takes what is sent: 0.25 for onValue,
  // "typed" for onText. One with its own argument keeps it, so 2 arrives in place of 0.25, and the
  // int 1 is accepted although the event sends text. Ping takes nothing and is called all the
  // same.
  Load(R"(
    {"name": "R", "components": [{"type": "Receiver"}]},
    {"name": "S", "components": [{"type": "Sender",
      "onValue": [{"target": "R", "operation": "TakeFloat"}, {"target": "R", "operation": "TakeFloat", "argument": 2},
                  {"target": "R", "operation": "Ping"}],
      "onText": [{"target": "R", "operation": "TakeString"}, {"target": "R", "operation": "TakeInt", "argument": 1}]}]})");
  Sender& s = SenderAt("S");
  // Starts at a value the event does not send, so a listener that was never called would be
  // noticed.
  float seen = -1;
  s.onValue.AddListener([&](float v) { seen = v; });
  s.onValue.Invoke(0.25f);
  s.onText.Invoke("typed");
  EXPECT_EQ(Heard(), (Lines{"R float 0.250000", "R float 2.000000", "R ping", "R string typed", "R int 1"}));
  EXPECT_EQ(seen, 0.25f);
}

TEST_F(EventBindingTest, AListenerWhoseTargetIsGoneIsSkippedWithALogLine) {
  Load(R"(
    {"name": "Gone", "components": [{"type": "Receiver"}]},
    {"name": "Stays", "components": [{"type": "Receiver"}]},
    {"name": "S", "components": [{"type": "Sender", "onPing": [
      {"target": "Gone", "operation": "Ping"}, {"target": "Stays", "operation": "TakeNode", "argument": "Gone"},
      {"target": "Stays", "operation": "Ping"}]}]})");
  // Destroyed after loading, since a scene naming a missing node would be refused. Gone is the
  // target of the first listener and the argument of the second: a lost target skips the call,
  // while a lost argument arrives as null and the call still happens.
  world.DestroyNow(*world.FindByName("Gone"));
  log::SetEcho(false);
  SenderAt("S").onPing.Invoke();
  EXPECT_EQ(Heard(), (Lines{"Stays node null", "Stays ping"}));
  // The line carries the file, node, component and list index, enough to find the listener in the
  // scene file.
  EXPECT_TRUE(log::Contains(
      R"(assets/scenes/events.json: node "S" component Sender field "onPing[0]": the target of "Ping" is gone; skipped)"))
      << (log::Lines().empty() ? "" : log::Lines().back());
}

TEST_F(EventBindingTest, AListenerMayDestroyTheSenderOrLoadASceneWhileTheEventIsSent) {
  folder.Write("assets/scenes/next.json", R"({"nodes": [{"name": "Next"}]})");
  Load(R"(
    {"name": "R", "components": [{"type": "Receiver"}]},
    {"name": "S", "components": [{"type": "Sender", "onPing": [
      {"target": "R", "operation": "Ping"}, {"target": "R", "operation": "DestroyNow", "argument": "S"},
      {"target": "R", "operation": "TakeInt", "argument": 2}]}]})");
  // This reference dangles once Invoke returns, because the second listener destroys the node;
  // nothing below may use it.
  Sender& s = SenderAt("S");
  s.onPing.AddListener([&] { Heard().push_back("code after"); });
  s.onPing.Invoke();  // the sender is freed by its second listener: the others still hear it
  EXPECT_EQ(Heard(), (Lines{"R ping", "R destroy", "R int 2", "code after"}));
  EXPECT_EQ(world.FindByName("S"), nullptr);

  // A listener that loads a scene at once: the later listeners' targets went with the old one.
  Load(R"(
    {"name": "R", "components": [{"type": "Receiver"}]},
    {"name": "S", "components": [{"type": "Sender", "onPing": [{"target": "R", "operation": "Ping"},
      {"target": "R", "operation": "LoadSceneNow", "argument": "next"}, {"target": "R", "operation": "Ping"}]}]})");
  Heard().clear();
  int after = 0;
  // The Sender is looked up again because the earlier one was destroyed and its scene replaced.
  SenderAt("S").onPing.AddListener([&] { ++after; });
  log::SetEcho(false);
  SenderAt("S").onPing.Invoke();
  EXPECT_EQ(world.ActiveSceneName(), "next");
  EXPECT_EQ(Heard(), (Lines{"R ping", "R load next"}));
  EXPECT_TRUE(log::Contains("the target of \"Ping\" is gone; skipped"));
  // A listener added in code has no target node that could go away, so it is called even after the
  // scene holding the sender was replaced.
  EXPECT_EQ(after, 1);
}

TEST_F(EventBindingTest, SendMessageAndBindByCode) {
  // Two Receivers on one node, with another component between them, show that a message reaches
  // every component that has the operation.
  Load(R"(
    {"name": "Holder", "components": [{"type": "Receiver"}, {"type": "TestProbe"}, {"type": "Receiver"}]},
    {"name": "S", "components": [{"type": "Sender"}]})");
  Node& holder = *world.FindByName("Holder");
  log::SetEcho(false);
  // The result is the number of components called, here both Receivers.
  EXPECT_EQ(SendMessage(holder, "TakeInt", 2), 2);
  EXPECT_EQ(SendMessage(holder, "Ping", 5), 2) << "an operation that takes nothing ignores the argument";
  // A wrong argument type and an unknown operation both return 0, but log different lines: the
  // first names the type the operation takes, the second says there is no receiver.
  EXPECT_EQ(SendMessage(holder, "TakeString", 5), 0);
  EXPECT_TRUE(log::Contains("SendMessage \"TakeString\" to \"Holder\": Receiver takes a string, not an int"));
  EXPECT_EQ(SendMessage(holder, "OnChangeGroup", 1), 0);
  EXPECT_TRUE(log::Contains("SendMessage \"OnChangeGroup\" to \"Holder\": no receiver"));
  EXPECT_EQ(Heard(), (Lines{"Holder int 2", "Holder int 2", "Holder ping", "Holder ping"}));

  Heard().clear();
  Sender& s = SenderAt("S");
  // Bind works on this one component, unlike SendMessage, so the later Invoke leaves one line
  // though the node has two Receivers.
  auto& receiver = *holder.GetComponent<Receiver>();
  std::string error;
  EXPECT_TRUE(Bind(s.onValue, receiver, "TakeFloat", {}, error)) << error;  // gets the sent value
  // The fixed argument wins over the sent value: SetActive gets false, not 1.5.
  EXPECT_TRUE(Bind(s.onValue, holder, "SetActive", false, error)) << error;
  // With no argument given, the operation would have to accept the float the event sends, and
  // TakeInt does not.
  EXPECT_FALSE(Bind(s.onValue, receiver, "TakeInt", {}, error));
  EXPECT_EQ(error, "\"TakeInt\" takes an int, not nothing");
  EXPECT_FALSE(Bind(s.onValue, receiver, "TakeInt", std::string("3"), error));
  EXPECT_FALSE(Bind(s.onValue, receiver, "Jump", {}, error));
  EXPECT_EQ(error, "Receiver has no bindable operation \"Jump\"");
  // The three refused binds added no listener, so only TakeFloat and SetActive run.
  s.onValue.Invoke(1.5f);
  EXPECT_EQ(Heard(), Lines{"Holder float 1.500000"});
  EXPECT_FALSE(holder.ActiveSelf());
}

}  // namespace
}  // namespace platform::test

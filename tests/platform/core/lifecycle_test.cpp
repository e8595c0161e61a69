/*
 * Checks the order in which a World calls the hooks of its components, how nodes and components
 * may come and go in the middle of a frame, how nodes are found by name, tag and type, and how
 * transforms pass from parent to child. The order tests share one log: Recorder appends an entry
 * for each hook, its callbacks change the world during a pass, and the test compares the log with
 * the expected sequence. Where only later calls matter, the test clears the log itself after its
 * setup. The transform tests need no log and build a World of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"

using namespace platform;

namespace {

// Lives outside the fixture, so entries would carry over from one test to the next if SetUp did
// not clear them.
std::vector<std::string> events;

// Records every lifecycle call as "name:hook".
class Recorder : public Component {
 public:
  explicit Recorder(std::string n) : name(std::move(n)) {}
  std::string name;
  // Both callbacks run after the hook has logged its own entry, so whatever they cause shows up
  // behind that entry. An empty callback is skipped.
  std::function<void(Recorder&)> onFrame;
  std::function<void(Recorder&)> onStart;
  void OnLoaded() override { events.push_back(name + ":loaded"); }
  void OnActivated() override { events.push_back(name + ":activated"); }
  void OnSceneStart() override {
    events.push_back(name + ":start");
    if (onStart) onStart(*this);
  }
  void OnFrame() override {
    events.push_back(name + ":frame");
    if (onFrame) onFrame(*this);
  }
  void OnDeactivated() override { events.push_back(name + ":deactivated"); }
  void OnDestroyed() override { events.push_back(name + ":destroyed"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  World world;
};

TEST_F(LifecycleTest, LoadedAtOnceStartBeforeFirstFrameThenEveryFrame) {
  Node& n = world.CreateNode("a");
  n.AddComponent<Recorder>("a");
  // Both hooks have run by the time AddComponent returns, before any Step.
  EXPECT_EQ(events, (std::vector<std::string>{"a:loaded", "a:activated"}));
  world.StepFrames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"a:loaded", "a:activated", "a:start", "a:frame", "a:frame"}));
}

TEST_F(LifecycleTest, NodeCreatedDuringAFrameStartsInTheNextFrameBeforeItsFirstFrame) {
  Node& n = world.CreateNode("spawner");
  auto& spawner = n.AddComponent<Recorder>("spawner");
  spawner.onFrame = [&](Recorder& self) {
    // The check on the frame count limits this to the first frame; without it every frame would
    // add another child and the log of the second step would differ.
    if (world.GetTime().frameCount == 1) self.GetNode().CreateChild("child").AddComponent<Recorder>("child");
  };
  world.Step();
  std::vector<std::string> afterFirst = events;
  EXPECT_EQ(afterFirst.back(), "child:activated");  // loaded inside the frame, not started
  events.clear();
  world.Step();
  // The start pass is complete before the frame pass begins, so the new child's start comes even
  // before the frame call of the older spawner.
  EXPECT_EQ(events, (std::vector<std::string>{"child:start", "spawner:frame", "child:frame"}));
}

TEST_F(LifecycleTest, ComponentCreatedInStartAlsoStartsInTheSamePass) {
  Node& n = world.CreateNode("a");
  auto& a = n.AddComponent<Recorder>("a");
  // The component b joins while the start pass is under way and is still picked up by it, which
  // puts b:start ahead of a:frame. It has no onStart of its own, so the chain ends there.
  a.onStart = [](Recorder& self) { self.GetNode().AddComponent<Recorder>("b"); };
  world.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"a:loaded", "a:activated", "a:start", "b:loaded", "b:activated",
                                              "b:start", "a:frame", "b:frame"}));
}

TEST_F(LifecycleTest, InactiveNodeLoadsOnlyWhenFirstActivatedAndDoesNotRunFrames) {
  Node& parent = world.CreateNode("parent");
  // The child is itself active; the inactive parent alone holds back its hooks, even the loaded
  // one.
  parent.SetActive(false);
  Node& child = parent.CreateChild("child");
  child.AddComponent<Recorder>("c");
  world.Step();
  EXPECT_TRUE(events.empty());
  parent.SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"c:loaded", "c:activated"}));
  world.Step();
  parent.SetActive(false);
  world.Step();
  // Three steps give a single c:frame, because the parent is inactive during the first and the
  // third. The start likewise waits for the first step after activation.
  EXPECT_EQ(events,
            (std::vector<std::string>{"c:loaded", "c:activated", "c:start", "c:frame", "c:deactivated"}));
}

TEST_F(LifecycleTest, DestroyAtEndOfFrameKeepsReferencesValidUntilThen) {
  Node& n = world.CreateNode("a");
  auto& r = n.AddComponent<Recorder>("a");
  Ref<Node> ref(&n);
  r.onFrame = [&](Recorder& self) {
    // Destroy only marks the node for the end of the frame, so the component whose OnFrame is
    // running stays alive until its call has returned.
    world.Destroy(self.GetNode());
    EXPECT_TRUE(ref);  // still there for the rest of the frame
  };
  world.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(events.back(), "a:destroyed");
  EXPECT_EQ(world.FindByName("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyNowClearsReferencesAndFindAtOnceAndDestroysChildren) {
  Node& n = world.CreateNode("parent");
  n.AddComponent<Recorder>("p");
  Node& c = n.CreateChild("child");
  c.AddComponent<Recorder>("c");
  Ref<Node> child(&c);
  events.clear();
  world.DestroyNow(n);
  EXPECT_FALSE(child);
  EXPECT_EQ(world.FindByName("child"), nullptr);
  // Children go before their parent, and each component is deactivated before it is destroyed.
  EXPECT_EQ(events,
            (std::vector<std::string>{"c:deactivated", "c:destroyed", "p:deactivated", "p:destroyed"}));
  world.Step();  // the memory goes at the end of this frame; nothing else is called
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(LifecycleTest, DestroyAfterDelayCountsGameTime) {
  Node& n = world.CreateNode("a");
  Ref<Node> ref(&n);
  world.Destroy(n, 0.5f);
  // 29 frames come to about 0.483 s, just short of the 0.5 s delay; the next one reaches it.
  world.StepFrames(29);
  EXPECT_TRUE(ref);
  world.StepFrames(1);  // 30 frames of 1/60 s
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingItselfInsideOnFrameOfAnotherComponentIsSafe) {
  Node& a = world.CreateNode("a");
  Node& b = world.CreateNode("b");
  auto& ra = a.AddComponent<Recorder>("a");
  b.AddComponent<Recorder>("b");
  Ref<Node> bRef(&b);
  ra.onFrame = [&](Recorder&) {
    // The Ref is empty after the first step, so the second step does not destroy b again. Since a
    // comes first in the pass, b is gone before its turn and must be passed over.
    if (Node* n = bRef.Get()) world.DestroyNow(*n);
  };
  world.Step();
  world.Step();
  EXPECT_EQ(std::count(events.begin(), events.end(), "b:frame"), 0);
}

TEST_F(LifecycleTest, FindByNameTagAndTypeSeeOnlyLiveNodes) {
  Node& a = world.CreateNode("Panel");
  a.SetTag("Path");
  Node& b = a.CreateChild("Button");
  b.SetTag("Path");
  b.AddComponent<Recorder>("x");
  Node& hidden = world.CreateNode("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Recorder>("y");

  EXPECT_EQ(world.FindByName("Button"), &b);
  EXPECT_EQ(world.FindByName("Panel/Button"), &b);
  EXPECT_EQ(world.FindByName("Hidden"), nullptr);
  EXPECT_EQ(world.FindAllWithTag("Path").size(), 2u);
  // Both nodes carry the tag; the parent is met before its child.
  EXPECT_EQ(world.FindWithTag("Path"), &a);
  EXPECT_EQ(world.FindComponents<Recorder>().size(), 1u);
  // Passing true also counts components on inactive nodes, here the one on Hidden.
  EXPECT_EQ(world.FindComponents<Recorder>(true).size(), 2u);
}

// Components whose class has no OnFrame of its own stay off the frame pass; one inherited counts.
class Still : public Component {
 public:
  void OnSceneStart() override { events.push_back("still:start"); }
};
class Inherits : public Recorder {
 public:
  Inherits() : Recorder("heir") {}
};

TEST_F(LifecycleTest, OnlyComponentsWithAFrameStepAreInTheFramePassAndComeAndGoDuringIt) {
  Node& n = world.CreateNode("n");
  n.AddComponent<Still>();
  auto& first = n.AddComponent<Recorder>("first");
  n.AddComponent<Inherits>();
  auto& still = n.AddComponent<Still>();
  Recorder* added = nullptr;
  first.onFrame = [&](Recorder& self) {
    // Frame 1 serves to start the components, so the change falls in frame 2, the first one after
    // the log is cleared.
    if (world.GetTime().frameCount != 2) return;
    world.DestroyComponent(still);  // neither of these shifts the pass of the others
    added = &self.GetNode().AddComponent<Recorder>("added");
  };
  world.Step();
  events.clear();
  world.StepFrames(2);
  // The first four entries are frame 2: the new component loads inside the call of first, and heir
  // still gets its turn though still was removed. The other four are frame 3, where added starts
  // before any frame call and then runs last.
  EXPECT_EQ(events, (std::vector<std::string>{"first:frame", "added:loaded", "added:activated", "heir:frame",
                                              "added:start", "first:frame", "heir:frame", "added:frame"}));
  world.DestroyComponent(*added);
  events.clear();
  world.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"first:frame", "heir:frame"}));
}

// Walk order is depth first: a node, then its children by sibling index, then the next root.
// Renaming, moving, hiding or destroying a node must change the answer at once, so each step here
// alters one of these and asks again.
TEST_F(LifecycleTest, FindByNameMeetsTheFirstLiveNodeOfANameInWalkOrder) {
  Node& a = world.CreateNode("a");
  Node& late = world.CreateNode("b");
  Node& twin = a.CreateChild("x").CreateChild("b");  // under the first root: met first
  EXPECT_EQ(world.FindByName("b"), &twin);
  // Hiding x hides the b below it too, so the search falls through to the later root.
  twin.Parent()->SetActive(false);
  EXPECT_EQ(world.FindByName("b"), &late);
  twin.Parent()->SetActive(true);
  twin.SetName("c");  // renamed: found by its new name only
  EXPECT_EQ(world.FindByName("b"), &late);
  EXPECT_EQ(world.FindByName("c"), &twin);
  Node& sibling = a.CreateChild("c");
  sibling.SetSiblingIndex(0);  // now before x and its child
  EXPECT_EQ(world.FindByName("c"), &sibling);
  world.DestroyNow(sibling);
  EXPECT_EQ(world.FindByName("c"), &twin);
  world.Destroy(a);  // at the end of the frame, with its subtree
  world.Step();
  EXPECT_EQ(world.FindByName("c"), nullptr);
  EXPECT_EQ(world.FindByName("b"), &late);
  Node& kept = world.CreateNode("b");
  kept.KeepAcrossScenes();
  world.DestroyNow(late);
  // A node marked to stay across scenes is still found by name; it only had to wait until the
  // earlier b was gone.
  EXPECT_EQ(world.FindByName("b"), &kept);
  Node& outer = world.CreateNode("d");
  Node& inner = outer.CreateChild("e").CreateChild("d");
  EXPECT_EQ(world.FindByName("d"), &outer);  // a node comes before its children
  outer.SetName("f");
  EXPECT_EQ(world.FindByName("d"), &inner);
}

TEST(TransformTest, WorldPositionFollowsParentRotationAndScale) {
  World world;
  Node& parent = world.CreateNode("p");
  parent.SetLocalPosition({10, 0, 1});
  parent.SetLocalRotation(90);
  parent.SetLocalScale({2, 2, 1});
  Node& child = parent.CreateChild("c");
  child.SetLocalPosition({1, 0, 2});
  // Scale comes first, then the turn, then the offset: (1, 0) becomes (2, 0), then (0, 2), then
  // (10, 2). Depth adds up as 1 + 2 = 3.
  Vec3 wp = child.WorldPosition();
  EXPECT_NEAR(wp.x, 10, 1e-5);
  EXPECT_NEAR(wp.y, 2, 1e-5);
  EXPECT_NEAR(wp.z, 3, 1e-5);
  EXPECT_FLOAT_EQ(child.WorldRotation(), 90);
  EXPECT_FLOAT_EQ(child.LossyScale().x, 2);

  child.SetWorldPosition({0, 0, 0});
  EXPECT_NEAR(child.WorldPosition().x, 0, 1e-5);
  EXPECT_NEAR(child.WorldPosition().y, 0, 1e-5);

  // Moving the parent moves the child; reparenting keeps the world position.
  parent.SetLocalPosition({20, 0, 1});
  // The child stood at world x 0 and its parent moved from 10 to 20, so it moves along by 10.
  EXPECT_NEAR(child.WorldPosition().x, 10, 1e-5);
  Vec3 before = child.WorldPosition();
  child.SetParent(nullptr);
  EXPECT_NEAR(child.WorldPosition().x, before.x, 1e-5);
  EXPECT_NEAR(child.WorldPosition().y, before.y, 1e-5);
  // The child's own scale was 1 under a parent scaled by 2; on leaving, that factor goes into its
  // local scale so that its size in the world stays the same.
  EXPECT_NEAR(child.LocalScale().x, 2, 1e-5);
}

TEST(TransformTest, SiblingOrderAndPaths) {
  World world;
  Node& root = world.CreateNode("root");
  Node& a = root.CreateChild("a");
  Node& b = root.CreateChild("b");
  root.CreateChild("c").CreateChild("d");
  EXPECT_EQ(b.SiblingIndex(), 1);
  // Moving b to the front pushes a from index 0 to 1.
  b.SetSiblingIndex(0);
  EXPECT_EQ(root.Child(0), &b);
  EXPECT_EQ(a.SiblingIndex(), 1);
  EXPECT_EQ(root.Find("c/d")->Name(), "d");
  // A path that matches only in part gives null, not the last node that did match.
  EXPECT_EQ(root.Find("c/x"), nullptr);
  EXPECT_EQ(world.FindByName("root/c/d")->Name(), "d");
  root.CreateChild("root");
  EXPECT_EQ(world.FindByName("/root"), &root);  // the root, not its child of the same name
}

}  // namespace

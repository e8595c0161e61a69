// Hooks that change the hierarchy while a tree is being destroyed or the world goes down.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/schedule/routine.h"

using namespace platform;

namespace {

struct Counts {
  int loaded = 0;
  int destroyed = 0;
  int frames = 0;
};

class Hooked : public Component {
 public:
  // An empty callback is the default, so a component that should only count needs no hook;
  // OnDestroyed must test it because calling an empty std::function throws.
  Hooked(Counts& c, std::function<void(Hooked&)> destroyed = {})
      : counts(c), onDestroyed(std::move(destroyed)) {}
  Counts& counts;
  std::function<void(Hooked&)> onDestroyed;
  void OnLoaded() override { ++counts.loaded; }
  void OnFrame() override { ++counts.frames; }
  void OnDestroyed() override {
    // Counted before the callback runs, so the tally is right even if the callback reshapes or
    // destroys part of the tree.
    ++counts.destroyed;
    if (onDestroyed) onDestroyed(*this);
  }
};

// Every component that loaded is told of its end, however the hooks reshape the tree.
TEST(TeardownTest, NodesAndComponentsAddedByDestroyHooksAreDestroyedToo) {
  // The hook runs inside the OnDestroyed of a component on "first", a child of the node being
  // destroyed. The third argument is a second node for the hook to act on, chosen per case in the
  // loop below.
  struct Case {
    const char* name;
    std::function<void(Hooked&, Counts&, Node& other)> hook;
  };
  const std::vector<Case> cases = {
      {"child of the dying node",
       [](Hooked& self, Counts& c, Node&) { self.GetNode().CreateChild("late").AddComponent<Hooked>(c); }},
      {"component on the dying node",
       [](Hooked& self, Counts& c, Node&) {
         // Eight additions in a row are meant to grow the node's component list while its teardown
         // is still under way. The final check compares loads with destroys, so it holds whether
         // or not such a late component gets loaded.
         for (int i = 0; i < 8; ++i) self.GetNode().AddComponent<Hooked>(c);
       }},
      {"live node moved under the dying node",
       [](Hooked& self, Counts&, Node& other) { other.SetParent(&self.GetNode()); }},
      {"sibling destroyed now", [](Hooked&, Counts&, Node& other) { other.GetWorld().DestroyNow(other); }},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    // Declared outside the inner scope: the world's destructor may still run OnDestroyed hooks
    // that write here, and the totals are compared only after it has finished.
    Counts counts;
    {
      World world;
      Node& parent = world.CreateNode("parent");
      Node& first = parent.CreateChild("first");
      Node& sibling = parent.CreateChild("sibling");
      // These siblings come after "first", so the teardown of the parent still has children to
      // visit once the hook has changed the tree.
      for (int i = 0; i < 4; ++i) parent.CreateChild("filler").AddComponent<Hooked>(counts);
      Node& outside = world.CreateNode("outside");
      outside.AddComponent<Hooked>(counts);
      sibling.AddComponent<Hooked>(counts);
      // The choice hangs on the text of the case name: only that case acts on a node inside the
      // dying tree, the others get the separate root. Renaming the case without changing this line
      // would make it destroy "outside" instead.
      Node& other = std::string(tc.name) == "sibling destroyed now" ? sibling : outside;
      first.AddComponent<Hooked>(counts, [&](Hooked& self) { tc.hook(self, counts, other); });
      world.Step();
      world.DestroyNow(parent);
      world.StepFrames(2);  // the frame pass must not reach anything freed
      int framesAfter = counts.frames;
      world.Step();
      // Only the component on "outside" can still get frames, one per step. Where the hook moved
      // that node under the dying parent it went down too, so the lookup finds nothing and the
      // expected difference is 0.
      EXPECT_EQ(counts.frames - framesAfter, world.FindByName("outside") ? 1 : 0);
    }
    // In the sibling case, for example, four fillers, "outside", "sibling" and "first" load, so
    // both totals are 7.
    EXPECT_EQ(counts.loaded, counts.destroyed);
  }
}

TEST(TeardownTest, ADestroyedNodeCannotBeMovedBackIntoTheScene) {
  Counts counts;
  {
    World world;
    Node& parent = world.CreateNode("parent");
    Node& child = parent.CreateChild("child");
    // SetParent(nullptr) asks to make the node a root while its old parent is being destroyed; the
    // request must not bring it back among the scene roots.
    child.AddComponent<Hooked>(counts, [](Hooked& self) { self.GetNode().SetParent(nullptr); });
    world.DestroyNow(parent);
    EXPECT_EQ(world.SceneRoots().size(), 0u);
    world.Step();
  }  // must not hang on a destroyed root
  // No step ran before DestroyNow, so this also shows that adding a component to an active node
  // loads it without waiting for a frame.
  EXPECT_EQ(counts.loaded, 1);
  EXPECT_EQ(counts.destroyed, 1);
}

class SelfRemover : public Component {
 public:
  // Destroys the node from inside its own load, while the activation of the parent is still
  // working through the children.
  void OnLoaded() override { GetWorld().DestroyNow(GetNode()); }
};

// A node that removes itself as it loads must not make its next sibling miss its load.
TEST(TeardownTest, ASiblingThatDestroysItselfOnLoadDoesNotSkipTheNext) {
  Counts counts;
  World world;
  Node& parent = world.CreateNode("parent");
  // With the parent off, neither child loads when its component is added. Switching it on later
  // loads both in one pass, which is where a removed child could shift the next one out of reach.
  parent.SetActive(false);
  parent.CreateChild("gone").AddComponent<SelfRemover>();
  parent.CreateChild("next").AddComponent<Hooked>(counts);
  parent.SetActive(true);
  // Checked before any step: the load has to happen within SetActive itself, not be caught up by
  // the next frame.
  EXPECT_EQ(counts.loaded, 1);
  world.Step();
  EXPECT_EQ(counts.frames, 1);
}

TEST(TeardownTest, WorldShutdownDestroysNodesCreatedByDestroyHooksOfKeptNodes) {
  Counts counts;
  {
    World world;
    Node& kept = world.CreateNode("kept");
    kept.KeepAcrossScenes();
    // The component on "farewell" gets no callback, so the chain ends after one extra node. That
    // node is created while the world is going down, yet it must be loaded and destroyed like the
    // first, giving 2 and 2.
    kept.AddComponent<Hooked>(
        counts, [&](Hooked& self) { self.GetWorld().CreateNode("farewell").AddComponent<Hooked>(counts); });
    world.Step();
  }
  EXPECT_EQ(counts.loaded, 2);
  EXPECT_EQ(counts.destroyed, 2);
}

TEST(TeardownTest, SceneLoadListenerMayAddListeners) {
  World world;
  // A builder that reports success and adds no roots is enough here: the load succeeds with an
  // empty scene and the listeners are called.
  world.SetSceneBuilder(
      [](World&, const std::string&, std::vector<std::unique_ptr<Node>>&, std::string&) { return true; });
  int heard = 0;
  world.OnSceneLoaded([&](const std::string&) {
    ++heard;
    // Adds to the listener list while it is being called, often enough that a vector would
    // probably have to reallocate under the caller.
    for (int i = 0; i < 8; ++i) world.OnSceneLoaded([&](const std::string&) { ++heard; });
  });
  ASSERT_TRUE(world.LoadSceneNow("a"));
  // Whether listeners added during the call already hear this load is left open, so 1 is as good
  // as 9.
  EXPECT_GE(heard, 1);
}

class Looper : public Component {
 public:
  int ticks = 0;
  Routine Loop() {
    for (;;) {
      // Counts before each wait, so the number of ticks is the number of times the routine ran.
      // The loop has no end of its own; only the component or node can stop it.
      ++ticks;
      co_await NextFrame();
    }
  }
};

TEST(TeardownTest, RoutinesOfADisabledComponentStopWhenItsNodeIsSwitchedOff) {
  World world;
  Node& n = world.CreateNode("n");
  auto& looper = n.AddComponent<Looper>();
  looper.StartRoutine(looper.Loop());
  looper.SetEnabled(false);
  world.Step();
  // Taken after a step with the component disabled, so ticks that come later can only be due to
  // the node being switched off.
  int before = looper.ticks;
  EXPECT_GT(before, 0);  // disabling alone does not stop routines
  n.SetActive(false);
  world.StepFrames(3);
  EXPECT_EQ(looper.ticks, before);
}

class Stubborn : public Component {
 public:
  int activated = 0, deactivated = 0;
  void OnActivated() override { ++activated; }
  void OnDeactivated() override {
    ++deactivated;
    // Re-enters SetActive while the outer SetActive(false) is still telling the components, so the
    // outer call must notice on its way back that the node is on again.
    GetNode().SetActive(true);
  }
};

TEST(TeardownTest, SwitchingTheNodeBackOnInsideOnDeactivatedLeavesItLive) {
  World world;
  Node& n = world.CreateNode("n");
  auto& a = n.AddComponent<Stubborn>();
  Counts counts;
  auto& b = n.AddComponent<Hooked>(counts);
  n.SetActive(false);
  EXPECT_TRUE(n.ActiveSelf());
  EXPECT_TRUE(a.IsLive());
  EXPECT_TRUE(b.IsLive());
  // Once when the component was added to the live node and once when its own hook switched the
  // node back on.
  EXPECT_EQ(a.activated, 2);
  EXPECT_EQ(a.deactivated, 1);
  world.Step();
  EXPECT_EQ(counts.frames, 1);
}

}  // namespace

namespace {

class SelfDestroyOnDeactivate : public Component {
 public:
  int* destroyed;
  explicit SelfDestroyOnDeactivate(int* d) : destroyed(d) {}
  // When the removal itself caused the deactivation, this asks for the same component to be
  // destroyed a second time, from within the first request.
  void OnDeactivated() override { GetWorld().DestroyComponent(*this); }
  void OnDestroyed() override { ++*destroyed; }
};

// OnDestroyed runs once even when the component removes itself from its own OnDeactivated.
TEST(TeardownTest, RemovingItselfOnDeactivatedIsDestroyedOnce) {
  // The three ways into OnDeactivated are removing the component (0), destroying the node (1) and
  // switching the node off (2). In the last one the hook's own call is the only request to destroy
  // before the world ends.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    int destroyed = 0;
    {
      World world;
      Node& n = world.CreateNode("n");
      auto& c = n.AddComponent<SelfDestroyOnDeactivate>(&destroyed);
      world.Step();
      if (way == 0) world.DestroyComponent(c);
      if (way == 1) world.DestroyNow(n);
      if (way == 2) n.SetActive(false);
      world.Step();
    }
    // Read after the world is gone, so a second OnDestroyed during shutdown would show up as 2.
    EXPECT_EQ(destroyed, 1);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics2d/physics_2d.h"

using namespace platform;

namespace {

struct Recorder : Component {
  std::vector<std::string>* log = nullptr;
  std::function<void(Collider2D&)> onEnter;
  void OnTriggerEnter(Collider2D& other) override {
    log->push_back(GetNode().Name() + "<" + other.GetNode().Name());
    if (onEnter) onEnter(other);
  }
};

enum class Kind { Static, Dynamic, Kinematic };

// A node with a box of size 1 (and a body of the given kind) that records its enters.
Node& Make(World& world, std::vector<std::string>& log, const char* name, Vec3 at, Kind kind, bool trigger) {
  Node& n = world.CreateNode(name);
  n.SetLocalPosition(at);
  if (kind != Kind::Static)
    n.AddComponent<Rigidbody2D>().bodyType =
        kind == Kind::Dynamic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic;
  n.AddComponent<BoxCollider2D>().SetTrigger(trigger);
  n.AddComponent<Recorder>().log = &log;
  return n;
}

TEST(TriggerTest, EnterNeedsATriggerAndADynamicBody) {
  struct Case {
    const char* what;
    Kind moving, still;
    bool movingTrigger, stillTrigger;
    bool expectEnter;
  };
  const Case cases[] = {
      {"dynamic trigger into static solid", Kind::Dynamic, Kind::Static, true, false, true},
      {"dynamic solid into static trigger", Kind::Dynamic, Kind::Static, false, true, true},
      {"dynamic into kinematic trigger", Kind::Dynamic, Kind::Kinematic, false, true, true},
      {"two solids collide and report nothing", Kind::Dynamic, Kind::Static, false, false, false},
      {"static into static", Kind::Static, Kind::Static, true, true, false},
      {"kinematic into static", Kind::Kinematic, Kind::Static, true, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    World world;
    std::vector<std::string> log;
    Node& mover = Make(world, log, "mover", {-3, 0}, k.moving, k.movingTrigger);
    Make(world, log, "still", {0, 0}, k.still, k.stillTrigger);
    world.Step();
    EXPECT_TRUE(log.empty());
    for (int i = 0; i < 30; ++i) {  // moved by hand across the other box, one unit per frame
      mover.SetLocalPosition({std::min(-3.0f + float(i), 0.2f), 0, 0});
      world.Step();
    }
    std::sort(log.begin(), log.end());
    if (k.expectEnter)
      EXPECT_EQ(log, (std::vector<std::string>{"mover<still", "still<mover"}));
    else
      EXPECT_TRUE(log.empty()) << log.front();
  }
}

TEST(TriggerTest, VelocityAndMovePositionReportOneEnterPerColliderPair) {
  World world;
  std::vector<std::string> log;
  Node& fish = Make(world, log, "fish", {-5, 0}, Kind::Dynamic, true);
  Node& comb = world.CreateNode("comb");  // a concave outline: several convex parts
  auto& poly = comb.AddComponent<PolygonCollider2D>();
  poly.SetPoints({{0, -1}, {3, -1}, {3, 1}, {2, 1}, {2, 0}, {1, 0}, {1, 1}, {0, 1}});
  comb.AddComponent<Recorder>().log = &log;

  auto& body = *fish.GetComponent<Rigidbody2D>();
  body.SetVelocity({12, 0});  // reaches the comb in under a second, then rests on it
  for (int i = 0; i < 60 && fish.WorldPosition().x < 1.5f; ++i) world.Step();
  body.SetVelocity({0, 0});
  EXPECT_NEAR(fish.WorldPosition().x, 1.5f, 0.2f);  // the node followed its body
  for (int i = 0; i < 10; ++i) world.Step();
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"comb<fish", "fish<comb"}));

  // Growing the fish rebuilds its shape; still touching, so no second enter.
  fish.SetLocalScale({2, 2, 1});
  world.StepFrames(3);
  EXPECT_EQ(log.size(), 2u);

  log.clear();
  body.MovePosition({10, 0});
  world.Step();
  EXPECT_NEAR(fish.WorldPosition().x, 10, 1e-3);
  body.MovePosition({1.5f, 0});
  world.Step();
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"comb<fish", "fish<comb"}));
}

TEST(TriggerTest, ChildCollidersOfABodyNeverTouchTheBodyButMeetOthers) {
  World world;
  std::vector<std::string> log;
  Node& fish = Make(world, log, "fish", {-5, 0}, Kind::Dynamic, true);
  Node& tail = fish.CreateChild("tail");
  tail.SetLocalPosition({-0.5f, 0, 0});  // overlaps the fish's own box
  tail.AddComponent<BoxCollider2D>().SetTrigger(true);
  tail.AddComponent<Recorder>().log = &log;
  Make(world, log, "letter", {0, 0}, Kind::Static, true);
  world.StepFrames(3);
  EXPECT_TRUE(log.empty()) << log.front();
  fish.SetLocalPosition({0.5f, 0, 0});  // tail and fish both reach the letter
  world.StepFrames(2);
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"fish<letter", "letter<fish", "letter<tail", "tail<letter"}));

  log.clear();
  tail.SetParent(nullptr);  // on its own now: a static trigger the fish overlaps
  world.StepFrames(2);
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"fish<tail", "tail<fish"}));
}

TEST(TriggerTest, NoCallbackAfterDestroyAndDestroyingInsideTheHook) {
  World world;
  std::vector<std::string> log;
  Node& a = Make(world, log, "a", {-3, 0}, Kind::Dynamic, true);
  Node& gone = Make(world, log, "gone", {0, 0}, Kind::Static, false);
  Make(world, log, "b", {0, 0.1f}, Kind::Static, false);
  Node& c = Make(world, log, "c", {0, -0.1f}, Kind::Static, false);

  world.DestroyNow(gone);  // destroyed before any contact: never told, never named
  bool once = false;
  // a destroys b as the first contact arrives: b hears nothing, and nothing more arrives
  // about b; a still meets c.
  a.GetComponent<Recorder>()->onEnter = [&](Collider2D& other) {
    if (other.GetNode().Name() == "b") world.DestroyNow(other.GetNode());
    if (!once) {
      once = true;
      if (Node* b = world.FindByName("b")) world.DestroyNow(*b);
    }
  };
  c.GetComponent<Recorder>()->onEnter = [&](Collider2D&) { world.DestroyNow(c); };  // destroys itself
  a.SetLocalPosition({0, 0, 0});
  world.Step();
  world.Step();
  for (const std::string& line : log) {
    EXPECT_EQ(line.find("gone"), std::string::npos) << line;
    EXPECT_NE(line, "b<a");
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), "a<c"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "c<a"), 1);
  EXPECT_EQ(world.FindByName("c"), nullptr);
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/physics2d/physics_2d.h"

using namespace platform;

namespace {

std::string HitName(World& world, Vec2 p) {
  Collider2D* c = world.Get<Physics2D>().OverlapPoint(p);
  return c ? c->GetNode().Name() : "-";
}

template <class T>
T& Put(World& world, const char* name, Vec3 position, Node* parent = nullptr) {
  Node& n = world.CreateNode(name, parent);
  n.SetLocalPosition(position);
  return n.AddComponent<T>();
}

TEST(PointQueryTest, TopMostInHierarchyOrderAmongLiveColliders) {
  World world;
  auto& box = Put<BoxCollider2D>(world, "a", {0, 0});
  box.SetSize({2, 2});
  Node& a = box.GetNode();
  auto& triangle = Put<PolygonCollider2D>(world, "child", {0, 0}, &a);
  triangle.SetPoints({{-1, -1}, {1, -1}, {-1, 1}});
  auto& circle = Put<CircleCollider2D>(world, "b", {0.5f, 0});  // a later root: on top
  circle.SetRadius(1);

  EXPECT_EQ(HitName(world, {0.2f, 0}), "b");
  EXPECT_EQ(HitName(world, {-0.8f, 0.9f}), "a");
  EXPECT_EQ(HitName(world, {-0.8f, -0.8f}), "child");  // a child draws over its parent
  EXPECT_EQ(HitName(world, {3, 0}), "-");

  std::vector<std::string> names;
  for (Collider2D* c : world.Get<Physics2D>().OverlapPointAll({-0.2f, -0.2f}))
    names.push_back(c->GetNode().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"b", "child", "a"}));

  circle.SetEnabled(false);
  EXPECT_EQ(HitName(world, {0.2f, 0}), "a");
  circle.SetEnabled(true);
  a.SetActive(false);  // takes its child along
  EXPECT_EQ(HitName(world, {-0.8f, -0.8f}), "-");
  EXPECT_EQ(HitName(world, {0.2f, 0}), "b");
  a.SetActive(true);
  world.DestroyNow(circle.GetNode());
  EXPECT_EQ(HitName(world, {0.2f, 0}), "a");

  // Reordering siblings changes which one is on top.
  Node& parent = world.CreateNode("parent");
  Put<BoxCollider2D>(world, "x", {10, 0}, &parent);
  Put<BoxCollider2D>(world, "y", {10, 0}, &parent);
  EXPECT_EQ(HitName(world, {10, 0}), "y");
  parent.Find("x")->SetSiblingIndex(1);
  EXPECT_EQ(HitName(world, {10, 0}), "x");

  // Nearer the viewer beats later in the hierarchy: a start point lifted above the bodies drawn after it.
  Node& y = *parent.Find("y");
  y.SetLocalPosition({10, 0, -0.1f});
  EXPECT_EQ(HitName(world, {10, 0}), "y");
  names.clear();
  for (Collider2D* c : world.Get<Physics2D>().OverlapPointAll({10, 0})) names.push_back(c->GetNode().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"y", "x"}));

  // A node's second collider lies over its first; a kept root over every scene root, even one
  // made after it; deep below a root counts as that root's place.
  Node& kept = world.CreateNode("kept");
  kept.SetLocalPosition({20, 0, 0});
  kept.AddComponent<BoxCollider2D>();
  kept.KeepAcrossScenes();
  Node& later = world.CreateNode("later");
  Node& deep = later.CreateChild("one").CreateChild("two");
  deep.SetLocalPosition({20, 0, 0});
  deep.AddComponent<BoxCollider2D>();
  deep.AddComponent<CircleCollider2D>().SetRadius(0.2f);
  names.clear();
  for (Collider2D* c : world.Get<Physics2D>().OverlapPointAll({20, 0})) {
    names.push_back(c->GetNode().Name());
    if (dynamic_cast<CircleCollider2D*>(c)) names.back() += " circle";
  }
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "two circle", "two"}));
}

TEST(PointQueryTest, AColliderFollowsEveryWayItsNodeCanMove) {
  World world;
  auto& box = Put<BoxCollider2D>(world, "box", {0, 0});
  Node& n = box.GetNode();
  Node& grand = world.CreateNode("grand");
  Node& parent = grand.CreateChild("parent");
  n.SetParent(&parent, false);
  EXPECT_EQ(HitName(world, {0, 0}), "box");
  (void)n.LocalToWorld();  // read by someone else before the move: still heard
  grand.SetLocalPosition({3, 0, 0});
  EXPECT_EQ(HitName(world, {3, 0}), "box");
  world.Step();
  parent.SetLocalScale({0.1f, 0.1f, 1});
  EXPECT_EQ(HitName(world, {3.4f, 0}), "-");
  EXPECT_EQ(HitName(world, {3.04f, 0}), "box");
  Node& other = world.CreateNode("other");
  other.SetLocalPosition({-7, 0, 0});
  n.SetParent(&other, false);  // a new parent, same local place
  EXPECT_EQ(HitName(world, {-7, 0}), "box");
  world.Step();
  n.SetActive(false);
  other.SetLocalPosition({-9, 0, 0});  // moved while off, on again where it is now
  n.SetActive(true);
  EXPECT_EQ(HitName(world, {-7, 0}), "-");
  EXPECT_EQ(HitName(world, {-9, 0}), "box");
}

struct ShapeCase {
  const char* what;
  Vec3 parentScale;
  float parentRotation;
  Vec3 scale;
  float rotation;
  int shape;  // 0 box 2 x 0.2, 1 circle radius 0.5, 2 concave comb, 3 right triangle
  std::vector<Vec2> inside, outside;
};

TEST(PointQueryTest, ShapesFollowRotationAndScale) {
  // A comb of 12 points: three teeth pointing up from a base; the gaps are outside.
  std::vector<Vec2> comb{{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1},
                         {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  std::vector<ShapeCase> cases = {
      {"rotated box", {1, 1, 1}, 0, {1, 1, 1}, 45, 0, {{0.6f, 0.6f}, {-0.6f, -0.6f}}, {{0.6f, 0}, {0, 0.3f}}},
      {"scaled box", {1, 1, 1}, 0, {2, 5, 1}, 0, 0, {{1.9f, 0}, {0, 0.45f}}, {{2.1f, 0}, {0, 0.55f}}},
      {"box under a rotated, scaled parent",
       {2, 2, 1},
       90,
       {1, 1, 1},
       0,
       0,
       {{0, 1.9f}},
       {{1.9f, 0}, {0, 2.1f}}},
      {"scaled circle", {1, 1, 1}, 0, {3, 1, 1}, 0, 1, {{1.4f, 0}, {0, 1.4f}}, {{1.6f, 0}, {1.1f, 1.1f}}},
      {"concave comb",
       {1, 1, 1},
       0,
       {1, 1, 1},
       0,
       2,
       {{0.5f, 0.5f}, {0.5f, 1.5f}, {4.5f, 1.9f}, {2.5f, 1.5f}},
       {{1.5f, 1.5f}, {3.5f, 1.5f}, {5.5f, 0.5f}}},
      {"mirrored triangle", {1, 1, 1}, 0, {-1, 1, 1}, 0, 3, {{-0.2f, 0.2f}}, {{0.2f, 0.2f}, {-0.8f, 0.8f}}},
  };
  for (const ShapeCase& k : cases) {
    SCOPED_TRACE(k.what);
    World world;
    Node& parent = world.CreateNode("parent");
    parent.SetLocalScale(k.parentScale);
    parent.SetLocalRotation(k.parentRotation);
    Node& n = parent.CreateChild("n");
    n.SetLocalScale(k.scale);
    n.SetLocalRotation(k.rotation);
    Collider2D* c = nullptr;
    if (k.shape == 0) {
      auto& box = n.AddComponent<BoxCollider2D>();
      box.SetSize({2, 0.2f});
      c = &box;
    } else if (k.shape == 1) {
      c = &n.AddComponent<CircleCollider2D>();
    } else {
      auto& poly = n.AddComponent<PolygonCollider2D>();
      poly.SetPoints(k.shape == 2 ? comb : std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}});
      c = &poly;
    }
    for (Vec2 p : k.inside) {
      EXPECT_EQ(world.Get<Physics2D>().OverlapPoint(p), c) << p.x << "," << p.y;
      EXPECT_TRUE(c->OverlapPoint(p));
      Bounds2D b = c->WorldBounds();
      EXPECT_TRUE(b.Contains(p));
    }
    for (Vec2 p : k.outside) EXPECT_EQ(world.Get<Physics2D>().OverlapPoint(p), nullptr) << p.x << "," << p.y;
  }
}

TEST(PointQueryTest, CollidersFollowTheirNodeAndFields) {
  World world;
  auto& box = Put<BoxCollider2D>(world, "box", {0, 0});
  Node& n = box.GetNode();
  EXPECT_EQ(HitName(world, {0, 0}), "box");

  n.SetLocalPosition({5, 0, 0});  // no frame in between: queries see the move at once
  EXPECT_EQ(HitName(world, {0, 0}), "-");
  EXPECT_EQ(HitName(world, {5.4f, 0}), "box");

  Node& mover = world.CreateNode("mover");
  mover.SetLocalPosition({-10, 0, 0});
  n.SetParent(&mover, false);  // local (5, 0) under a parent at -10
  EXPECT_EQ(HitName(world, {-5, 0}), "box");
  mover.SetLocalScale({2, 2, 1});  // now at -10 + 2 * 5, twice as big
  EXPECT_EQ(HitName(world, {0.9f, 0.9f}), "box");
  world.Step();
  mover.SetLocalRotation(180);
  EXPECT_EQ(HitName(world, {-20, 0}), "box");
  EXPECT_EQ(HitName(world, {0, 0}), "-");

  box.SetSize({20, 1});  // editor fields changed at run time through the setters: seen at once
  box.SetOffset({0, 3});
  EXPECT_TRUE(box.OverlapPoint({-10, -6}));  // rotated by 180: the offset points down
  world.Step();
  EXPECT_EQ(HitName(world, {-10, -6}), "box");
  box.SetSize({1, 1});  // by a query of all colliders too, in the same frame
  EXPECT_EQ(HitName(world, {-10, -6}), "-");
  EXPECT_EQ(HitName(world, {-20, -6}), "box");
  box.SetSize({20, 1});
  Bounds2D b = box.WorldBounds();
  EXPECT_NEAR(b.min.x, -40, 1e-4);
  EXPECT_NEAR(b.max.x, 0, 1e-4);
  EXPECT_NEAR(b.min.y, -7, 1e-4);
  EXPECT_NEAR(b.max.y, -5, 1e-4);

  n.SetLocalScale({0, 1, 1});  // squashed flat: collides nowhere, and comes back
  EXPECT_EQ(HitName(world, {-20, -6}), "-");
  n.SetLocalScale({1, 1, 1});
  EXPECT_EQ(HitName(world, {-20, -6}), "box");
}

TEST(PointQueryTest, BadPolygonIsRefusedWithALogLine) {
  log::SetEcho(false);
  log::Clear();
  World world;
  auto& poly = Put<PolygonCollider2D>(world, "flat", {0, 0});
  poly.SetPoints({{0, 0}, {1, 1}, {2, 2}});
  EXPECT_EQ(HitName(world, {1, 1}), "-");
  EXPECT_TRUE(log::Contains("flat"));
  log::Clear();
  poly.SetPoints({{0, 0}, {2, 0}, {0, 2}, {2, 2}});  // crosses itself: two lobes of opposite turn
  world.Step();
  EXPECT_EQ(HitName(world, {1, 0.2f}), "-");
  EXPECT_TRUE(log::Contains("flat"));
  log::SetEcho(true);
}

}  // namespace

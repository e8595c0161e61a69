// Turns about x and y: seen along z, a half turn about x or y is a mirror, for points, for
// children, for scene files and copies, and for the point query.
#include <gtest/gtest.h>

#include "platform/assets/json.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/template.h"
#include "platform/assets/test_components.h"
#include "platform/core/world.h"
#include "platform/physics2d/physics_2d.h"

namespace platform::test {
namespace {

void ExpectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
}

TEST(EulerRotationTest, HalfTurnsAboutXOrYAreMirrors) {
  World world;
  Node& n = world.CreateNode("Fish");
  struct Case {
    Vec3 euler;
    Vec2 right, up;  // where local (1, 0) and (0, 1) go
  } cases[] = {
      {{0, 0, 0}, {1, 0}, {0, 1}},
      {{0, 0, 90}, {0, 1}, {-1, 0}},
      {{0, 180, 0}, {-1, 0}, {0, 1}},      // a star effect turned to face the other way
      {{180, 0, 0}, {1, 0}, {0, -1}},      // upside down
      {{-180, 0, -180}, {-1, 0}, {0, 1}},  // heading left (angle 180), still upright
      {{-180, 0, -30}, {0.8660254f, 0.5f}, {0.5f, -0.8660254f}},
      {{0, 90, 0}, {0, 0}, {0, 1}},  // edge-on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
    n.SetLocalEulerAngles(c.euler);
    ExpectNear(n.TransformPoint({1, 0}), c.right);
    ExpectNear(n.TransformPoint({0, 1}), c.up);
    if (c.euler.y != 90)  // edge-on has no inverse
      ExpectNear(n.InverseTransformPoint(n.TransformPoint({0.3f, 0.7f})), {0.3f, 0.7f});
  }

  // A turn about z alone keeps the turns about x and y; children follow the mirror.
  n.SetLocalEulerAngles({0, 180, 0});
  n.SetLocalRotation(90);
  EXPECT_EQ(n.LocalEulerAngles().y, 180);
  n.SetLocalEulerAngles({0, 180, 0});
  n.SetLocalPosition({10, 0, 0});
  Node& fin = world.CreateNode("Fin", &n);
  fin.SetLocalPosition({2, 1, 0});
  ExpectNear(fin.WorldPosition().XY(), {8, 1});
}

TEST(EulerRotationTest, SceneFilesCopiesAndThePointQuerySeeTheMirror) {
  UseFixtures();
  World world;
  std::vector<std::unique_ptr<Node>> roots;
  std::string error;
  ASSERT_TRUE(BuildSceneJson(world, Json::parse(R"({"nodes": [
    {"name": "Turned", "rotation": [0, 180, 0], "children": [
      {"name": "Box", "position": [3, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]}]},
    {"name": "Plain", "rotation": 30}]})"),
                             "test", roots, error))
      << error;
  EXPECT_EQ(roots[0]->LocalEulerAngles().y, 180);
  EXPECT_EQ(roots[1]->LocalRotation(), 30);
  for (auto& r : roots) world.Attach(std::move(r));

  Node& copy = Clone(*world.FindByName("Turned"));
  EXPECT_EQ(copy.LocalEulerAngles().y, 180);
  copy.SetLocalPosition({0, 5, 0});

  world.Step();
  auto& physics = world.Get<Physics2D>();
  ASSERT_NE(physics.OverlapPoint({-3, 0}), nullptr);
  EXPECT_EQ(&physics.OverlapPoint({-3, 0})->GetNode(), world.FindByName("Turned/Box"));
  EXPECT_EQ(physics.OverlapPoint({3, 0}), nullptr);
  EXPECT_NE(physics.OverlapPoint({-3, 5}), nullptr) << "the copy is mirrored too";
}

}  // namespace
}  // namespace platform::test

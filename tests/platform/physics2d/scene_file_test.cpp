/*
 * Builds a small scene from JSON with a registry holding the physics components, attaches its
 * nodes to a world, then checks fields directly and collider shapes through point queries, without
 * stepping the world.
 */
#include <gtest/gtest.h>

#include "platform/assets/json.h"
#include "platform/assets/scene_loader.h"
#include "platform/physics2d/physics2d_registration.h"
#include "platform/physics2d/physics_2d.h"

using namespace platform;

namespace {

TEST(PhysicsSceneFileTest, CollidersAndBodiesReadTheirFieldsByName) {
  ComponentRegistry registry;
  RegisterPhysics2dComponents(registry);
  Json file = Json::parse(R"({"nodes": [
    {"name": "Start", "tag": "Start", "position": [3, 0, 0], "components": [
      {"type": "CircleCollider2D", "radius": 0.25, "offset": [0, 1], "isTrigger": true},
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}]},
    {"name": "Stroke", "tag": "Collider", "components": [
      {"type": "BoxCollider2D", "size": [4, 0.5]},
      {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]], "offset": [5, 5]}]}]})");
  World world;
  std::vector<std::unique_ptr<Node>> roots;
  std::string error;
  ASSERT_TRUE(BuildSceneJson(world, file, "test.json", roots, error, registry)) << error;
  // The vector owns the built roots until here; each is moved into the world before lookups by
  // name.
  for (auto& r : roots) world.Attach(std::move(r));

  Node& start = *world.FindByName("Start");
  auto& body = *start.GetComponent<Rigidbody2D>();
  EXPECT_EQ(body.bodyType, RigidbodyType2D::Kinematic);
  EXPECT_EQ(body.gravityScale, 0);
  EXPECT_TRUE(start.GetComponent<CircleCollider2D>()->IsTrigger());

  Physics2D& physics = world.Get<Physics2D>();
  // Offset puts the circle's centre at (3, 1); the point is 0.2 above it, within radius 0.25.
  Collider2D* hit = physics.OverlapPoint({3, 1.2f});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->GetNode().Tag(), "Start");
  // The box spans x -2 to 2 and y -0.25 to 0.25, so 1.9 hits and 2.1 below misses.
  EXPECT_EQ(physics.OverlapPoint({1.9f, 0.2f})->GetNode().Tag(), "Collider");
  EXPECT_EQ(physics.OverlapPoint({5.2f, 5.2f})->GetNode().Tag(), "Collider");
  EXPECT_EQ(physics.OverlapPoint({2.1f, 0}), nullptr);
}

}  // namespace

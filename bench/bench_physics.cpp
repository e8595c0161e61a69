// Point queries and whole frames of a scene with colliders, as the tracing scenes have them.
#include <benchmark/benchmark.h>

#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/pointer_router.h"
#include "platform/physics2d/physics_2d.h"

using namespace platform;

namespace {

// 200 colliders of the three kinds on a 20 x 10 grid of cells 1 unit apart, each a little
// larger than its cell so neighbours overlap, under 10 parents of 20 children.
void AddColliderGrid(World& world, Node* under = nullptr) {
  for (int row = 0; row < 10; ++row) {
    Node& parent = world.CreateNode("row", under);
    parent.SetLocalPosition({0, float(row), 0});
    for (int col = 0; col < 20; ++col) {
      Node& n = parent.CreateChild("cell");
      n.SetLocalPosition({float(col), 0, 0});
      n.SetLocalRotation(float(col * 7));
      switch ((row + col) % 3) {
        case 0:
          n.AddComponent<BoxCollider2D>().SetSize({1.2f, 1.2f});
          break;
        case 1:
          n.AddComponent<CircleCollider2D>().SetRadius(0.6f);
          break;
        default:
          n.AddComponent<PolygonCollider2D>().SetPoints({{-0.6f, -0.6f}, {0.6f, -0.6f}, {0, 0.7f}});
      }
    }
  }
}

void BM_PointQueryAmong200Colliders(benchmark::State& state) {
  World world;
  AddColliderGrid(world);
  Physics2D& physics = world.Get<Physics2D>();
  world.Step();
  std::vector<Vec2> points;
  for (int i = 0; i < 64; ++i)
    points.push_back({float(i % 23) - 1.3f, float(i % 11) - 0.7f});  // hits and misses
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    Collider2D* c = physics.OverlapPoint(points[i++ % points.size()]);
    hits += c != nullptr;
    benchmark::DoNotOptimize(c);
  }
  state.counters["hitRate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_PointQueryAmong200Colliders);

// A frame of a long word's tracing scene: many colliders standing still, one moving, and a
// point query under the finger. Its cost should not grow with the colliders that stand still
// (only each frame's field compare does, a few nanoseconds a collider).
void BM_FrameQueryAmongStillColliders(benchmark::State& state) {
  World world;
  for (int64_t grid = 0; grid < state.range(0); ++grid) {
    Node& block = world.CreateNode("block");
    block.SetLocalPosition({0, float(grid) * 12, 0});
    AddColliderGrid(world, &block);
  }
  Node& finger = world.CreateNode("finger");
  finger.AddComponent<CircleCollider2D>().SetRadius(0.3f);
  Physics2D& physics = world.Get<Physics2D>();
  world.Step();
  float x = 0;
  for (auto _ : state) {
    world.Step();
    x = x > 18 ? 0 : x + 0.1f;
    finger.SetLocalPosition({x, 3, 0});
    benchmark::DoNotOptimize(physics.OverlapPoint({x + 0.05f, 3}));
  }
  state.counters["colliders"] = double(physics.ColliderCount());
}
BENCHMARK(BM_FrameQueryAmongStillColliders)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Scene after scene of colliders made, queried for a few frames and removed, in a world with
// no rigidbody (every scene of the game but the mini games). Each pass should cost the same
// however many came before it.
void BM_CollidersMadeAndRemovedSceneAfterScene(benchmark::State& state) {
  World world;
  Physics2D& physics = world.Get<Physics2D>();
  for (auto _ : state) {
    Node& scene = world.CreateNode("scene");
    AddColliderGrid(world, &scene);
    for (int frame = 0; frame < 3; ++frame) {
      world.Step();
      benchmark::DoNotOptimize(physics.OverlapPoint({3.1f, 2.2f}));
    }
    world.DestroyNow(scene);
  }
}
BENCHMARK(BM_CollidersMadeAndRemovedSceneAfterScene)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollidersMadeAndRemovedSceneAfterScene)->Iterations(2000)->Unit(benchmark::kMicrosecond);

struct Spinner : Component {
  float angle = 0;
  void OnFrame() override {
    angle += 1;
    GetNode().SetLocalRotation(angle);
  }
};

struct Steer : Component {
  void OnFrame() override {
    float t = float(GetWorld().GetTime().time);
    GetNode().GetComponent<Rigidbody2D>()->SetVelocity({std::cos(t) * 4, std::sin(t) * 4});
  }
};

// 1,000 nodes: the 210 of the collider grid (one row turning), 788 plain ones, a camera, a
// few components that work every frame, a steered dynamic trigger crossing the grid, and the
// pointer held over the grid (routing runs a point query every frame).
void BM_StepSceneOf1000NodesWith200Colliders(benchmark::State& state) {
  World world;
  world.SetScreenSize({1920, 1080});
  Node& cam = world.CreateNode("camera");
  cam.AddComponent<Camera>().orthographicSize = 6;
  cam.SetLocalPosition({10, 5, 0});
  AddColliderGrid(world);
  world.SceneRoots()[1]->AddComponent<Spinner>();  // a row of 20 colliders turning
  int nodes = 1 + 210, groups = 0;
  while (nodes < 999) {
    Node& group = world.CreateNode("group");
    ++nodes;
    for (int k = 0; k < 19 && nodes < 999; ++k, ++nodes)
      group.CreateChild("leaf").SetLocalPosition({float(k), 0, 0});
    if (groups++ < 4) group.AddComponent<Spinner>();
  }
  Node& fish = world.CreateNode("fish");
  fish.SetLocalPosition({10, 5, 0});
  fish.AddComponent<Rigidbody2D>();
  fish.AddComponent<CircleCollider2D>().SetTrigger(true);
  fish.AddComponent<Steer>();
  world.Get<PointerRouter>();
  Input& input = world.Get<Input>();
  input.QueuePointerDown({960, 540});
  world.StepFrames(2);
  for (auto _ : state) world.Step();
  state.counters["colliders"] = double(world.Get<Physics2D>().ColliderCount());
}
BENCHMARK(BM_StepSceneOf1000NodesWith200Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace

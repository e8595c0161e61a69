// Loading a scene file of 500 nodes, each with a component of a few fields and a node
// reference: reading and parsing the file, building the tree, resolving references,
// and (for the full load) attaching it to the world.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/assets/asset_cache.h"
#include "platform/assets/json.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/world.h"
#include "platform/platform_registration.h"

namespace {

// Component type that the generated scene file names by string. The keys in Fields are the ones
// BenchScene writes, so a field renamed in one place must be renamed in the other.
class BenchProbe : public platform::Component {
 public:
  int count = 0;
  float speed = 0;
  std::string label;
  platform::Vec3 target;
  platform::Color tint;
  platform::Ref<platform::Node> other;
  std::vector<int> numbers;
  template <class F>
  void Fields(F& f) {
    f("count", count);
    f("speed", speed);
    f("label", label);
    f("target", target);
    f("tint", tint);
    f("other", other);
    f("numbers", numbers);
  }
};

// Writes the scene file into a fresh temporary folder and makes that folder the asset root.
// Declare it before the World, as both benchmarks do, so that the folder is removed after the
// world is gone.
struct BenchScene {
  BenchScene() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jejak_bench_assets_XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself. On failure root stays empty and nothing is
    // registered or written.
    if (!::mkdtemp(pattern.data())) return;
    root = pattern;
    std::filesystem::create_directories(root / "scenes");
    // 20 roots of 24 children each, plus the roots themselves: 500 nodes.
    platform::Json roots = platform::Json::array();
    for (int r = 0; r < 20; ++r) {
      platform::Json children = platform::Json::array();
      for (int c = 0; c < 24; ++c) {
        // Each item refers to its next sibling, and the last wraps round: in group 3, item 23 gets
        // "Group 3/Item 0", as (23 + 1) % 24 is 0. The other 23 point to a node that comes later
        // in the file.
        children.push_back(
            {{"name", "Item " + std::to_string(c)},
             {"position", {c * 0.5, r * 0.25, 0}},
             {"components",
              {{{"type", "BenchProbe"},
                {"count", c},
                {"speed", 1.5},
                {"label", "item"},
                {"target", {1, 2, 3}},
                {"tint", "#ff8800"},
                {"other", "Group " + std::to_string(r) + "/Item " + std::to_string((c + 1) % 24)},
                {"numbers", {1, 2, 3}}}}}});
      }
      roots.push_back({{"name", "Group " + std::to_string(r)},
                       {"components", {{{"type", "Camera"}, {"orthographicSize", 5}}}},
                       {"children", children}});
    }
    // The stream is a temporary, so the file is flushed and closed by the end of this statement.
    std::ofstream(root / "scenes/big.json") << platform::Json{{"nodes", roots}}.dump(2);
    platform::RegisterPlatformComponents(platform::ComponentRegistry::Global());
    platform::ComponentRegistry::Global().Register<BenchProbe>("BenchProbe");
    platform::SetAssetRoots({root});
  }
  ~BenchScene() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!root.empty()) std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
};

void BM_BuildScene500Nodes(benchmark::State& state) {
  BenchScene scene;
  platform::World world;
  for (auto _ : state) {
    // Declared inside the loop, so freeing the 500 nodes is part of the timed iteration.
    std::vector<std::unique_ptr<platform::Node>> roots;
    std::string error;
    if (!platform::BuildSceneFile(world, "scenes/big.json", roots, error))
      return state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(roots.data());
  }
}
BENCHMARK(BM_BuildScene500Nodes)->Unit(benchmark::kMillisecond);

void BM_LoadScene500NodesIntoWorld(benchmark::State& state) {
  BenchScene scene;
  // One world serves all iterations, so each load after the first starts in a world that has
  // already loaded this scene.
  platform::World world;
  world.SetSceneBuilder(platform::MakeSceneBuilder());
  for (auto _ : state) {
    std::string error;
    if (!world.LoadSceneNow("big", &error)) return state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_LoadScene500NodesIntoWorld)->Unit(benchmark::kMillisecond);

}  // namespace

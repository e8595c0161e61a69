// The home scene from the request to load it to its first drawn frame (offscreen, 1920 x 1080),
// with the asset cache cold (nothing read yet) and warmed the way the preloader warms it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/game_registration.h"
#include "bench/game_data_folder.h"
#include "content/content_paths.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/scene_loader.h"
#include "platform/log/log.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/storage/data_folder.h"
#include "shell/navigation/pre_loader_manager.h"

namespace {

using namespace platform;

// state.range(0): 1 when the preloader's warm-up ran before the load (not timed).
void BM_HomeSceneToFirstFrame(benchmark::State& state) {
  std::string pattern;
  if (!jejak::bench::UseGameWithFreshData("home", pattern)) return state.SkipWithError("no temporary folder");
  std::string error;
  auto renderer = OffscreenRenderer::Create(1920, 1080, error);
  if (!renderer) return state.SkipWithError(error.c_str());
  for (auto _ : state) {
    AssetCache::Global().Clear();
    World world;
    world.SetSceneBuilder(MakeSceneBuilder());
    auto& graphics = world.Get<Graphics>();
    graphics.SetRenderer(renderer.get());
    if (state.range(0)) jejak::PreLoaderManager::WarmScene(world, "home");
    auto start = std::chrono::steady_clock::now();
    if (!world.LoadSceneNow("home", &error)) return state.SkipWithError(error.c_str());
    world.Step();
    graphics.DrawFrame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    graphics.SetRenderer(nullptr);
  }
  state.SetLabel(state.range(0) ? "warmed by the preloader" : "cold");
  log::SetEcho(true);
  storage::SetDataFolder({});
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_HomeSceneToFirstFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

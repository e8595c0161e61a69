// One frame of the gallery scene drawn offscreen at 1920x1080: every kind of thing the engine
// draws, in one scene.
#include <benchmark/benchmark.h>

#include <string>

#include "app/game_registration.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/scene_loader.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"

namespace {

void BM_GalleryFrameOffscreen(benchmark::State& state) {
  std::string source = JEJAK_SOURCE_DIR;
  platform::SetAssetRoots({source + "/assets", source + "/.cache/content"});
  jejak::RegisterGameComponents(platform::ComponentRegistry::Global());
  std::string error;
  auto renderer = platform::OffscreenRenderer::Create(1920, 1080, error);
  platform::World world;
  world.SetSceneBuilder(platform::MakeSceneBuilder());
  if (!renderer || !world.LoadSceneNow("gallery", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  world.Get<platform::Graphics>().SetRenderer(renderer.get());
  world.StepFrames(30);  // pictures rasterised, texts shaped, particles under way
  for (auto _ : state) world.Step();
  state.counters["drawCalls"] = world.Get<platform::Graphics>().DrawCalls();
}
BENCHMARK(BM_GalleryFrameOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace

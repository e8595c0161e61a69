// The letter album: building its 38 cards (every card a copy of a letter template, made still,
// with the album records read from the store), and one frame of the album scene while the
// paged slider glides between pages, without drawing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/game_registration.h"
#include "bench/game_data_folder.h"
#include "content/content_paths.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/scene_loader.h"
#include "platform/log/log.h"
#include "platform/storage/data_folder.h"
#include "tracing/album/scroll_slider.h"
#include "tracing/album/shapes_table.h"

namespace {

using namespace platform;

/// The album scene on a fresh data folder; null (with the state skipped) when it cannot load.
std::unique_ptr<World> OpenAlbum(benchmark::State& state, std::string& folder) {
  if (!jejak::bench::UseGameWithFreshData("album", folder)) {
    state.SkipWithError("no temporary folder");
    return nullptr;
  }
  auto world = std::make_unique<World>();
  world->SetSceneBuilder(MakeSceneBuilder());
  std::string error;
  if (!world->LoadSceneNow("Album Suku Kata", &error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  world->StepFrames(6);
  return world;
}

void Close(std::unique_ptr<World>& world, const std::string& folder) {
  world.reset();
  log::SetEcho(true);
  storage::SetDataFolder({});
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void BM_AlbumCreateShapes(benchmark::State& state) {
  std::string folder;
  auto world = OpenAlbum(state, folder);
  if (!world) return;
  auto* album = world->FindComponent<jejak::ShapesTable>();
  for (auto _ : state) {
    album->CreateShapes();
    benchmark::DoNotOptimize(album->Cards().size());
  }
  state.counters["cards"] = double(album->Cards().size());
  Close(world, folder);
}
BENCHMARK(BM_AlbumCreateShapes)->Unit(benchmark::kMillisecond);

void BM_AlbumFrameWhileSnapping(benchmark::State& state) {
  std::string folder;
  auto world = OpenAlbum(state, folder);
  if (!world) return;
  auto* slider = world->FindComponent<jejak::ScrollSlider>();
  int snapping = 0;
  for (auto _ : state) {
    // Always on the way to the next page: a new page is asked for once the glide ends.
    if (!slider->isLerping) slider->NextGroup();
    world->Step();
    snapping += slider->isLerping;
  }
  state.counters["snapping"] = benchmark::Counter(snapping, benchmark::Counter::kAvgIterations);
  Close(world, folder);
}
BENCHMARK(BM_AlbumFrameWhileSnapping)->Unit(benchmark::kMicrosecond);

}  // namespace

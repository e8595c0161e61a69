// One frame of the real tracing scene on a six-letter word while the finger fills a stroke:
// input, the manager's frame step with its point queries and fill, the timer's ticks,
// routines, tweens and physics, without drawing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/autotrace/robot_finger.h"
#include "app/autotrace/stroke_atlas.h"
#include "app/game_registration.h"
#include "bench/game_data_folder.h"
#include "content/content_paths.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/scene_loader.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/storage/data_folder.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"
#include "tracing/engine/game_manager_suku_kata.h"

namespace {

using namespace platform;

void BM_TracingSceneFrameWhileFilling(benchmark::State& state) {
  std::string pattern;
  if (!jejak::bench::UseGameWithFreshData("tracing", pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    World world;
    world.SetSceneBuilder(MakeSceneBuilder());
    world.Get<jejak::SettingsStore>().SetString(jejak::keys::kWordToTrace, "kucing");
    std::string error;
    jejak::autotrace::StrokeAtlas atlas;
    if (!atlas.Load(error) || !world.LoadSceneNow("tracing", &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    world.StepFrames(6);
    auto* manager = world.FindComponent<jejak::GameManagerSukuKata>();
    jejak::autotrace::RobotFinger finger(world, atlas);
    const auto* strokes = atlas.ForRootName(manager->shape->GetNode().Name());
    auto path = finger.StrokeFrames(manager->shape->GetNode(), strokes->strokes[0]);
    // Back and forth over the first half of the first stroke: it fills and never completes.
    const size_t half = std::max<size_t>(2, path.size() / 2);
    finger.Move(path[0]);
    finger.Press(path[0]);
    auto& input = world.Get<Input>();
    size_t i = 1;
    int direction = 1;
    for (auto _ : state) {
      input.QueuePointerMove(Camera::Main(world)->WorldToScreen(path[i]));
      world.Step();
      if (i + 1 >= half || i == 0) direction = -direction;
      i = size_t(int(i) + direction);
    }
    if (!manager->path || manager->totalError != 0) state.SkipWithError("the stroke stopped filling");
  }
  log::SetEcho(true);
  storage::SetDataFolder({});
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_TracingSceneFrameWhileFilling)->Unit(benchmark::kMicrosecond);

}  // namespace

// The level maps: opening a map of 40 level nodes up to its first drawn frame, and one frame of a
// map while its camera glides to a level (update only; drawing is the renderer's business).
//
// BM_MapOpenToFirstFrame loads "Peta Abc Besar" grown to 40 levels (its last level copied along
// the path) on a data folder with 12 levels completed, steps the frame in which every node starts
// and paints itself, and draws it offscreen at 1920 x 1080. /0: the map opened again in the same
// world (a child back from a level: the pictures' rasters are cached); /1: the first opening in a
// fresh world, every picture rasterised at its drawn size.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_registration.h"
#include "bench/game_data_folder.h"
#include "content/content_paths.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/json.h"
#include "platform/assets/scene_loader.h"
#include "platform/camera/camera_controller_2d.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_cache.h"
#include "platform/storage/data_folder.h"
#include "shell/settings/level_keys.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"

namespace {

using namespace platform;

constexpr int kLevels = 40;
constexpr const char* kMap = "Peta 40";

Json FortyLevelMap() {
  std::ifstream in(jejak::content::AssetsRoot() / "scenes" / "Peta Abc Besar.json");
  Json scene = Json::parse(in);
  float width = 0;
  for (auto& node : scene["nodes"]) {
    if (node.value("name", "") != "Levels") continue;
    Json& levels = node["children"];
    const Json last = levels.back();
    const float first = levels[0]["position"][0].get<float>();
    const float spacing = levels[1]["position"][0].get<float>() - first;
    while (levels.size() < size_t(kLevels)) {
      Json copy = last;
      const int n = int(levels.size());
      copy["name"] = "Level " + std::to_string(n + 1);
      copy["position"][0] = first + spacing * float(n);
      for (auto& c : copy["components"])
        if (c.value("type", "") == "LevelUnlock") c["levelId"] = n;
      levels.push_back(copy);
    }
    width = spacing * float(kLevels - 1);
  }
  // The camera may go as far as the last level.
  for (auto& node : scene["nodes"]) {
    if (!node.contains("components")) continue;
    for (auto& c : node["components"])
      if (c.value("type", "") == "CameraController2D") c["boundsMax"][0] = width + 2.8f;
  }
  return scene;
}

struct MapBench {
  MapBench() {
    if (!data.Made()) {
      error = "no temporary folder";
      return;
    }
    scene = FortyLevelMap();
    renderer = OffscreenRenderer::Create(1920, 1080, error);
  }
  std::unique_ptr<World> NewWorld() {
    auto world = std::make_unique<World>();
    const Json* file = &scene;
    world->SetSceneBuilder(
        [file](World& w, const std::string& name, std::vector<std::unique_ptr<Node>>& roots, std::string& e) {
          if (name != kMap) return MakeSceneBuilder()(w, name, roots, e);
          return BuildSceneJson(w, *file, "scenes/Peta 40.json", roots, e, ComponentRegistry::Global());
        });
    // The frame is drawn by hand, once the scene has started; the renderer (and with it the
    // cache of rasters) stays for the world's life, as in the game.
    auto& graphics = world->Get<Graphics>();
    graphics.SetDrawStage(false);
    graphics.SetRenderer(renderer.get());
    auto& settings = world->Get<jejak::SettingsStore>();
    for (int id = 0; id < 12; ++id) {
      settings.SetString(jejak::keys::LevelCompletedKey(id), "true");
      settings.SetInt(jejak::keys::LevelKey(id + 1), 1);
      settings.SetInt(jejak::keys::LevelTotalStarKey(id), 1 + id % 3);
    }
    return world;
  }
  /// Opens the map and draws its first frame; false with `error`.
  bool Open(World& world) {
    if (!world.LoadSceneNow(kMap, &error)) return false;
    world.Step();
    world.Get<Graphics>().DrawFrame();
    return true;
  }

  jejak::bench::FreshGameData data{"maps"};  // first: it outlives the rest
  std::string error;
  Json scene;
  std::unique_ptr<Renderer> renderer;
};

void BM_MapOpenToFirstFrame(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  MapBench bench;
  std::unique_ptr<World> world = bench.error.empty() ? bench.NewWorld() : nullptr;
  if (!world || !bench.Open(*world)) {
    state.SkipWithError(bench.error.c_str());
    return;
  }
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      world.reset();
      world = bench.NewWorld();
      state.ResumeTiming();
    }
    if (!bench.Open(*world)) {
      state.SkipWithError(bench.error.c_str());
      break;
    }
  }
  state.counters["levels"] = kLevels;
  auto& graphics = world->Get<Graphics>();
  state.counters["drawCalls"] = graphics.DrawCalls();
  if (TextureCache* cache = graphics.Cache()) state.counters["rasterised"] = cache->VectorRasterisations();
}
BENCHMARK(BM_MapOpenToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The camera gliding: the pan target is put back and forth between two far levels, so every
// frame moves the camera, and with it what the point queries and the drawing see.
void BM_MapFrameWhileTheCameraGlides(benchmark::State& state) {
  MapBench bench;
  std::unique_ptr<World> world = bench.error.empty() ? bench.NewWorld() : nullptr;
  if (!world || !bench.Open(*world)) {
    state.SkipWithError(bench.error.c_str());
    return;
  }
  world->StepFrames(120);  // the opening glide and the fade-in are over
  Node* target = world->FindByName(CameraController2D::kPanTargetName);
  Camera* camera = Camera::Main(*world);
  if (!target || !camera) {
    state.SkipWithError("no pan target or camera");
    return;
  }
  const float far[2] = {8, 100};
  int leg = 0;
  int frames = 0;
  for (auto _ : state) {
    if (frames++ % 90 == 0) {
      leg = 1 - leg;
      target->SetWorldPosition({far[leg], target->WorldPosition().y, 0});
    }
    world->Step();
  }
  state.counters["cameraX"] = camera->GetNode().WorldPosition().x;
}
BENCHMARK(BM_MapFrameWhileTheCameraGlides)->Unit(benchmark::kMicrosecond);

// From a tap on the pulsing first level of "Peta Abc Besar" to the tracing scene's first drawn
// frame: the button, the transition panel's fade and delay (game time, as designed: the counter
// gameSeconds), the tracing scene's loading and start, and its first frame drawn offscreen. The
// CPU time is all of it; the map's frames during the fade are a small part.
//   /0: the tracing scene was opened before in this world (its rasters cached); /1: its first time.
void BM_LevelTapToTracingFirstFrame(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  MapBench bench;
  if (!bench.error.empty()) {
    state.SkipWithError(bench.error.c_str());
    return;
  }
  double gameSeconds = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = bench.NewWorld();
    world->SetSceneBuilder(MakeSceneBuilder());
    if (!cold) {
      world->Get<jejak::SettingsStore>().SetString(jejak::keys::kWordToTrace, "a");
      if (!world->LoadSceneNow("tracing", &bench.error)) {
        state.SkipWithError(bench.error.c_str());
        break;
      }
      world->Step();
      world->Get<Graphics>().DrawFrame();
    }
    if (!world->LoadSceneNow("Peta Abc Besar", &bench.error)) {
      state.SkipWithError(bench.error.c_str());
      break;
    }
    world->StepFrames(120);                                // painted, glided, faded in
    Node* level = world->FindByName("Levels")->Child(12);  // the pulsing one: 12 are completed
    Vec2 at = Camera::Main(*world)->WorldToScreen(level->WorldPosition());
    auto& input = world->Get<Input>();
    const double start = world->GetTime().time;
    state.ResumeTiming();

    input.QueuePointerMove(at);
    input.QueuePointerDown(at);
    world->Step();
    input.QueuePointerUp(at);
    int n = 1;
    while (world->ActiveSceneName() != "tracing" && n < 600) {
      world->Step();
      ++n;
    }
    world->Step();  // the tracing scene starts
    world->Get<Graphics>().DrawFrame();

    state.PauseTiming();
    if (world->ActiveSceneName() != "tracing") state.SkipWithError("the level did not open");
    gameSeconds = world->GetTime().time - start;
    frames = n + 1;
    world.reset();
    state.ResumeTiming();
  }
  state.counters["gameSeconds"] = gameSeconds;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_LevelTapToTracingFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

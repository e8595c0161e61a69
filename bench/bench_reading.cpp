// The reading maps: from a tap on a reading map's pulsing level to the reading game's first drawn frame,
// and the frame in which its eight cards are made.
//
// BM_ReadingLevelTapToFirstFrame: "Peta Membaca Awal" (per-level keys; /x/0) or "Peta Membaca Akhir" (its
// level-unlock store and files; /x/1) opened and faded in, its first level tapped; the button's hand-off,
// the transition's fade and delay (game time: gameSeconds), the reading game's loading and start, and its
// first frame drawn offscreen at 1920 x 1080. /0/x: the game opened before in this world (its rasters
// cached); /1/x: its first time. The CPU time is all of it.
// BM_ReadingCardsMade: the frame, one second into the game, in which the eight cards are copied from
// their templates, filled from the hand-off and painted, and that frame drawn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/game_data_folder.h"
#include "minigames/membaca/membaca_huruf_jawi.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/storage/data_folder.h"

namespace {

using namespace platform;

struct ReadingBench {
  ReadingBench() {
    if (!data.Made()) {
      error = "no temporary folder";
      return;
    }
    renderer = OffscreenRenderer::Create(1920, 1080, error);
  }
  std::unique_ptr<World> NewWorld() {
    auto world = std::make_unique<World>();
    world->SetScreenSize({1920, 1080});
    world->SetSceneBuilder(MakeSceneBuilder());
    auto& graphics = world->Get<Graphics>();
    graphics.SetDrawStage(false);
    graphics.SetRenderer(renderer.get());
    return world;
  }
  /// The map opened and faded in, its first level tapped down (the release comes next frame).
  bool TapFirstLevel(World& world, const char* map) {
    if (!world.LoadSceneNow(map, &error)) return false;
    world.StepFrames(120);
    Node* level = world.FindByName("Levels")->Child(0);
    Vec2 at = Camera::Main(world)->WorldToScreen(level->WorldPosition());
    auto& input = world.Get<Input>();
    input.QueuePointerMove(at);
    input.QueuePointerDown(at);
    world.Step();
    input.QueuePointerUp(at);
    return true;
  }
  /// Frames until the game scene is active and has started, then one drawn; the frames it took.
  int ToGame(World& world, const std::string& game) {
    int n = 1;
    while (world.ActiveSceneName() != game && n < 600) {
      world.Step();
      ++n;
    }
    world.Step();  // the game starts
    world.Get<Graphics>().DrawFrame();
    return n + 1;
  }

  jejak::bench::FreshGameData data{"reading"};  // first: it outlives the rest
  std::string error;
  std::unique_ptr<Renderer> renderer;
};

const char* Map(int scheme) {
  return scheme == 0 ? "Peta Membaca Awal" : "Peta Membaca Akhir";
}
const char* Game(int scheme) {
  return scheme == 0 ? "Membaca Huruf Jawi" : "Membaca Huruf Jawi store";
}

void BM_ReadingLevelTapToFirstFrame(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  const int scheme = int(state.range(1));
  ReadingBench bench;
  if (!bench.error.empty()) {
    state.SkipWithError(bench.error.c_str());
    return;
  }
  double gameSeconds = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = bench.NewWorld();
    if (!cold) {  // once before: the game's pictures rasterised, its files parsed
      if (!bench.TapFirstLevel(*world, Map(scheme))) break;
      bench.ToGame(*world, Game(scheme));
      world->StepFrames(90);
      world->Get<Graphics>().DrawFrame();
    }
    if (!world->LoadSceneNow(Map(scheme), &bench.error)) {
      state.SkipWithError(bench.error.c_str());
      break;
    }
    world->StepFrames(120);
    Node* level = world->FindByName("Levels")->Child(0);
    Vec2 at = Camera::Main(*world)->WorldToScreen(level->WorldPosition());
    auto& input = world->Get<Input>();
    const double start = world->GetTime().time;
    state.ResumeTiming();

    input.QueuePointerMove(at);
    input.QueuePointerDown(at);
    world->Step();
    input.QueuePointerUp(at);
    frames = bench.ToGame(*world, Game(scheme));

    state.PauseTiming();
    if (world->ActiveSceneName() != Game(scheme)) state.SkipWithError("the level did not open");
    gameSeconds = world->GetTime().time - start;
    world.reset();
    state.ResumeTiming();
  }
  state.counters["gameSeconds"] = gameSeconds;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ReadingLevelTapToFirstFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

void BM_ReadingCardsMade(benchmark::State& state) {
  ReadingBench bench;
  if (!bench.error.empty()) {
    state.SkipWithError(bench.error.c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto world = bench.NewWorld();
    if (!bench.TapFirstLevel(*world, Map(0))) {
      state.SkipWithError(bench.error.c_str());
      break;
    }
    bench.ToGame(*world, Game(0));
    jejak::MembacaHurufJawi* game = jejak::MembacaHurufJawi::instance.Get();
    auto made = [&] { return game && !game->listOfAnswerGo.empty() && game->listOfAnswerGo.back(); };
    const double started = world->GetTime().time;  // the cards come one second after the start
    while (game && !made() && world->GetTime().time < started + 0.95) world->Step();
    state.ResumeTiming();
    while (game && !made()) world->Step();
    world->Get<Graphics>().DrawFrame();
    state.PauseTiming();
    if (!made()) state.SkipWithError("no cards");
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadingCardsMade)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

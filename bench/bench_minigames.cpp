// The mini games: from a tap on the game chooser's Collecting-letters tile to the game scene's first
// drawn frame, and one frame of play while the fish swims (update only; drawing is the renderer's).
//
// BM_ChooserTapToKumpulHurufFirstFrame: home with the chooser open, the tile tapped, the transition's
// fade and delay played (game time: gameSeconds), the scene loaded (its word and letter libraries, 101
// words and 38 letters, with them), started and drawn offscreen at 1920 x 1080. /0: the game opened
// before in this world (rasters cached); /1: its first time.
// BM_ChooserTapToPadanKadFirstFrame, BM_ChooserTapToSiapaNamaSayaFirstFrame: the same for Memory matching
// and What is my name (its first level dealt, the cards face
// down and popping in).
// BM_SiapaSayaFrameWhileTheStreamMoves: a frame of Who am I with its five cards gliding.
// BM_KumpulHurufFrameWhileTheFishSwims: the first word's cards live; every frame the fish is on its
// way between two far points, through the cards, so the tween, the body and the trigger contacts work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/game_data_folder.h"
#include "minigames/kumpul_huruf/mini_game_kumpul_huruf.h"
#include "minigames/siapa_saya/mini_game_siapa_saya.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shell/settings/prompt_keys.h"
#include "shell/settings/settings_store.h"

namespace {

using namespace platform;

constexpr const char* kGame = "Kumpul Huruf";

struct GameBench {
  GameBench() {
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
    world->Get<jejak::SettingsStore>().SetInt(jejak::keys::kAlreadyShowMessage, 1);  // no prompt over home
    return world;
  }
  void TapUi(World& world, const std::string& path) {
    size_t slash = path.find('/');
    Node* node = world.FindByName(path.substr(0, slash))->Find(path.substr(slash + 1));
    Vec2 at = node->GetComponent<RectTransform>()->ScreenRect().Center();
    auto& input = world.Get<Input>();
    input.QueuePointerMove(at);
    input.QueuePointerDown(at);
    world.Step();
    input.QueuePointerUp(at);
    world.Step();
  }

  jejak::bench::FreshGameData data{"minigames"};  // first: it outlives the rest
  std::string error;
  std::unique_ptr<Renderer> renderer;
};

void ChooserTapToFirstFrame(benchmark::State& state, const std::string& game) {
  const bool cold = state.range(0) != 0;
  GameBench bench;
  if (!bench.error.empty()) {
    state.SkipWithError(bench.error.c_str());
    return;
  }
  double gameSeconds = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = bench.NewWorld();
    if (!cold) {
      if (!world->LoadSceneNow(game, &bench.error)) {
        state.SkipWithError(bench.error.c_str());
        break;
      }
      world->Step();
      world->Get<Graphics>().DrawFrame();
    }
    if (!world->LoadSceneNow("home", &bench.error)) {
      state.SkipWithError(bench.error.c_str());
      break;
    }
    world->StepFrames(90);
    bench.TapUi(*world, "Canvas/Button Mini Games");
    world->StepFrames(45);               // the chooser slides in
    world->Get<Graphics>().DrawFrame();  // the chooser on the screen, as the child sees it
    Button* tile =
        world->FindByName("Canvas")->Find("Panel Mini Game/Box/Tile " + game)->GetComponent<Button>();
    const double start = world->GetTime().time;
    state.ResumeTiming();

    // The tile's click, as a tap's release on it calls it.
    tile->onClick.Invoke();
    int n = 0;
    while (world->ActiveSceneName() != game && n < 600) {
      world->Step();
      ++n;
    }
    world->Step();  // the game scene starts
    world->Get<Graphics>().DrawFrame();

    state.PauseTiming();
    if (world->ActiveSceneName() != game) {
      state.SkipWithError(
          ("the tile did not open the game (scene " + world->ActiveSceneName() + ")").c_str());
      break;
    }
    gameSeconds = world->GetTime().time - start;
    frames = n + 1;
    world.reset();
    state.ResumeTiming();
  }
  state.counters["gameSeconds"] = gameSeconds;
  state.counters["frames"] = frames;
}

void BM_ChooserTapToKumpulHurufFirstFrame(benchmark::State& state) {
  ChooserTapToFirstFrame(state, kGame);
}
BENCHMARK(BM_ChooserTapToKumpulHurufFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

void BM_KumpulHurufFrameWhileTheFishSwims(benchmark::State& state) {
  GameBench bench;
  std::unique_ptr<World> world = bench.error.empty() ? bench.NewWorld() : nullptr;
  if (!world || !world->LoadSceneNow(kGame, &bench.error)) {
    state.SkipWithError(bench.error.c_str());
    return;
  }
  jejak::MiniGameKumpulHuruf* game = jejak::MiniGameKumpulHuruf::instance.Get();
  world->StepFrames(90);  // the first word's cards are out and live
  Node* fish = world->FindWithTag("Player");
  Camera* camera = Camera::Main(*world);
  if (!game || !fish || !camera || game->listOfAnswerGo.empty()) {
    state.SkipWithError("no game, fish or cards");
    return;
  }
  // Across the sea and back, below the slots: 3 units a second, about 5 s a leg.
  const Vec2 ends[2] = {camera->WorldToScreen({-7.5f, -2.2f, 0}), camera->WorldToScreen({7.5f, 0.4f, 0})};
  auto& input = world->Get<Input>();
  int leg = 0, frames = 0;
  for (auto _ : state) {
    if (frames++ % 300 == 0) {
      leg = 1 - leg;
      input.QueuePointerMove(ends[leg]);
      input.QueuePointerDown(ends[leg]);
    } else if (frames % 300 == 2) {
      input.QueuePointerUp(ends[leg]);
    }
    world->Step();
  }
  state.counters["contacts"] = game->totalWrongAnswer + game->totalCorrectAnswer;
  state.counters["fishX"] = fish->WorldPosition().x;
}
BENCHMARK(BM_KumpulHurufFrameWhileTheFishSwims)->Unit(benchmark::kMicrosecond);

void BM_ChooserTapToPadanKadFirstFrame(benchmark::State& state) {
  ChooserTapToFirstFrame(state, "Padan Kad");
}
BENCHMARK(BM_ChooserTapToPadanKadFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

void BM_ChooserTapToSiapaNamaSayaFirstFrame(benchmark::State& state) {
  ChooserTapToFirstFrame(state, "Siapa Nama Saya");
}
BENCHMARK(BM_ChooserTapToSiapaNamaSayaFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

void BM_ChooserTapToSiapaSayaFirstFrame(benchmark::State& state) {
  ChooserTapToFirstFrame(state, "Siapa Saya");
}
BENCHMARK(BM_ChooserTapToSiapaSayaFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// One frame of Who am I while its stream of cards glides (update only).
void BM_SiapaSayaFrameWhileTheStreamMoves(benchmark::State& state) {
  GameBench bench;
  std::unique_ptr<World> world = bench.error.empty() ? bench.NewWorld() : nullptr;
  if (!world || !world->LoadSceneNow("Siapa Saya", &bench.error)) {
    state.SkipWithError(bench.error.c_str());
    return;
  }
  world->Get<Graphics>().SetRenderer(nullptr);
  world->StepFrames(60 * 8);  // the first question's cards are all under way
  auto* game = jejak::MiniGameSiapaSayaController::instance.Get();
  if (!game || game->listOfAnswerGo.empty()) {
    state.SkipWithError("no game or no stream");
    return;
  }
  for (auto _ : state) world->Step();
  state.counters["cards"] = double(game->listOfAnswerGo.size());
}
BENCHMARK(BM_SiapaSayaFrameWhileTheStreamMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

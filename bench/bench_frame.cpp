// One frame of the tracing scene ("saya", nobody touching it) drawn by the software renderer at
// 1920x1080: drawn whole (what every frame cost before frames were compared), with nothing
// changed since the last frame, with the hand hint moving over the letter, and a whole frame
// step (update, then the changed part drawn) as the window loop runs it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_registration.h"
#include "bench/game_data_folder.h"
#include "content/content_paths.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/scene_loader.h"
#include "platform/log/log.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/data_folder.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"
#include "tracing/engine/game_manager_suku_kata.h"

namespace {

using namespace platform;

class TracingScene {
 public:
  TracingScene() {
    if (!data.Made()) {
      error = "no temporary folder";
      return;
    }
    renderer = OffscreenRenderer::Create(1920, 1080, error);
    if (!renderer) return;
    world = std::make_unique<World>();
    world->SetSceneBuilder(MakeSceneBuilder());
    world->Get<jejak::SettingsStore>().SetString(jejak::keys::kWordToTrace, "sai");
    if (!world->LoadSceneNow("tracing", &error)) return;
    graphics = &world->Get<Graphics>();
    graphics->SetRenderer(renderer.get());
    graphics->SetDrawStage(false);
    graphics->SetRedrawChangesOnly(true);
    world->StepFrames(120);  // the transition has faded, the first letter is introduced
    manager = world->FindComponent<jejak::GameManagerSukuKata>();
    if (!manager || !manager->hand) error = "no tracing manager or hand";
    graphics->DrawFrame();
  }
  ~TracingScene() {
    world.reset();
    renderer.reset();
  }

  jejak::bench::FreshGameData data{"frame"};  // first: it outlives the rest
  std::string error;
  std::unique_ptr<OffscreenRenderer> renderer;
  std::unique_ptr<World> world;
  Graphics* graphics = nullptr;
  jejak::GameManagerSukuKata* manager = nullptr;
};

long long ChangedPixels(const Graphics& g) {
  long long n = 0;
  for (const PixelRect& r : g.ChangedArea()) n += (long long)r.width * r.height;
  return n;
}

void BM_TracingFrameDrawnWhole(benchmark::State& state) {
  TracingScene scene;
  if (!scene.error.empty()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  for (auto _ : state) scene.graphics->DrawFrame();
  state.counters["drawCalls"] = scene.graphics->DrawCalls();
}
BENCHMARK(BM_TracingFrameDrawnWhole)->Unit(benchmark::kMillisecond);

void BM_TracingFrameNothingChanged(benchmark::State& state) {
  TracingScene scene;
  if (!scene.error.empty()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  // The first frames draw the scene and then compose its still layers; time the ones after.
  for (int i = 0; i <= Graphics::kStillFrames + 1; ++i) scene.graphics->DrawChanges();
  bool changed = false;
  for (auto _ : state) {
    scene.graphics->DrawChanges();
    changed = changed || scene.graphics->FrameChanged();
  }
  if (changed) state.SkipWithError("a frame with nothing changed was drawn");
}
BENCHMARK(BM_TracingFrameNothingChanged)->Unit(benchmark::kMillisecond);

void BM_TracingFrameHandHintMoving(benchmark::State& state) {
  TracingScene scene;
  if (!scene.error.empty()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  Node& hand = *scene.manager->hand;
  if (auto* sprite = hand.GetComponent<SpriteRenderer>()) sprite->SetEnabled(true);
  Vec3 centre = scene.manager->shape ? scene.manager->shape->GetNode().WorldPosition() : Vec3{};
  float t = 0;
  long long pixels = 0;
  int frames = 0;
  for (auto _ : state) {
    // Round the letter at a child's finger pace: about 2.5 world units a second at 60 Hz.
    t += 0.05f;
    hand.SetWorldPosition({centre.x + std::cos(t), centre.y + std::sin(t) * 0.8f, 0});
    scene.graphics->DrawChanges();
    pixels += ChangedPixels(*scene.graphics);
    ++frames;
  }
  state.counters["changedPixels"] = frames ? double(pixels) / frames : 0;
}
BENCHMARK(BM_TracingFrameHandHintMoving)->Unit(benchmark::kMillisecond);

void BM_TracingFrameStepAtRest(benchmark::State& state) {
  TracingScene scene;
  if (!scene.error.empty()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  long long pixels = 0;
  int frames = 0, drawn = 0;
  for (auto _ : state) {
    scene.world->Step();
    scene.graphics->DrawChanges();
    pixels += ChangedPixels(*scene.graphics);
    drawn += scene.graphics->FrameChanged() ? 1 : 0;
    ++frames;
  }
  state.counters["changedPixels"] = frames ? double(pixels) / frames : 0;
  state.counters["framesDrawn%"] = frames ? 100.0 * drawn / frames : 0;
}
BENCHMARK(BM_TracingFrameStepAtRest)->Unit(benchmark::kMillisecond);

}  // namespace

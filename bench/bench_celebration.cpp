// One frame of the tracing scene while a finished word is celebrated: stars flying to the wallet,
// star bursts and confetti, the praise pop-ups' and the panels' tweens. Update (no drawing) and
// drawing (offscreen, 1920x1080) are measured apart (composites: groups of still layers, such as
// the finished letters, drawn as one texture); the busy moment is set up again whenever the
// flight has ended, outside the timing. BM_CelebrationFrameDraw/0 draws the same scene before the
// word is traced, for comparison (and with BM_GalleryFrameOffscreen).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/autotrace/catalogue_hand_off.h"
#include "app/autotrace/robot_finger.h"
#include "app/autotrace/stroke_atlas.h"
#include "app/game_registration.h"
#include "award/play_particle_effect.h"
#include "bench/game_data_folder.h"
#include "content/content_paths.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/scene_loader.h"
#include "platform/log/log.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/storage/data_folder.h"
#include "platform/tween/tweens.h"
#include "rewards/wallet/star_manager.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"
#include "tracing/engine/game_manager_suku_kata.h"

namespace {

using namespace platform;

/// The tracing scene on "kucing", traced to its end and celebrated up to the star flight.
class CelebratingScene {
 public:
  explicit CelebratingScene(bool celebrate = true) {
    if (!data.Made()) {
      error = "no temporary folder";
      return;
    }
    world = std::make_unique<World>();
    world->SetSceneBuilder(MakeSceneBuilder());
    if (!atlas.Load(error)) return;
    jejak::content::WordCatalogue catalogue;
    if (!jejak::content::LoadWordCatalogue(jejak::content::WordCatalogueFile(jejak::content::AssetsRoot()),
                                           catalogue, error))
      return;
    auto choice = jejak::autotrace::ChooseCatalogueWord(catalogue, atlas, "kucing");
    if (!choice) {
      error = "kucing is not in the catalogue";
      return;
    }
    world->Get<jejak::SettingsStore>().SetString(jejak::keys::kWordToTrace, choice->codes);
    jejak::autotrace::FillWordCarrier(*world, *choice);
    if (!world->LoadSceneNow("tracing", &error)) return;
    manager = world->FindComponent<jejak::GameManagerSukuKata>();
    flying = world->FindByName("Canvas")->Find("Flying Stars");
    if (!celebrate) {
      world->StepFrames(60);  // the transition has faded
      return;
    }
    jejak::autotrace::RobotFinger finger(*world, atlas);
    finger.TraceWord();
    for (int f = 0; f < 60 * 12 && flying->ChildCount() == 0; ++f) world->Step();
    if (flying->ChildCount() == 0) error = "the stars never flew";
  }
  ~CelebratingScene() { world.reset(); }

  /// Draws the scene into a 1920 x 1080 picture; null (the reason in error) when it cannot.
  Graphics* DrawOffscreen() {
    if (error.empty()) renderer = OffscreenRenderer::Create(1920, 1080, error);
    if (!renderer) return nullptr;
    Graphics& graphics = world->Get<Graphics>();
    graphics.SetRenderer(renderer.get());
    return &graphics;
  }

  /// Keeps the moment busy: three stars in flight, a burst at each panel star, confetti, praise up.
  void Refill() {
    if (flying->ChildCount() >= 2) return;
    auto* wallet = jejak::StarManager::instance.Get();
    for (int i = 0; i < 3; ++i) {
      Node& star = Instantiate(*world, *manager->starPrefab, flying);
      if (wallet && wallet->textStar) tweens::MoveTo(star, wallet->textStar->GetNode().WorldPosition(), 0.3f);
      world->Destroy(star, 0.3f);
    }
    if (auto* effects = jejak::PlayParticleEffect::instance.Get()) {
      for (float x : {1.5f, 2.6f, 3.6f}) effects->SpawnParticleEffect({x, 0.4f, 0}, 2);
      effects->SpawnParticleEffect({0, 5, 0}, 0);
    }
    manager->ShowAllCompliment();
  }

  jejak::bench::FreshGameData data{"celebration"};  // first: it outlives the rest
  std::string error;
  std::unique_ptr<OffscreenRenderer> renderer;  // outlives the world and its textures
  std::unique_ptr<World> world;
  jejak::autotrace::StrokeAtlas atlas;
  jejak::GameManagerSukuKata* manager = nullptr;
  Node* flying = nullptr;
};

void BM_CelebrationFrameUpdate(benchmark::State& state) {
  CelebratingScene scene;
  if (!scene.error.empty()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    scene.Refill();
    state.ResumeTiming();
    scene.world->Step();
  }
}
BENCHMARK(BM_CelebrationFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_CelebrationFrameDraw(benchmark::State& state) {
  CelebratingScene scene(state.range(0) != 0);
  Graphics* drawn = scene.DrawOffscreen();
  if (!drawn) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  Graphics& graphics = *drawn;
  if (state.range(0) != 0) scene.Refill();
  scene.world->StepFrames(6);  // pictures rasterised, particles under way
  for (int i = 0; i <= Graphics::kStillFrames; ++i) graphics.DrawFrame();  // still layers composed
  for (auto _ : state) graphics.DrawFrame();
  state.counters["drawCalls"] = graphics.DrawCalls();
  state.counters["composites"] = graphics.CompositesDrawn();
}
BENCHMARK(BM_CelebrationFrameDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// What a window run draws during the flight: each frame steps (outside the timing) and redraws
/// only the rectangles that changed since the frame before.
void BM_CelebrationFrameRedrawChanges(benchmark::State& state) {
  CelebratingScene scene;
  Graphics* drawn = scene.DrawOffscreen();
  if (!drawn) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  Graphics& graphics = *drawn;
  graphics.SetDrawStage(false);  // the loop draws, as a window run's does
  graphics.SetRedrawChangesOnly(true);
  scene.Refill();
  scene.world->StepFrames(6);
  graphics.DrawFrame();
  // The still layers (letters, scenery, panels) have been drawn as one texture each since before
  // the flight: the frames that compose them are not timed.
  for (int i = 0; i < Graphics::kRestlessFrames; ++i) {
    scene.Refill();
    scene.world->Step();
    graphics.DrawChanges();
  }
  double changedPixels = 0;
  const long long compositionsBefore = graphics.Compositions();
  for (auto _ : state) {
    state.PauseTiming();
    scene.Refill();
    scene.world->Step();
    state.ResumeTiming();
    graphics.DrawChanges();
    for (const auto& r : graphics.ChangedArea()) changedPixels += double(r.width) * r.height;
  }
  state.counters["changedShare"] = changedPixels / (double(state.iterations()) * 1920.0 * 1080.0);
  state.counters["composites"] = graphics.CompositesDrawn();
  state.counters["compositionsPerFrame"] =
      double(graphics.Compositions() - compositionsBefore) / double(state.iterations());
}
BENCHMARK(BM_CelebrationFrameRedrawChanges)->Unit(benchmark::kMillisecond);

}  // namespace

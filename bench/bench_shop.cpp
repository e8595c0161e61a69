// The shop on the home scene (offscreen, 1920 x 1080): the panel opened and its three tabs built (seven
// cards each) and drawn, in the main thread's CPU time; and one try-on, a card's tap to the owl wearing
// it, in update time (no drawing).
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/game_data_folder.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/template.h"
#include "platform/core/world.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "rewards/skins/player_skin_controller.h"
#include "rewards/skins/skin_shop_controller.h"
#include "rewards/skins/unlock_skin_button.h"
#include "shell/home/home_scene_controller.h"

namespace {

using namespace platform;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::unique_ptr<World> Home(Renderer* renderer, std::string& error) {
  auto world = std::make_unique<World>();
  world->SetSceneBuilder(MakeSceneBuilder());
  world->Get<Graphics>().SetRenderer(renderer);
  if (!world->LoadSceneNow("home", &error)) return nullptr;
  world->StepFrames(2);
  return world;
}

Node* Grid(World& world, const char* tab) {
  Node* canvas = world.FindByName("Canvas");
  return canvas ? canvas->Find(std::string("Panel Shop/Box/Grid ") + tab) : nullptr;
}

// state.range(0): 0 for the run's first open (a new world: every picture rasterised for the first time),
// 1 for a later visit of home (the same world: the pictures' textures kept from the first), 2 for the
// building and starting alone (nothing drawn).
void BM_ShopPanelWithItsThreeTabsBuiltAndDrawn(benchmark::State& state) {
  jejak::bench::FreshGameData data("shop");
  if (!data.Made()) return state.SkipWithError("no temporary folder");
  std::string error;
  auto renderer = OffscreenRenderer::Create(1920, 1080, error);
  if (!renderer) return state.SkipWithError(error.c_str());
  std::unique_ptr<World> world;
  int cards = 0;
  for (auto _ : state) {
    if (!world || state.range(0) != 1) {
      world.reset();  // one world at a time
      world = Home(state.range(0) == 2 ? nullptr : renderer.get(), error);
    } else if (!world->LoadSceneNow("home", &error)) {
      world.reset();
    } else {
      world->StepFrames(2);
    }
    if (!world) return state.SkipWithError(error.c_str());
    auto* home = world->FindComponent<jejak::HomeSceneController>();
    if (!home) return state.SkipWithError("no home screen");
    // The panel slid in with no tab built yet; then each tab built, started and drawn in one frame.
    Grid(*world, "Owl")->SetActive(false);
    home->OpenShopPanel();
    world->StepFrames(30);
    const double start = CpuSeconds();
    cards = 0;
    for (const char* tab : {"Owl", "Hat", "Hand"}) {
      for (const char* other : {"Owl", "Hat", "Hand"})
        Grid(*world, other)->SetActive(other == std::string(tab));
      world->Step();
      cards += int(Grid(*world, tab)->GetComponent<jejak::SkinShopController>()->Cards().size());
    }
    state.SetIterationTime(CpuSeconds() - start);
    world->Step();  // the last tab's labels, so a later visit draws what this one did
    world->Get<Graphics>().DrawFrame();
  }
  const char* const labels[] = {"the run's first open", "a later visit", "built and started, not drawn"};
  state.SetLabel(labels[state.range(0)]);
  state.counters["cards"] = cards;
}
BENCHMARK(BM_ShopPanelWithItsThreeTabsBuiltAndDrawn)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_TryOnToTheOwlWearingIt(benchmark::State& state) {
  jejak::bench::FreshGameData data("shop_try_on");
  if (!data.Made()) return state.SkipWithError("no temporary folder");
  std::string error;
  auto world = Home(nullptr, error);
  if (!world) return state.SkipWithError(error.c_str());
  world->FindComponent<jejak::HomeSceneController>()->OpenShopPanel();
  world->StepFrames(30);
  auto* shop = Grid(*world, "Owl")->GetComponent<jejak::SkinShopController>();
  int i = 0;
  for (auto _ : state) {
    jejak::UnlockSkinButton& card = *shop->Cards()[size_t(1 + i++ % 6)];
    card.PreviewSkin();
    world->Step();  // the old owl goes at the end of the frame
  }
}
BENCHMARK(BM_TryOnToTheOwlWearingIt)->Unit(benchmark::kMicrosecond);

// What the outfits add to every scene that shows the owl: the three catalogues read (their 21 templates
// and pictures, the asset cache cold) and copied into the scene, and the owl dressed from them.
void BM_OutfitCataloguesLoadedAndTheOwlDressed(benchmark::State& state) {
  jejak::bench::FreshGameData data("shop_catalogues");
  if (!data.Made()) return state.SkipWithError("no temporary folder");
  std::string error;
  for (auto _ : state) {
    AssetCache::Global().Clear();
    World world;
    auto catalogues = AssetCache::Global().Load<Template>("templates/owl/skins.json", error);
    if (!catalogues) return state.SkipWithError(error.c_str());
    Instantiate(world, *catalogues);
    Node& holder = world.CreateNode("Holder");
    auto& owl = world.CreateNode("Owl").AddComponent<jejak::PlayerSkinController>();
    owl.parentOwl = &holder;
    world.StepFrames(2);  // the body, then the hat and the hand item after the short wait
    benchmark::DoNotOptimize(owl.goHat.Get());
  }
}
BENCHMARK(BM_OutfitCataloguesLoadedAndTheOwlDressed)->Unit(benchmark::kMillisecond);

}  // namespace

// What a scene change gives back: the tracing scene on "kucing" traced, celebrated and drawn at
// 1920 x 1080, then home, against a fresh home. Counters: the texture cache's pixel bytes while
// tracing, on home two frames after the change and on a fresh home, and the process's resident
// memory on home after the word (MiB). One iteration: it plays a whole word.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/autotrace/catalogue_hand_off.h"
#include "app/autotrace/robot_finger.h"
#include "app/autotrace/stroke_atlas.h"
#include "bench/game_data_folder.h"
#include "content/content_paths.h"
#include "platform/assets/scene_loader.h"
#include "platform/log/log.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/storage/data_folder.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"

namespace {

using namespace platform;

// Reads the kernel's own figure from /proc, which is given in kB: 204800 becomes 200 MiB. Where
// the file or the entry is missing, the result is 0.
double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
    // Drops the rest of the line, so that the next key read is the first word of a line and not a
    // value.
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// Cache() is dereferenced unchecked, so the world must have been given its renderer first.
double CacheMiB(World& world) {
  return double(world.Get<Graphics>().Cache()->Bytes()) / (1 << 20);
}

void BM_HomeAfterATracedWord(benchmark::State& state) {
  std::string folder, error;
  if (!jejak::bench::UseGameWithFreshData("memory", folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  // Declared ahead of the worlds, which hold only a raw pointer to it, so it outlives them.
  auto renderer = OffscreenRenderer::Create(1920, 1080, error);
  jejak::autotrace::StrokeAtlas atlas;
  jejak::content::WordCatalogue catalogue;
  // Tested in this order, so the catalogue is read only once the renderer and the atlas are there,
  // and error holds the message of the step that failed.
  if (!renderer || !atlas.Load(error) ||
      !jejak::content::LoadWordCatalogue(jejak::content::WordCatalogueFile(jejak::content::AssetsRoot()),
                                         catalogue, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  double tracing = 0, afterWord = 0, fresh = 0, rss = 0;
  for (auto _ : state) {
    {
      // The inner block ends this world before the fresh one is built, so the two homes never
      // exist side by side.
      auto world = std::make_unique<World>();
      world->SetSceneBuilder(MakeSceneBuilder());
      world->Get<Graphics>().SetRenderer(renderer.get());
      auto choice = jejak::autotrace::ChooseCatalogueWord(catalogue, atlas, "kucing");
      if (!choice) {
        state.SkipWithError("kucing is not in the catalogue");
        break;
      }
      // The setting and the carrier both have to hold the word before the tracing scene loads.
      world->Get<jejak::SettingsStore>().SetString(jejak::keys::kWordToTrace, choice->codes);
      jejak::autotrace::FillWordCarrier(*world, *choice);
      if (!world->LoadSceneNow("tracing", &error)) {
        state.SkipWithError(error.c_str());
        break;
      }
      jejak::autotrace::RobotFinger finger(*world, atlas);
      finger.TraceWord();
      world->StepFrames(60 * 8);  // the celebration
      // Read while the tracing scene is still active, as the figure to compare home with.
      tracing = CacheMiB(*world);
      if (!world->LoadSceneNow("home", &error)) {
        state.SkipWithError(error.c_str());
        break;
      }
      world->StepFrames(Graphics::kSceneSettledFrames + 1);
      afterWord = CacheMiB(*world);
      // Taken while the first world is alive. It covers the whole process, so the renderer, atlas
      // and catalogue count as well.
      rss = ResidentMiB();
    }
    auto world = std::make_unique<World>();
    world->SetSceneBuilder(MakeSceneBuilder());
    world->Get<Graphics>().SetRenderer(renderer.get());
    if (!world->LoadSceneNow("home", &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    // The same number of frames as after the traced word, so that the two cache figures are
    // comparable.
    world->StepFrames(Graphics::kSceneSettledFrames + 1);
    fresh = CacheMiB(*world);
  }
  // After a break, the figures not yet reached stay at 0.
  state.counters["cache tracing MiB"] = tracing;
  state.counters["cache home after word MiB"] = afterWord;
  state.counters["cache fresh home MiB"] = fresh;
  state.counters["rss home after word MiB"] = rss;
  log::SetEcho(true);
  // Storage is pointed away from the temporary folder before that folder is deleted.
  storage::SetDataFolder({});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HomeAfterATracedWord)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

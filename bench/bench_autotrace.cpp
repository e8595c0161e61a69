// The robot finger tracing a long word in the real tracing scene, as --autotrace plays it: the cost
// of one letter should not depend on how many letters the word has (every finished letter stays in
// the scene, so anything that visits them all each frame shows here as a per-letter cost growing
// with the word). Compare the "per letter" figures of the two lengths.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/autotrace/robot_finger.h"
#include "app/autotrace/stroke_atlas.h"
#include "app/game_registration.h"
#include "bench/game_data_folder.h"
#include "content/content_paths.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/scene_loader.h"
#include "platform/log/log.h"
#include "platform/storage/data_folder.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"

namespace {

using namespace platform;

void BM_AutotraceLongWordPerLetter(benchmark::State& state) {
  const int letters = int(state.range(0));
  std::string word;
  for (int i = 0; i < letters; ++i) word += i % 2 ? 'a' : 'b';  // ba (ب) and alif (ا) in turn
  std::string pattern;
  if (!jejak::bench::UseGameWithFreshData("autotrace", pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::string error;
  jejak::autotrace::StrokeAtlas atlas;
  if (!atlas.Load(error)) state.SkipWithError(error.c_str());
  for (auto _ : state) {
    if (!error.empty()) break;
    state.PauseTiming();
    {
      World world;
      world.SetSceneBuilder(MakeSceneBuilder());
      world.Get<jejak::SettingsStore>().SetString(jejak::keys::kWordToTrace, word);
      if (!world.LoadSceneNow("tracing", &error)) {
        state.SkipWithError(error.c_str());
        break;
      }
      jejak::autotrace::RobotFinger finger(world, atlas);
      state.ResumeTiming();
      size_t completed = 0;
      for (const auto& run : finger.TraceWord()) completed += run.completed;
      state.PauseTiming();
      if (completed != size_t(letters)) {
        state.SkipWithError("the robot did not finish the word");
        break;
      }
    }  // the scene goes outside the timing
    state.ResumeTiming();
  }
  state.counters["per letter"] = benchmark::Counter(
      double(letters), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  log::SetEcho(true);
  storage::SetDataFolder({});
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_AutotraceLongWordPerLetter)->Arg(50)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

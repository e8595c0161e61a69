// The settings store on a real file: one write made durable, a read of a present key, and
// the end of a game frame with one write and with none.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/world.h"
#include "platform/storage/key_value_store.h"
#include "shell/settings/settings_store.h"

namespace {

struct BenchFolder {
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jejak_bench_storage_XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// A store the size of a played-through game: a few hundred keys.
std::unique_ptr<platform::KeyValueStore> FilledStore(const BenchFolder& folder) {
  auto store = platform::KeyValueStore::Open(folder.path / "settings.db");
  for (int i = 0; i < 300; ++i) store->SetInt("Level " + std::to_string(i) + " total star", i % 4);
  if (!store->Save()) std::fprintf(stderr, "bench: the filled store could not be saved\n");
  return store;
}

void BM_StoreSetIntAndSave(benchmark::State& state) {
  BenchFolder folder;
  auto store = FilledStore(folder);
  if (!store) return state.SkipWithError("cannot open the store");
  int stars = 100;
  for (auto _ : state) {
    store->SetInt("Total Star Collected", ++stars);
    if (!store->Save()) return state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_StoreSetIntAndSave);

void BM_StoreGetIntPresent(benchmark::State& state) {
  BenchFolder folder;
  auto store = FilledStore(folder);
  if (!store) return state.SkipWithError("cannot open the store");
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Level 150 total star"));
}
BENCHMARK(BM_StoreGetIntPresent);

void BM_StoreHasKeyAbsent(benchmark::State& state) {
  BenchFolder folder;
  auto store = FilledStore(folder);
  if (!store) return state.SkipWithError("cannot open the store");
  for (auto _ : state) benchmark::DoNotOptimize(store->HasKey("Review Clicked"));
}
BENCHMARK(BM_StoreHasKeyAbsent);

}  // namespace

// The end of a frame that stored one key: the settings layer commits it (one write-ahead log
// append).
void BM_FrameEndAfterOneWrite(benchmark::State& state) {
  BenchFolder folder;
  jejak::SettingsStore settings(FilledStore(folder));
  int stars = 100;
  for (auto _ : state) {
    settings.SetInt("Total Star Collected", ++stars);
    settings.RunStage(platform::FrameStage::EndOfFrame);
  }
}
BENCHMARK(BM_FrameEndAfterOneWrite);

// The end of a frame that stored nothing, as almost every frame is: nothing to commit.
void BM_FrameEndWithoutWrite(benchmark::State& state) {
  BenchFolder folder;
  jejak::SettingsStore settings(FilledStore(folder));
  for (auto _ : state) settings.RunStage(platform::FrameStage::EndOfFrame);
}
BENCHMARK(BM_FrameEndWithoutWrite);

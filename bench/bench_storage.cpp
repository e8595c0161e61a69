// The settings store on a real file: one write made durable, and a read of a present key.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/storage/key_value_store.h"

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
  store->Save();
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

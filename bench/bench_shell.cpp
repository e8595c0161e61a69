// The shell's per-frame work: a HasSettingsKey node switching its nodes every frame, on a store
// the size of a played-through game.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/core/world.h"
#include "platform/storage/data_folder.h"
#include "shell/prompts/has_settings_key.h"
#include "shell/settings/settings_store.h"

namespace {

struct BenchFolder {
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jejak_bench_shell_XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// state.range(0): 1 when the tested key is present.
void BM_HasSettingsKeyFrame(benchmark::State& state) {
  BenchFolder folder;
  platform::storage::SetDataFolder(folder.path);  // never the player's own store
  platform::World world;
  auto& settings = world.Get<jejak::SettingsStore>();
  if (settings.File().empty()) return state.SkipWithError("cannot open the store");
  for (int i = 0; i < 300; ++i) settings.SetInt("Level " + std::to_string(i) + " total star", i % 4);
  if (state.range(0)) settings.SetString("Review Clicked", "Done");
  settings.Save();
  platform::Node& root = world.CreateNode("Prompt");
  auto& has = root.AddComponent<jejak::HasSettingsKey>();
  has.keyName = "Review Clicked";
  has.haveKeySetActiveTrue = {&root.CreateChild("Thanks")};
  has.noKeySetActiveTrue = {&root.CreateChild("Ask")};
  world.Step();
  for (auto _ : state) has.OnFrame();
  state.SetLabel(state.range(0) ? "key present" : "key absent");
  platform::storage::SetDataFolder({});
}
BENCHMARK(BM_HasSettingsKeyFrame)->Arg(0)->Arg(1);

}  // namespace

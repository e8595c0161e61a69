// Events: sending a click to 10 bound listeners, and what binding listeners adds to building a
// scene (500 buttons, each with one listener that takes an argument, against the same scene
// without listeners).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/assets/component_registry.h"
#include "platform/assets/json.h"
#include "platform/assets/operation_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/world.h"
#include "platform/platform_registration.h"
#include "platform/ui/button.h"

namespace {

// The target the listeners act on. Fields is empty because the scenes below give this component
// nothing but its type.
class BenchCounter : public platform::Component {
 public:
  int total = 0;
  template <class F>
  void Fields(F&) {}
  void Add(int n) { total += n; }
};

// Both benchmarks call this before anything else: Bind asks for "Add" by name, and the bound scene
// names both the type and the operation as strings.
void Register() {
  platform::RegisterPlatformComponents(platform::ComponentRegistry::Global());
  platform::ComponentRegistry::Global()
      .Register<BenchCounter>("BenchCounter")
      .Operation("Add", &BenchCounter::Add);
}

void BM_ClickTenBoundListeners(benchmark::State& state) {
  Register();
  platform::World world;
  auto& button = world.CreateNode("Button").AddComponent<platform::Button>();
  auto& counter = world.CreateNode("Counter").AddComponent<BenchCounter>();
  std::string error;
  // The arguments are 0 to 9, so one click runs ten listeners and raises the total by 45.
  for (int i = 0; i < 10; ++i)
    if (!platform::Bind(button.onClick, counter, "Add", i, error)) return state.SkipWithError(error.c_str());
  for (auto _ : state) button.onClick.Invoke();
  // Keeps the sum observable, so the additions cannot be optimised away.
  benchmark::DoNotOptimize(counter.total);
  state.SetItemsProcessed(state.iterations() * 10);  // items: listeners called
}
BENCHMARK(BM_ClickTenBoundListeners);

/// 20 groups of 25 buttons; with `bound`, each button's click adds its number to the group's counter.
platform::Json ButtonScene(bool bound) {
  platform::Json roots = platform::Json::array();
  for (int g = 0; g < 20; ++g) {
    std::string group = "Group " + std::to_string(g);
    platform::Json children = platform::Json::array();
    for (int b = 0; b < 25; ++b) {
      platform::Json button = {{"type", "Button"}};
      if (bound)
        button["onClick"] =
            platform::Json::array({{{"target", group + "/Counter"}, {"operation", "Add"}, {"argument", b}}});
      children.push_back(
          {{"name", "Button " + std::to_string(b)}, {"components", platform::Json::array({button})}});
    }
    // The counter comes after the buttons that target it, as in "Group 3/Counter", so a binding
    // names a node further on in the JSON. It is there without bindings too, which leaves the
    // listeners as the only difference between the two scenes.
    children.push_back(
        {{"name", "Counter"}, {"components", platform::Json::array({{{"type", "BenchCounter"}}})}});
    roots.push_back({{"name", group}, {"children", children}});
  }
  return {{"nodes", roots}};
}

void BM_BuildScene500Buttons(benchmark::State& state) {
  Register();
  const bool bound = state.range(0) != 0;
  // Dumped once outside the timing; the loop parses this text again each time, so parsing is part
  // of the measured cost.
  const std::string text = ButtonScene(bound).dump();
  platform::World world;
  for (auto _ : state) {
    // Owns the built nodes for one iteration. They are destroyed at its end, within the timing, so
    // the world does not fill up with earlier scenes.
    std::vector<std::unique_ptr<platform::Node>> roots;
    std::string error;
    if (!platform::BuildSceneJson(world, platform::Json::parse(text), "bench", roots, error))
      return state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(roots.data());
  }
  state.SetLabel(bound ? "500 bindings" : "no bindings");
}
BENCHMARK(BM_BuildScene500Buttons)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

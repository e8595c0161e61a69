// The tween stage of one frame with many tweens running, and pausing every tween of an id
// (done every frame while the pointer is over a pulsing level node).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/world.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tweens.h"

namespace {

using namespace platform;

void BM_TweenFrame(benchmark::State& state) {
  World world;
  int count = int(state.range(0));
  for (int i = 0; i < count; ++i) {
    Node& n = world.CreateNode("n" + std::to_string(i));
    auto& pulse = n.AddComponent<TweenAnimation>();
    pulse.id = "in out";
    pulse.kind = TweenKind::Scale;
    pulse.to = {1.2f, 1.2f, 1};
    pulse.loops = -1;
    pulse.loopType = LoopType::Yoyo;
    pulse.ease = Ease::InOutSine;
    pulse.Play();
  }
  Tweens& tweens = world.Get<Tweens>();
  world.Step();  // the stage advances by the last frame's delta
  for (auto _ : state) tweens.RunStage(FrameStage::Tweens);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

void BM_PauseAllById(benchmark::State& state) {
  World world;
  for (int i = 0; i < 1000; ++i) {
    Node& n = world.CreateNode("n" + std::to_string(i));
    auto& a = n.AddComponent<TweenAnimation>();
    a.id = i % 10 == 0 ? "in out" : "rotate";
  }
  for (auto _ : state) {
    tweens::PauseAll(world, "in out");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PauseAllById);

}  // namespace

// What a child meets at a scene change: the whole road of the level maps played by the robot child
// (logo, preloader, home, a map by its tile, then level after level: the pulsing level tapped, its
// word traced, the celebration, Next back through the map to the next level), each frame drawn at
// 1280 x 800 as a window draws it (only what changed), until at least 100 scenes have been entered.
//
// Counters, in milliseconds of this machine: the busiest update of all frames (everything but the
// drawing: input, components, routines, tweens and the scene loads), the 99th percentile of the
// updates, the median time of loading a scene (building its tree from the file), the busiest update
// of a frame in which a scene changed or started, the busiest update
// while a letter is traced (a new letter comes in such a frame), and the busiest draw of a frame
// after each scene's first. One iteration: it plays about fifty words. /0: sound clips decoded on the
// main thread when first played; /1: decoded ahead on the sound's helper thread, as the game does.
// JEJAK_BENCH_TOP=1 also prints the 15 busiest updates, each with its scene and where its time went
// (start calls and input, components and routines, tweens, end of frame and scene load) and the
// steady clock's time of its start (to find it in a profile taken with perf -k CLOCK_MONOTONIC).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_command.h"
#include "bench/game_data_folder.h"
#include "platform/assets/scene_loader.h"
#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/storage/data_folder.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct FrameTime {
  double update = 0, draw = 0;
  double startNs = 0;
  double updateCpu = 0;       // of it on the main thread's processor time (the rest it waited for one)
  bool sceneChanged = false;  // entered a new scene in this frame or the one before (its start calls)
  bool sceneFirstDraw = false;
  bool tracing = false;
  std::string scene;
  std::vector<double> split;
};

// Made before the drawing service, so it runs first at every stage: from the start of the frame's
// input to the start of its drawing is the update, from there to the end of the frame the draw.
// The road's robot unplugs the renderer (it looks at nothing); a player's window draws every
// frame that changed, so this plugs it back in.
class FrameTimer : public Service {
 public:
  explicit FrameTimer(World& world) : world_(world) {}
  Renderer* renderer = nullptr;
  std::vector<FrameTime> frames;
  int scenes = 0;

  void RunStage(FrameStage stage) override {
    auto now = Clock::now();
    if (stage == FrameStage::Input) {
      cpuStart_ = ThreadCpuMs();
      auto& graphics = world_.Get<Graphics>();
      if (!graphics.GetRenderer()) graphics.SetRenderer(renderer);
      start_ = now;
      startScene_ = world_.ActiveSceneName();
    } else if (stage == FrameStage::Pointer) {
      pointer_ = now;
    } else if (stage == FrameStage::Tweens) {
      tweens_ = now;
    } else if (stage == FrameStage::Triggers) {
      triggers_ = now;
    } else if (stage == FrameStage::Draw) {
      drawStart_ = now;
      cpuUpdate_ = ThreadCpuMs() - cpuStart_;
    } else if (stage == FrameStage::EndOfFrame) {
      FrameTime f;
      f.startNs = std::chrono::duration<double, std::nano>(start_.time_since_epoch()).count();
      f.update = Ms(drawStart_ - start_);
      f.updateCpu = cpuUpdate_;
      f.draw = Ms(now - drawStart_);
      const std::string& scene = world_.ActiveSceneName();
      bool entered = scene != startScene_;
      f.sceneChanged = entered || startedLast_;
      f.sceneFirstDraw = entered;  // the scene loads before the drawing: this frame shows it first
      f.tracing = scene.rfind("tracing", 0) == 0;  // "tracing", "tracing store"
      f.scene = scene;
      f.split = {Ms(pointer_ - start_), Ms(tweens_ - pointer_), Ms(triggers_ - tweens_),
                 Ms(drawStart_ - triggers_)};
      startedLast_ = entered;
      scenes += entered;
      frames.push_back(f);
    }
  }

 private:
  World& world_;
  double cpuStart_ = 0, cpuUpdate_ = 0;
  Clock::time_point start_, drawStart_, pointer_, tweens_, triggers_;
  std::string startScene_;
  bool startedLast_ = false;
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

void BM_SceneChangesBusiestUpdate(benchmark::State& state) {
  std::string folder, error;
  if (!jejak::bench::UseGameWithFreshData("scenes", folder))
    return state.SkipWithError("no temporary folder");
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // as a headless run: sound is mixed, nothing is heard
  AudioClip::DecodeAhead(state.range(0) != 0);
  auto renderer = OffscreenRenderer::Create(1280, 800, error);
  if (!renderer) return state.SkipWithError(error.c_str());
  std::vector<FrameTime> frames;
  int scenes = 0;
  for (auto _ : state) {
    frames.clear();
    scenes = 0;
    // The maps in the home screen's order, each a road from the logo in a fresh world.
    for (size_t m = 0; scenes < 100; ++m) {
      const std::string& map = jejak::MapSceneNames()[m % 4];  // the four letter maps
      World world;
      auto& timer = world.Get<FrameTimer>();
      timer.renderer = renderer.get();
      std::vector<std::string> buildList;
      if (!LoadBuildList(buildList, error)) return state.SkipWithError(error.c_str());
      world.SetBuildList(buildList);
      world.SetSceneBuilder(MakeSceneBuilder());
      auto& graphics = world.Get<Graphics>();
      graphics.SetRedrawChangesOnly(true);
      if (!world.LoadSceneNow("logo", &error)) return state.SkipWithError(error.c_str());
      std::ostringstream out;
      if (jejak::RunAutoplay(world, {map, 38}, out) != 0 && timer.scenes < 4)
        return state.SkipWithError(("the road did not reach the map: " + out.str()).c_str());
      frames.insert(frames.end(), timer.frames.begin(), timer.frames.end());
      scenes += timer.scenes;
      graphics.SetRenderer(nullptr);
    }
  }
  std::vector<double> updates, loads;
  for (const FrameTime& f : frames)
    if (f.sceneFirstDraw) loads.push_back(f.split[3]);  // the frame that loaded a scene
  double busiest = 0, atChange = 0, tracing = 0, drawAfterFirst = 0;
  for (const FrameTime& f : frames) {
    updates.push_back(f.update);
    busiest = std::max(busiest, f.update);
    if (f.sceneChanged) atChange = std::max(atChange, f.update);
    if (f.tracing && !f.sceneChanged) tracing = std::max(tracing, f.update);
    if (!f.sceneFirstDraw) drawAfterFirst = std::max(drawAfterFirst, f.draw);
  }
  if (getenv("JEJAK_BENCH_TOP")) {
    std::vector<size_t> order(frames.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return frames[a].update > frames[b].update; });
    for (size_t i = 0; i < 15 && i < order.size(); ++i)
      fprintf(stderr,
              "frame %zu scene %s update %.2f (cpu %.2f) draw %.2f scene changed %d [start %.2f frame %.2f "
              "tweens %.2f "
              "end %.2f] at %.0f ns\n",
              order[i], frames[order[i]].scene.c_str(), frames[order[i]].update, frames[order[i]].updateCpu,
              frames[order[i]].draw, int(frames[order[i]].sceneChanged), frames[order[i]].split[0],
              frames[order[i]].split[1], frames[order[i]].split[2], frames[order[i]].split[3],
              frames[order[i]].startNs);
  }
  if (getenv("JEJAK_BENCH_TOP")) {
    std::vector<size_t> order;
    for (size_t i = 0; i < frames.size(); ++i)
      if (!frames[i].sceneFirstDraw) order.push_back(i);
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return frames[a].draw > frames[b].draw; });
    for (size_t i = 0; i < 10 && i < order.size(); ++i)
      fprintf(stderr, "draw: frame %zu scene %s draw %.2f (after the scene's first)\n", order[i],
              frames[order[i]].scene.c_str(), frames[order[i]].draw);
  }
  state.counters["scenes"] = scenes;
  state.counters["frames"] = double(frames.size());
  state.counters["update p99 ms"] = Percentile(updates, 0.99);
  state.counters["scene load median ms"] = Percentile(loads, 0.5);
  state.counters["update max ms"] = busiest;
  state.counters["update at scene change ms"] = atChange;
  state.counters["update tracing ms"] = tracing;
  state.counters["draw after first ms"] = drawAfterFirst;
  state.counters["update over 4 ms"] =
      double(std::count_if(updates.begin(), updates.end(), [](double u) { return u > 4; }));
  state.SetLabel(state.range(0) ? "clips decoded ahead" : "clips decoded when played");
  AudioClip::DecodeAhead(false);
  log::SetEcho(true);
  storage::SetDataFolder({});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SceneChangesBusiestUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

// Sound: decoding a clip, the one-shot pattern the game uses for almost every sound
// (a node with a source, played, destroyed; one per frame here), and the per-frame cost of a dozen sounds.
// Runs on whatever device opens (the dummy driver when there is none).
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "content/content_paths.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "tests/support/wav_file.h"

namespace {

struct BenchFolder {
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jejak_bench_audio_XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

/// A 16-bit mono WAV of silence, like a recorded letter before conversion to the device format.
std::string WriteWav(const BenchFolder& folder, double seconds) {
  std::string b = testsupport::WavBytes(seconds);
  auto path = (folder.path / "clip.wav").string();
  std::ofstream(path, std::ios::binary) << b;
  return path;
}

void BM_AudioClipLoadOneSecondWav(benchmark::State& state) {
  BenchFolder folder;
  auto path = WriteWav(folder, 1.0);
  platform::World world;
  world.Get<platform::Audio>();  // the device stays open between loads
  size_t bytes = 0;
  for (auto _ : state) {
    std::string error;
    auto clip = platform::AudioClip::LoadAsset(path, error);
    if (!clip) return state.SkipWithError(error.c_str());
    bytes = clip->DecodedBytes();
  }
  state.counters["decodedBytes"] = double(bytes);
}
BENCHMARK(BM_AudioClipLoadOneSecondWav);

void BM_AudioOneShotNode(benchmark::State& state) {
  BenchFolder folder;
  std::string error;
  platform::World world;
  auto clip = platform::AudioClip::LoadAsset(WriteWav(folder, 0.5), error);
  if (!clip) return state.SkipWithError(error.c_str());
  for (auto _ : state) {
    auto& node = world.CreateNode("TempAudio");
    auto& source = node.AddComponent<platform::AudioSource>();
    source.clip = clip;
    source.Play();
    world.Destroy(node);
    world.Step();  // frees the node, as the frame after a clip ends does
  }
}
BENCHMARK(BM_AudioOneShotNode);

void BM_AudioFrameWithTwelveSounds(benchmark::State& state) {
  BenchFolder folder;
  std::string error;
  platform::World world;
  auto clip = platform::AudioClip::LoadAsset(WriteWav(folder, 1.0), error);
  if (!clip) return state.SkipWithError(error.c_str());
  for (int i = 0; i < 12; ++i) {
    auto& source = world.CreateNode("TempAudio").AddComponent<platform::AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.Play();
  }
  auto& audio = world.Get<platform::Audio>();
  for (auto _ : state) {
    audio.RunStage(platform::FrameStage::Input);
    benchmark::DoNotOptimize(audio.IsBusy());
  }
}
BENCHMARK(BM_AudioFrameWithTwelveSounds);

}  // namespace

// The main thread beside a clip the helper decodes: 13 s of the game's map music (Ogg Vorbis)
// decoded on the sound's helper thread while the main thread halts a channel again and again, as a
// scene change does with the sounds of the scene it leaves. Counters, medians over the iterations:
// the slowest of those mixer calls and the decode's own time (ms). Neither must wait for the other: the
// decode holds no lock of the mixer.
void BM_MixerCallsBesideADecode(benchmark::State& state) {
  auto path = (jejak::content::GeneratedRoot() / "audio" / "music" / "calm.ogg").string();
  std::string error;
  platform::World world;
  world.Get<platform::Audio>();
  platform::AudioClip::DecodeAhead(true);
  std::vector<double> worsts, decodes;
  for (auto _ : state) {
    double worst = 0;
    auto clip = platform::AudioClip::LoadAsset(path, error);
    if (!clip) return state.SkipWithError(error.c_str());
    auto start = std::chrono::steady_clock::now();
    clip->Prefetch();
    while (clip->Poll() == platform::AudioClip::Readiness::Decoding) {
      auto call = std::chrono::steady_clock::now();
      Mix_HaltChannel(3);
      worst = std::max(
          worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - call).count());
    }
    decodes.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    worsts.push_back(worst);
    world.Step();  // the decoded clip is handed back
  }
  platform::AudioClip::DecodeAhead(false);
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["slowest mixer call ms"] = median(worsts);
  state.counters["decode ms"] = median(decodes);
}
BENCHMARK(BM_MixerCallsBesideADecode)->Unit(benchmark::kMillisecond)->Iterations(9);

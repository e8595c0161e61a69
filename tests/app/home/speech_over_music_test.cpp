// What a child hears: the home screen's music and a spoken word, played at the default settings
// through SDL's disk audio driver (the mixer's real output, written to a file) and measured. The
// word stands well over the music, and the music gives way by about 10 dB while the word sounds,
// coming back within half a second after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "audio/play_audio.h"
#include "home_scene_fixture.h"
#include "platform/assets/asset_cache.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/loudness.h"
#include "shell/home/home_scene_controller.h"
#include "shell/settings/prompt_keys.h"
#include "shell/settings/sound_keys.h"

namespace jejak::homescene {
namespace {

constexpr int kRate = 44100, kChannels = 2;  // the mixer's output

// One run, one output file. The music from its start with a word at effects volume 0 (it still
// sounds, so the music gives way to it, and what is heard is the music alone); the music again from
// its start with no word, to compare the same bars with; then the music off and the word at the
// default effects volume.
constexpr double kSilentWordAt = 1.0, kMusicAgainAt = 3.0, kMusicOffAt = 6.0, kWordAt = 6.5,
                 kRunSeconds = 8.5;

class SpeechOverMusicTest : public HomeSceneTest {
 protected:
  std::vector<int16_t> samples;  // interleaved stereo
  double Seconds() const { return double(samples.size()) / kChannels / kRate; }
  /// Loudness of the output from `from` to `to` seconds.
  double Lufs(double from, double to) const {
    size_t a = size_t(std::max(0.0, from) * kRate), b = size_t(std::min(to, Seconds()) * kRate);
    if (b <= a) return platform::loudness::kSilence;
    return platform::loudness::Integrated(samples.data() + a * kChannels, b - a, kChannels, kRate);
  }
  /// The first second from `from` on where the output is louder than `level` of full scale.
  double FirstLoud(double from, int level) const {
    for (size_t i = size_t(from * kRate) * kChannels; i < samples.size(); ++i)
      if (std::abs(samples[i]) > level) return double(i / kChannels) / kRate;
    return Seconds();
  }
};

TEST_F(SpeechOverMusicTest, AWordStandsOverTheMusicWhichGivesWayWhileItSounds) {
  std::filesystem::path file = data.path / "output.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  const auto opened = std::chrono::steady_clock::now();  // the disk driver writes from here on
  Open("home");                                          // a first start: the default volumes
  Settings().SetInt(keys::kAlreadyShowMessage, 1);
  world->FindComponent<HomeSceneController>()->clipIntro.clear();  // only the word below speaks
  std::string error;
  auto word = platform::AssetCache::Global().Load<platform::AudioClip>("audio/words/kucing.ogg", error);
  ASSERT_TRUE(word) << error;
  const double wordSeconds = word->Length();
  ASSERT_GT(wordSeconds, 0.5);
  auto& settings = Settings();
  world->Step();  // the sound controller's first start writes the default volumes
  const float sfx = settings.GetFloat(keys::kSfxVolume);
  ASSERT_GT(sfx, 0.5f);
  auto start = std::chrono::steady_clock::now();
  auto* musicSource = world->FindByName("Music")->GetComponent<platform::AudioSource>();
  double lateness = 0;  // how far the game fell behind the output's real time, at worst
  for (int frame = 0; frame < int(kRunSeconds * 60); ++frame) {
    if (frame == int(kSilentWordAt * 60)) {
      settings.SetFloat(keys::kSfxVolume, 0);
      PlayAudio::instance->PlayAudioClip(word);
    }
    if (frame == int(kMusicAgainAt * 60)) musicSource->Play();
    if (frame == int(kMusicOffAt * 60)) musicSource->SetVolume(0);
    if (frame == int(kWordAt * 60)) {
      settings.SetFloat(keys::kSfxVolume, sfx);
      PlayAudio::instance->PlayAudioClip(word);
    }
    world->Step();
    auto due = start + std::chrono::microseconds(int64_t(frame + 1) * 1000000 / 60);
    lateness =
        std::max(lateness, std::chrono::duration<double>(std::chrono::steady_clock::now() - due).count());
    std::this_thread::sleep_until(due);
  }
  const double played = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
  world.reset();
  platform::AssetCache::Global().Clear();  // the last holders of the device: the file is complete
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  in.seekg(0, std::ios::end);
  samples.resize(size_t(in.tellg()) / 2);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 2));
  ASSERT_GT(Seconds(), kWordAt + wordSeconds) << "the disk driver wrote too little";

  // The measure lines the game's seconds up with the output's: a machine too busy to step the game
  // in real time (frames a tenth of a second late) cannot be measured this way.
  if (lateness > 0.1)
    GTEST_SKIP() << "the game fell " << lateness << " s behind real time: too busy to measure";
  if (played - Seconds() > 0.1)
    GTEST_SKIP() << "the sound output fell " << played - Seconds()
                 << " s behind real time: too busy to measure";
  // The output runs a little behind the game: find the spoken word by its first loud sample.
  double delay = FirstLoud(kWordAt - 0.2, 1000) - kWordAt;
  auto At = [&](double gameSeconds) { return gameSeconds + delay; };
  double speech = Lufs(At(kWordAt), At(kWordAt + wordSeconds));
  double music = Lufs(At(kMusicAgainAt), At(kMusicOffAt));
  // The same bars of the music, under the silent word and in the undisturbed second pass.
  auto Ducked = [&](double from, double to) {
    return Lufs(At(kMusicAgainAt + from), At(kMusicAgainAt + to)) - Lufs(At(from), At(to));
  };
  const double wordEnd = kSilentWordAt + wordSeconds;
  double under = Ducked(kSilentWordAt + 0.15, wordEnd - 0.05);
  double afterHalfASecond = Ducked(wordEnd + 0.5, kMusicAgainAt - 0.05);
  std::printf(
      "speech %.1f LUFS, music %.1f LUFS, lowered by %.1f dB under a word and %.1f dB half a second after "
      "it (output %.2f s late)\n",
      speech, music, under, afterHalfASecond, delay);
  RecordProperty("speech_lufs", std::to_string(speech));
  RecordProperty("music_lufs", std::to_string(music));
  RecordProperty("ducked_db", std::to_string(under));

  EXPECT_NEAR(speech, -16, 1.5) << "speech at the default effects volume";
  EXPECT_LT(music, speech - 8) << "the music well below the speech";
  EXPECT_NEAR(under, 10, 1.5) << "the music gives way by about 10 dB under a word";
  EXPECT_LT(afterHalfASecond, 1.0) << "and is back half a second after it";
}

}  // namespace
}  // namespace jejak::homescene

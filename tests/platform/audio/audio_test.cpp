// Sound on the dummy driver: the real mixer runs in real time without output. Sounds
// end by the game clock, and a test steps frames far faster than real time, so every
// clip here is long enough that the mixer cannot play it out first.
#include "platform/audio/audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/alsa_library.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer_device.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "support/wav_file.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

fs::path TempFolder() {
  static fs::path folder = [] {
    fs::path p = fs::temp_directory_path() / ("jejak-audio-" + std::to_string(getpid()));
    fs::create_directories(p);
    return p;
  }();
  return folder;
}

// Removes the generated sounds once the run is over.
class TempFolderCleanup : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(TempFolder(), ec);
  }
};
[[maybe_unused]] auto* const cleanup = ::testing::AddGlobalTestEnvironment(new TempFolderCleanup);

/// A PCM WAV of a quiet 440 Hz tone.
fs::path WriteWav(const std::string& name, double seconds, int rate, int channels, int bits) {
  std::string b = testsupport::WavBytes(seconds, rate, channels, bits, 440);
  fs::path path = TempFolder() / name;
  std::ofstream(path, std::ios::binary) << b;
  return path;
}

std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
  std::string error;
  auto clip = AudioClip::LoadAsset(WriteWav(name, seconds, 44100, 1, 16).string(), error);
  EXPECT_TRUE(clip) << error;
  return clip;
}

/// Decoding ahead on (or off) for one test.
struct DecodingAhead {
  explicit DecodingAhead(bool on) { AudioClip::DecodeAhead(on); }
  ~DecodingAhead() { AudioClip::DecodeAhead(false); }
};

/// Until the helper has decoded the clip (never longer than 5 s).
void WaitWhileDecoding(AudioClip& clip) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (clip.Poll() == AudioClip::Readiness::Decoding && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

/// Mixer volumes (0..128) of the channels sounding now.
std::vector<int> SoundingVolumes() {
  std::vector<int> out;
  int channels = Mix_AllocateChannels(-1);
  for (int i = 0; i < channels; ++i)
    if (Mix_Playing(i) && !Mix_Paused(i)) out.push_back(Mix_Volume(i, -1));
  return out;
}

class AudioTest : public ::testing::Test {
 protected:
  // A tenth of a second per frame keeps the frame counts small.
  World world{std::make_unique<FixedStepClock>(0.1f)};
  Audio& audio = world.Get<Audio>();

  AudioSource& Source(const std::string& name, std::shared_ptr<AudioClip> clip, bool loop = false) {
    auto& s = world.CreateNode(name).AddComponent<AudioSource>();
    s.clip = std::move(clip);
    s.loop = loop;
    return s;
  }
};

// The length is known from the file before any decoding, and agrees with the decoded sound.
TEST(AudioClipTest, LengthComesFromTheHeaderAndMatchesTheDecodedBytes) {
  struct Case {
    const char* name;
    double seconds;
    int rate, channels, bits;
  } cases[] = {
      {"mono16.wav", 0.5, 44100, 1, 16},
      {"stereo8.wav", 1.25, 22050, 2, 8},    // converted to the device's 16-bit stereo
      {"stereo48k.wav", 0.3, 48000, 2, 16},  // resampled
  };
  for (auto& c : cases) {
    std::string error;
    auto clip = AudioClip::LoadAsset(WriteWav(c.name, c.seconds, c.rate, c.channels, c.bits).string(), error);
    ASSERT_TRUE(clip) << c.name << ": " << error;
    EXPECT_NEAR(clip->Length(), c.seconds, 0.002) << c.name;
    EXPECT_FALSE(clip->IsDecoded()) << c.name;
    ASSERT_TRUE(clip->Decode()) << c.name;
    EXPECT_NEAR(double(clip->DecodedBytes()) / (44100 * 2 * 2), c.seconds, 0.002) << c.name;
  }
}

TEST(AudioClipTest, OggLength) {
  fs::path ogg = TempFolder() / "tone.ogg";
  std::string command =
      "sox -q -n -r 44100 -c 1 \"" + ogg.string() + "\" synth 0.75 sine 440 vol 0.5 2>/dev/null";
  if (std::system(command.c_str()) != 0 || !fs::exists(ogg)) GTEST_SKIP() << "sox cannot write OGG here";
  std::string error;
  auto clip = AudioClip::LoadAsset(ogg.string(), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_NEAR(clip->Length(), 0.75, 0.001);
  EXPECT_FALSE(clip->IsDecoded());
  ASSERT_TRUE(clip->Decode());
  EXPECT_NEAR(double(clip->DecodedBytes()) / (44100 * 2 * 2), 0.75, 0.002);  // the device's 16-bit stereo
}

TEST(AudioClipTest, RefusesMissingAndBrokenFiles) {
  fs::path text = TempFolder() / "not-a-sound.wav";
  std::ofstream(text) << "hello";
  for (fs::path path : {TempFolder() / "absent.wav", text}) {
    std::string error;
    EXPECT_FALSE(AudioClip::LoadAsset(path.string(), error));
    EXPECT_NE(error.find(path.filename().string()), std::string::npos) << error;
  }
}

TEST(AudioDeviceTest, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
  // A driver that does not exist stands for a machine without a sound device.
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    World world;
    Audio& audio = world.Get<Audio>();
    EXPECT_TRUE(audio.IsAvailable());
    EXPECT_EQ(audio.DriverName(), "dummy");
    EXPECT_GE(audio.MixingChannels(), 12);
  }
  if (old)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

// The game opens the device on a helper thread; whatever the driver does, the world sees a
// usable device the moment it needs one, and the log line comes from the main thread.
TEST(AudioDeviceTest, OpensInTheBackgroundAndIsReadyWhenFirstUsed) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  // dummy: a device that opens; a driver that does not exist: the fallback from the main thread.
  for (const char* driver : {"dummy", "no-such-driver"}) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    Audio::OpenDeviceInBackground(true);
    {
      World world{std::make_unique<FixedStepClock>(0.1f)};
      Audio& audio = world.Get<Audio>();
      auto clip = Clip("background.wav", 2.0);
      auto& source = world.CreateNode("s").AddComponent<AudioSource>();
      source.clip = clip;
      source.Play();
      world.Step();
      EXPECT_TRUE(audio.Device().Opened()) << driver;
      EXPECT_EQ(audio.DriverName(), "dummy") << driver;
      EXPECT_TRUE(source.IsPlaying()) << driver;
    }
    Audio::OpenDeviceInBackground(false);
  }
  if (old)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

// Loading a scene with many clips decodes none of them; playing one decodes it once.
TEST_F(AudioTest, ClipsDecodeWhenFirstPlayed) {
  auto clip = Clip("lazy.wav", 1.0);
  EXPECT_FALSE(clip->IsDecoded());
  EXPECT_EQ(clip->DecodedBytes(), 0u);
  auto& source = Source("s", clip);
  source.Play();
  EXPECT_TRUE(clip->IsDecoded());
  EXPECT_GT(clip->DecodedBytes(), 0u);
  EXPECT_TRUE(source.IsPlaying());
}

// A file that starts like a sound but is not one loads, then plays nothing, with one line
// naming it, and the scene goes on.
// Decoded when played, or ahead on the helper thread (the line then comes from the main thread).
TEST_F(AudioTest, AClipThatCannotBeDecodedPlaysSilently) {
  fs::path bad = TempFolder() / "broken.ogg";
  std::ofstream(bad, std::ios::binary) << "OggS and then nothing a decoder can use";
  for (bool ahead : {false, true}) {
    DecodingAhead decoding(ahead);
    std::string error;
    auto clip = AudioClip::LoadAsset(bad.string(), error);
    ASSERT_TRUE(clip) << error;
    log::Clear();
    log::SetEcho(false);
    auto& source = Source("s", clip);
    source.Play();
    WaitWhileDecoding(*clip);
    world.Step();
    source.Play();
    log::SetEcho(true);
    EXPECT_FALSE(source.IsPlaying()) << ahead;
    EXPECT_EQ(clip->Length(), 0.0f) << ahead;
    int lines = 0;
    for (auto& line : log::Lines()) lines += line.find("broken.ogg") != std::string::npos;
    EXPECT_EQ(lines, 1) << ahead;
    world.Step();
    world.Destroy(source.GetNode());
    world.Step();
  }
}

// Decoding ahead: a clip a scene names is decoded on the helper thread as the scene is built, so
// the scene finds it ready when it plays it, and one loaded on demand is left alone until it plays;
// one played while it still decodes counts as playing at once, never makes the frame wait, sounds
// from the first frame after it is ready and ends by the game clock from the moment it was asked for.
TEST_F(AudioTest, AClipDecodedAheadNeverMakesAFrameWait) {
  DecodingAhead decoding(true);
  auto onDemand = Clip("ahead-on-demand.wav", 1.0);
  auto ready = Clip("ahead-ready.wav", 1.0);
  ready->Prefetch();  // as a scene that names it is built
  // What the helper decoded counts at once in the memory the asset cache weighs it by.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ready->DecodedBytes() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_NEAR(double(ready->DecodedBytes()), 44100 * 2 * 2, 8);
  EXPECT_GE(ready->MemoryBytes(), ready->DecodedBytes());
  EXPECT_EQ(onDemand->DecodedBytes(), 0u) << "the helper decodes in order: it was never asked for this one";
  WaitWhileDecoding(*ready);
  EXPECT_TRUE(ready->IsDecoded());
  Source("ready", ready).Play();
  EXPECT_EQ(SoundingVolumes().size(), 1u) << "a clip decoded ahead sounds in the call";
  world.Destroy(*world.FindByName("ready"));
  world.Step();

  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  AudioClip::SetDecodeHookForTests([released] { released.wait_for(std::chrono::seconds(5)); });
  auto slow = Clip("ahead-slow.wav", 2.0);
  auto& source = Source("slow", slow);
  source.Play();
  world.StepFrames(3);
  EXPECT_EQ(slow->Poll(), AudioClip::Readiness::Decoding);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(SoundingVolumes().empty());
  EXPECT_EQ(world.NextWake(), 0) << "a sound waiting for its clip is looked at every frame";
  release.set_value();
  WaitWhileDecoding(*slow);
  world.Step();
  EXPECT_EQ(SoundingVolumes().size(), 1u);
  world.StepFrames(15);  // 1.9 s since the Play
  EXPECT_TRUE(source.IsPlaying());
  world.Step();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(SoundingVolumes().empty());
  AudioClip::SetDecodeHookForTests({});
}

// A clip let go while it waits for the helper, or while the helper decodes it, goes without waiting
// for the helper (a scene left at once never waits for its sounds): it ends on the main thread in a
// frame after its decode.
TEST(AudioClipTest, AClipLetGoBeforeItsDecodeEndsNeverWaits) {
  World world;
  world.Get<Audio>();
  DecodingAhead decoding(true);
  std::promise<void> entered, release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> first{true}, timedOut{false};
  AudioClip::SetDecodeHookForTests([&, released] {
    if (first.exchange(false)) entered.set_value();
    if (released.wait_for(std::chrono::seconds(5)) != std::future_status::ready) timedOut = true;
  });
  auto decoding1 = Clip("let-go-1.wav", 1.0);
  decoding1->Prefetch();
  auto queued = Clip("let-go-2.wav", 1.0);
  queued->Prefetch();
  ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
  std::weak_ptr<AudioClip> gone1 = decoding1, gone2 = queued;
  queued.reset();
  decoding1.reset();
  release.set_value();
  EXPECT_FALSE(timedOut) << "letting a clip go waited for the helper";
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!(gone1.expired() && gone2.expired()) && std::chrono::steady_clock::now() < until) {
    world.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(gone1.expired() && gone2.expired());
  AudioClip::SetDecodeHookForTests({});
}

TEST_F(AudioTest, TwoClipsOnTwoSourcesPlayTogether) {
  auto& a = Source("a", Clip("a.wav", 3));
  auto& b = Source("b", Clip("b.wav", 2));
  a.Play();
  b.Play();
  world.Step();
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_TRUE(b.IsPlaying());
  EXPECT_EQ(SoundingVolumes().size(), 2u);
  EXPECT_TRUE(audio.IsBusy());
}

TEST_F(AudioTest, ClipEndsByTheGameClock) {
  auto& s = Source("s", Clip("long.wav", 2));
  s.Play();
  world.StepFrames(5);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 0.5, 1e-4);
  world.StepFrames(15);  // 2.0 s of game time
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(s.Time(), 0);
  EXPECT_TRUE(SoundingVolumes().empty());
  EXPECT_FALSE(audio.IsBusy());
}

TEST_F(AudioTest, LoopingSourceKeepsPlayingPastItsLength) {
  auto& s = Source("music", Clip("loop.wav", 0.5), true);
  s.Play();
  world.StepFrames(32);  // 3.2 s: six times round and part of a seventh
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 0.2, 1e-3);
  EXPECT_TRUE(audio.IsBusy());
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(SoundingVolumes().empty());
  world.Step();
  EXPECT_FALSE(audio.IsBusy());
}

// A window at rest sleeps while sounds play: it wakes when a sound ends (the mixer plays it out
// meanwhile), never for a looping one, and the time slept moves the sounds on.
TEST_F(AudioTest, ASoundNeedsAFrameWhenItEndsAndALoopNever) {
  auto& music = Source("music", Clip("loop.wav", 0.5), true);
  auto& s = Source("s", Clip("long.wav", 2));
  world.Step();
  music.Play();
  world.Step();
  EXPECT_EQ(world.NextWake(), kNoWake);
  s.Play();
  EXPECT_NEAR(world.NextWake(), 2, 1e-4);
  world.Step();
  EXPECT_NEAR(world.NextWake(), 1.9, 1e-4);
  world.PassIdleTime(1.0);
  EXPECT_NEAR(s.Time(), 1.1, 1e-4);
  EXPECT_NEAR(music.Time(), 0.2, 1e-3);  // round to the start again
  world.PassIdleTime(world.NextWake());
  world.Step();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(world.NextWake(), kNoWake);
}

TEST_F(AudioTest, PlayOneShotSoundsOverTheClipAtItsOwnScale) {
  auto& s = Source("s", Clip("main.wav", 3), true);
  auto shot = Clip("shot.wav", 1);
  s.volume = 0.5f;
  s.Play();
  s.PlayOneShot(shot, 0.5f);
  s.PlayOneShot(shot, 0.5f);  // the same clip twice overlaps itself
  world.Step();
  auto volumes = SoundingVolumes();
  ASSERT_EQ(volumes.size(), 3u);
  EXPECT_EQ(std::count(volumes.begin(), volumes.end(), 32), 2);  // 0.5 x 0.5 of 128
  s.Play();  // restarting the clip leaves the one-shots alone
  EXPECT_EQ(SoundingVolumes().size(), 3u);
  world.StepFrames(10);  // the one-shots have ended
  EXPECT_EQ(SoundingVolumes(), std::vector<int>{64});
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioTest, OneShotOnASilentSourceMakesItPlay) {
  auto& s = Source("s", nullptr);
  s.PlayOneShot(Clip("shot.wav", 1));
  EXPECT_TRUE(s.IsPlaying());
  world.StepFrames(10);
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioTest, VolumeAndMuteReachAPlayingSound) {
  auto& s = Source("s", Clip("v.wav", 3));
  s.Play();
  EXPECT_EQ(SoundingVolumes(), std::vector<int>{128});
  s.volume = 0.25f;  // as a scene script or slider sets it
  world.Step();
  EXPECT_EQ(SoundingVolumes(), std::vector<int>{32});
  s.mute = true;
  world.Step();
  EXPECT_EQ(SoundingVolumes(), std::vector<int>{0});
  s.mute = false;
  s.SetVolume(2);  // clamped
  EXPECT_EQ(SoundingVolumes(), std::vector<int>{128});
  s.volume = 0.5f;
  s.PlayOneShot(s.clip);  // in the same frame: the playing clip follows too
  EXPECT_EQ(SoundingVolumes(), (std::vector<int>{64, 64}));
}

TEST_F(AudioTest, PauseFreezesTheClipAndItsTime) {
  auto& s = Source("s", Clip("p.wav", 3));
  s.Play();
  world.StepFrames(3);
  s.Pause();
  world.StepFrames(50);  // far past the clip's length
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_FALSE(audio.IsBusy());
  EXPECT_NEAR(s.Time(), 0.3, 1e-4);
  s.UnPause();
  world.Step();
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 0.4, 1e-4);
}

// Put away (a minimised window), every sound falls silent where it is; back, exactly those that
// were sounding go on, and one the game had paused itself stays paused.
TEST_F(AudioTest, ASuspendedWorldIsSilentAndResumesAsItWas) {
  auto& music = Source("music", Clip("m.wav", 3), true);
  auto& word = Source("word", Clip("w.wav", 3));
  auto& paused = Source("paused", Clip("q.wav", 3));
  music.Play();
  word.Play();
  paused.Play();
  world.Step();
  paused.Pause();
  ASSERT_EQ(SoundingVolumes().size(), 2u);
  world.Suspend();
  EXPECT_TRUE(SoundingVolumes().empty());
  world.Resume(30);
  EXPECT_EQ(SoundingVolumes().size(), 2u);
  world.Step();
  EXPECT_TRUE(word.IsPlaying());
  EXPECT_FALSE(paused.IsPlaying());
  EXPECT_NEAR(word.Time(), 0.2, 1e-4);  // the time away counts for nothing
}

// Behind another program the music plays 12 dB lower and the world may still sleep once it is
// there; in front again it comes back up to its own volume.
TEST_F(AudioTest, TheMusicPlaysLowerWhileTheWindowHasNoFocus) {
  auto& music = Source("music", Clip("bg.wav", 30), true);
  music.volume = 1;
  music.duckUnderSpeech = true;
  music.Play();
  world.StepFrames(2);
  ASSERT_EQ(SoundingVolumes(), (std::vector<int>{128}));
  world.SetFocused(false);
  world.StepFrames(10);  // a second
  ASSERT_EQ(SoundingVolumes().size(), 1u);
  EXPECT_NEAR(SoundingVolumes()[0], 128 * std::pow(10.0, Audio::kBackgroundDecibels / 20), 2);
  EXPECT_GT(world.NextWake(), 1) << "a lowered music needs no frames once it is down";
  world.SetFocused(true);
  world.StepFrames(6);
  EXPECT_EQ(SoundingVolumes(), (std::vector<int>{128}));
}

TEST_F(AudioTest, SourcesStopWhenTheirNodeGoes) {
  struct Case {
    const char* name;
    void (*end)(World&, Node&);
  } cases[] = {
      {"switched off", [](World&, Node& n) { n.SetActive(false); }},
      {"parent switched off", [](World&, Node& n) { n.Parent()->SetActive(false); }},
      {"destroyed now", [](World& w, Node& n) { w.DestroyNow(n); }},
      {"destroyed at end of frame", [](World& w, Node& n) { w.Destroy(n); }},
      {"destroyed after a delay", [](World& w, Node& n) { w.Destroy(n, 0.5f); }},
  };
  auto clip = Clip("node.wav", 3);
  for (auto& c : cases) {
    Node& parent = world.CreateNode("parent");
    Node& node = parent.CreateChild("TempAudio");
    auto& s = node.AddComponent<AudioSource>();
    s.clip = clip;
    s.Play();
    c.end(world, node);
    world.StepFrames(6);
    EXPECT_TRUE(SoundingVolumes().empty()) << c.name;
    EXPECT_FALSE(audio.IsBusy()) << c.name;
    world.DestroyNow(parent);
  }
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenTheNodeComesBack) {
  auto clip = Clip("awake.wav", 3);
  auto tree = world.NewDetachedNode("music");
  auto& s = tree->AddComponent<AudioSource>();
  s.clip = clip;
  s.loop = true;  // playOnAwake is on by default
  Node& node = world.Attach(std::move(tree));
  EXPECT_TRUE(s.IsPlaying());
  // The sound itself starts in the next frame, once the scene's start calls could set its volume.
  EXPECT_TRUE(SoundingVolumes().empty());
  s.volume = 0.25f;
  world.Step();
  EXPECT_EQ(SoundingVolumes(), std::vector<int>{32});
  node.SetActive(false);
  EXPECT_FALSE(s.IsPlaying());
  node.SetActive(true);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(s.Time(), 0);
}

TEST_F(AudioTest, ManyClipsOverlapBeyondTheFirstChannels) {
  auto clip = Clip("many.wav", 2);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 40; ++i) {
    sources.push_back(&Source("TempAudio", clip));
    sources.back()->Play();
  }
  world.Step();
  for (auto* s : sources) EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(SoundingVolumes().size(), 40u);
  EXPECT_GE(audio.MixingChannels(), 40);
}

TEST_F(AudioTest, AChannelReusedAfterASoundEndsBelongsToTheNewSound) {
  auto& first = Source("first", Clip("first.wav", 3));
  auto& second = Source("second", Clip("second.wav", 3));
  first.Play();
  Mix_HaltChannel(-1);  // as when the mixer has played the clip out in real time
  second.Play();        // and the mixer hands its channel to the next sound
  EXPECT_FALSE(first.IsPlaying());
  first.volume = 0.1f;
  world.Step();
  EXPECT_EQ(SoundingVolumes(), std::vector<int>{128});
  first.Stop();
  EXPECT_TRUE(second.IsPlaying());
}

}  // namespace

// Without an ALSA card SDL is spared ALSA (and the disk writer), keeping its order, with the dummy
// driver last; with a card SDL chooses as it always does.
TEST(AudioDeviceTest, DriverListLeavesOutAlsaOnlyWithoutACard) {
  const std::vector<std::string> sdl{"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"};
  EXPECT_EQ(audio_detail::SoundDriverList(sdl, false), "pulseaudio,pipewire,dsp,dummy");
  EXPECT_EQ(audio_detail::SoundDriverList(sdl, true), "");
  EXPECT_EQ(audio_detail::SoundDriverList({"alsa", "dummy"}, false), "dummy");
  EXPECT_EQ(audio_detail::SoundDriverList({}, false), "dummy");
}

// What alsa-lib says goes to the debug log, never to stderr (a parent would see it at every start).
TEST(AudioDeviceTest, AlsaMessagesGoToTheDebugLogNotStderr) {
  audio_detail::AlsaLibrary* alsa = audio_detail::AlsaLibrary::Load();
  if (!alsa) GTEST_SKIP() << "no libasound on this machine";
  log::Clear();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(alsa->TryOpenPlayback("jejak_no_such_device"));
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  std::vector<std::string> messages = audio_detail::AlsaLibrary::TakeMessages();
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages.front().find("jejak_no_such_device"), std::string::npos) << messages.front();
  EXPECT_TRUE(audio_detail::AlsaLibrary::TakeMessages().empty());
  // Many failures keep a bounded queue.
  for (size_t i = 0; i < 2 * audio_detail::AlsaLibrary::kMaxQueued; ++i)
    alsa->TryOpenPlayback("jejak_no_such_device");
  EXPECT_LE(audio_detail::AlsaLibrary::TakeMessages().size(), audio_detail::AlsaLibrary::kMaxQueued);
  // The device's own calls put them into the log, marked as debug detail.
  alsa->TryOpenPlayback("jejak_no_such_device");
  {
    World world;
    EXPECT_TRUE(world.Get<Audio>().IsAvailable());
  }
  bool logged = false;
  for (auto& line : log::Lines())
    logged = logged ||
             (line.rfind("debug: ALSA", 0) == 0 && line.find("jejak_no_such_device") != std::string::npos);
  EXPECT_TRUE(logged);
}

// A sound device that is slow to open never holds up a frame: a source playing on awake waits,
// counted as playing, and starts in the first frame after the device is open.
TEST(AudioDeviceTest, PlayOnAwakeDoesNotWaitForADeviceStillOpening) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> timedOut{false};
  audio_detail::MixerDevice::SetOpenHookForTests([released, &timedOut] {
    // Never longer than this, so a frame that does wait shows as a failure rather than a hang.
    if (released.wait_for(std::chrono::seconds(5)) != std::future_status::ready) timedOut = true;
  });
  Audio::OpenDeviceInBackground(true);
  {
    World world{std::make_unique<FixedStepClock>(0.1f)};
    Audio& audio = world.Get<Audio>();
    auto tree = world.NewDetachedNode("music");
    auto& music = tree->AddComponent<AudioSource>();
    music.clip = Clip("slow-device.wav", 3);
    music.loop = true;
    world.Attach(std::move(tree));
    world.StepFrames(3);
    EXPECT_TRUE(audio.Device().StillOpening());
    EXPECT_TRUE(music.IsPlaying());
    release.set_value();
    while (audio.Device().StillOpening()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    world.Step();
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(SoundingVolumes().size(), 1u);
    EXPECT_TRUE(music.IsPlaying());
  }
  Audio::OpenDeviceInBackground(false);
  audio_detail::MixerDevice::SetOpenHookForTests({});
}

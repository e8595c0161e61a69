#include "platform/audio/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/log/log.h"

namespace platform::audio_detail {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;  // about 23 ms of latency at 44.1 kHz
// Enough for a dozen overlapping clips with room to spare; doubled on demand.
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 512;

bool OpenWithCurrentDriver(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);  // the driver is chosen at init: start over for a retry
    return false;
  }
  return true;
}

std::weak_ptr<MixerDevice>& Current() {
  static std::weak_ptr<MixerDevice> current;
  return current;
}

}  // namespace

std::shared_ptr<MixerDevice> MixerDevice::Acquire() {
  if (auto device = Current().lock()) return device;
  std::shared_ptr<MixerDevice> device(new MixerDevice());
  Current() = device;
  return device;
}

MixerDevice::MixerDevice() {
  std::string error;
  open_ = OpenWithCurrentDriver(error);
  if (!open_) {
    // No sound card (a server, a container, CI): the dummy driver keeps the same code
    // path running, in real time, without output. The override is for this retry only.
    static bool told = false;  // once per process: tests and benchmarks open the device often
    if (!told) log::Write("audio: no sound device (" + error + "), using the dummy driver");
    told = true;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    open_ = OpenWithCurrentDriver(error);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!open_) {
      log::Error("audio: cannot open the mixer (" + error + "); the game stays silent");
      return;
    }
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    log::Error(std::string("audio: no OGG decoder: ") + Mix_GetError());
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "";
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &outputChannels_);
  sampleBytes_ = SDL_AUDIO_BITSIZE(format) / 8;
  owners_.assign(size_t(Mix_AllocateChannels(kInitialChannels)), 0);
}

MixerDevice::~MixerDevice() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerDevice::Start(Mix_Chunk* chunk, int loops, int volume, uint64_t& serial) {
  if (!open_ || !chunk) return -1;
  int channel = -1;
  for (size_t i = 0; i < owners_.size() && channel < 0; ++i)
    if (!Mix_Playing(int(i))) channel = int(i);
  if (channel < 0) {
    int count = int(owners_.size());
    if (count >= kMaxChannels) {
      log::Error("audio: all " + std::to_string(count) + " channels are sounding; clip dropped");
      return -1;
    }
    int allocated = Mix_AllocateChannels(count * 2);
    if (allocated <= count) {
      log::Error(std::string("audio: cannot add channels: ") + Mix_GetError());
      return -1;
    }
    owners_.resize(size_t(allocated), 0);
    channel = count;
  }
  // A channel that is not playing is not mixed, so its volume is in place before the
  // first sample of the new sound is.
  Mix_Volume(channel, volume);
  if (Mix_PlayChannel(channel, chunk, loops) < 0) {
    log::Error(std::string("audio: cannot play a clip: ") + Mix_GetError());
    return -1;
  }
  serial = nextSerial_++;
  owners_[size_t(channel)] = serial;
  return channel;
}

bool MixerDevice::Owns(int channel, uint64_t serial) const {
  return open_ && channel >= 0 && size_t(channel) < owners_.size() && owners_[size_t(channel)] == serial;
}

bool MixerDevice::IsSounding(int channel, uint64_t serial) const {
  // The mixer frees a finished channel on its own thread; reading the flag is all we do there.
  return Owns(channel, serial) && Mix_Playing(channel);
}

void MixerDevice::Halt(int channel, uint64_t serial) {
  if (!Owns(channel, serial)) return;
  Mix_HaltChannel(channel);
  owners_[size_t(channel)] = 0;
}

void MixerDevice::SetVolume(int channel, uint64_t serial, int volume) {
  if (Owns(channel, serial)) Mix_Volume(channel, volume);
}

void MixerDevice::SetPaused(int channel, uint64_t serial, bool paused) {
  if (!Owns(channel, serial)) return;
  if (paused)
    Mix_Pause(channel);
  else
    Mix_Resume(channel);
}

int MixerDevice::SoundingCount() const {
  if (!open_) return 0;
  int count = 0;
  for (size_t i = 0; i < owners_.size(); ++i)
    if (owners_[i] != 0 && Mix_Playing(int(i)) && !Mix_Paused(int(i))) ++count;
  return count;
}

}  // namespace platform::audio_detail

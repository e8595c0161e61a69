#include "platform/audio/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "platform/audio/alsa_library.h"
#include "platform/log/log.h"

namespace platform::audio_detail {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;  // about 23 ms of latency at 44.1 kHz
// Enough for a dozen overlapping clips with room to spare; doubled on demand.
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 512;

bool OpenMixer(std::string& error) {
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) == 0) return true;
  error = Mix_GetError();
  return false;
}

std::weak_ptr<MixerDevice>& Current() {
  static std::weak_ptr<MixerDevice> current;
  return current;
}

bool& InBackground() {
  static bool inBackground = false;
  return inBackground;
}

std::function<void()>& OpenHook() {
  static std::function<void()> hook;
  return hook;
}

// Once per process, on the main thread, before SDL's audio first starts: ALSA's messages go to
// the debug log, and a machine without a sound card is spared ALSA altogether.
bool& SparedAlsa() {
  static bool spared = false;
  return spared;
}

void PrepareDrivers() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  AlsaLibrary* alsa = AlsaLibrary::Load();
  const char* named = std::getenv("SDL_AUDIODRIVER");
  const char* hinted = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  if (!alsa || (named && *named) || (hinted && *hinted))
    return;  // SDL cannot use ALSA, or was told what to use
  std::vector<std::string> available;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) available.emplace_back(SDL_GetAudioDriver(i));
  std::string list = SoundDriverList(available, alsa->HasCard());
  if (list.empty()) return;
  SDL_SetHint(SDL_HINT_AUDIODRIVER, list.c_str());
  SparedAlsa() = true;
}

void LogAlsaMessages() {
  for (auto& line : AlsaLibrary::TakeMessages()) log::Debug(line);
}

}  // namespace

std::string SoundDriverList(const std::vector<std::string>& available, bool alsaHasCard) {
  if (alsaHasCard) return {};
  std::string list;
  for (auto& name : available)
    if (name != "alsa" && name != "sndio" && name != "disk" && name != "dummy") list += name + ",";
  return list + "dummy";
}

void MixerDevice::SetOpenHookForTests(std::function<void()> hook) {
  OpenHook() = std::move(hook);
}

std::shared_ptr<MixerDevice> MixerDevice::Acquire() {
  if (auto device = Current().lock()) return device;
  std::shared_ptr<MixerDevice> device(new MixerDevice());
  Current() = device;
  return device;
}

void MixerDevice::OpenInBackground(bool on) {
  InBackground() = on;
}

MixerDevice::MixerDevice() {
  PrepareDrivers();
  if (InBackground()) {
    openFinished_ = false;
    opener_ = SDL_CreateThread(
        [](void* self) {
          auto* device = static_cast<MixerDevice*>(self);
          device->Open();
          device->openFinished_.store(true, std::memory_order_release);
          return 0;
        },
        "audio open", this);
    if (opener_) return;
    openFinished_ = true;
  }
  Open();  // in the foreground, or when no thread could be made
}

void MixerDevice::Open() {
  if (OpenHook()) OpenHook()();
  std::string error;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // The driver SDL was told to use (SDL_AUDIODRIVER) is not there. Only a hint can
    // override that, and hints are not for this thread: Ready retries on the main thread.
    retryWithHint_ = true;
    messages_.push_back(
        {false, "audio: no sound device (" + std::string(SDL_GetError()) + "), using the dummy driver"});
    return;
  }
  if (!OpenMixer(error)) {
    // No sound card (a server, a container, CI): the dummy driver keeps the same code
    // path running, in real time, without output.
    messages_.push_back({false, "audio: no sound device (" + error + "), using the dummy driver"});
    if (SDL_AudioInit("dummy") != 0 || !OpenMixer(error)) {
      messages_.push_back({true, "audio: cannot open the mixer (" + error + "); the game stays silent"});
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
  } else if (const char* driver = SDL_GetCurrentAudioDriver();
             SparedAlsa() && driver && std::string(driver) == "dummy") {
    messages_.push_back({false, "audio: no sound card, using the dummy driver"});
  }
  Finish();
}

void MixerDevice::Finish() {
  open_ = true;
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    messages_.push_back({true, std::string("audio: no OGG decoder: ") + Mix_GetError()});
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "";
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &outputChannels_);
  sampleBytes_ = SDL_AUDIO_BITSIZE(format) / 8;
  owners_.assign(size_t(Mix_AllocateChannels(kInitialChannels)), 0);
}

const MixerDevice& MixerDevice::Ready() const {
  if (opener_) {
    SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
  }
  if (retryWithHint_ || !messages_.empty()) const_cast<MixerDevice*>(this)->FinishOnMainThread();
  LogAlsaMessages();  // also what ALSA says later, from SDL's audio thread
  return *this;
}

void MixerDevice::FinishOnMainThread() {
  LogAlsaMessages();
  if (retryWithHint_) {
    retryWithHint_ = false;
    std::string error;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!opened) error = SDL_GetError();
    if (opened && !OpenMixer(error)) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      opened = false;
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (opened)
      Finish();
    else
      messages_.push_back({true, "audio: cannot open the mixer (" + error + "); the game stays silent"});
  }
  static bool toldNoDevice = false;  // once per process: tests and benchmarks open the device often
  for (auto& [isError, text] : messages_) {
    if (isError)
      log::Error(text);
    else if (!toldNoDevice)
      log::Write(text);
    if (!isError) toldNoDevice = true;
  }
  messages_.clear();
}

MixerDevice::~MixerDevice() {
  Ready();
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerDevice::Start(Mix_Chunk* chunk, int loops, int volume, uint64_t& serial) {
  if (!Ready().open_ || !chunk) return -1;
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
  return Ready().open_ && channel >= 0 && size_t(channel) < owners_.size() &&
         owners_[size_t(channel)] == serial;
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
  if (!Ready().open_) return 0;
  int count = 0;
  for (size_t i = 0; i < owners_.size(); ++i)
    if (owners_[i] != 0 && Mix_Playing(int(i)) && !Mix_Paused(int(i))) ++count;
  return count;
}

void MixerDevice::Suspend(bool suspended) {
  if (suspended == suspendedAll_ || !Ready().open_) return;
  suspendedAll_ = suspended;
  if (suspended) {
    suspended_.clear();
    for (size_t i = 0; i < owners_.size(); ++i)
      if (Mix_Playing(int(i)) && !Mix_Paused(int(i))) {
        Mix_Pause(int(i));
        suspended_.push_back(int(i));
      }
    return;
  }
  for (int channel : suspended_) Mix_Resume(channel);
  suspended_.clear();
}

}  // namespace platform::audio_detail

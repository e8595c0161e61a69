#pragma once
// The one SDL_mixer device of the process, shared by the Audio service of every world
// and by every loaded clip (a chunk must be freed before the device closes, so each
// clip keeps the device open). Main thread only.
//
// Opening can be slow even when it fails: on a machine without a sound card SDL tries ALSA,
// and shutting ALSA down before the dummy driver can start waits ~100 ms for its hot-plug
// thread. So the game may ask for the device to open on a helper thread (OpenInBackground):
// that thread runs SDL's audio start-up alone and ends; every operation here first waits for
// it, on the main thread, so nothing else ever runs beside it. Start it only once video is up
// and no more SDL hints are being set (SDL's init and hint tables have no locks).
//
// On a machine without a sound card, ALSA would only fail (slowly: its hot-plug thread is joined
// when SDL gives up on it, and loudly: alsa-lib's messages on stderr). Unless a driver was named
// (SDL_AUDIODRIVER), SDL is then told to try its other drivers, ending with the dummy one
// (SoundDriverList), and whatever ALSA says goes to the debug log (AlsaLibrary).
//
// Channels are handed out here and never through Mix_PlayChannel(-1): each start is
// stamped with a serial, so a source can tell its own sound from a later one that the
// mixer has put on the same channel after its sound ended.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct SDL_Thread;

namespace platform::audio_detail {

/// The drivers SDL is told to try, in its own order (`available`, SDL's compiled-in list), on a
/// machine where ALSA has no card: all but "alsa", "sndio" (on Linux it plays through ALSA's
/// cards, and says so on stderr when there are none) and "disk" (which writes a file), then
/// "dummy". Empty (SDL's own choice) when ALSA has a card.
std::string SoundDriverList(const std::vector<std::string>& available, bool alsaHasCard);

class MixerDevice {
 public:
  /// The open device, opening it on first use; with no sound device the dummy driver is
  /// used. When even that fails the device is silent (IsOpen false) and every start fails.
  static std::shared_ptr<MixerDevice> Acquire();
  /// From now on a device that Acquire opens is opened on a helper thread, and Acquire
  /// returns at once; the first operation that needs it waits for the open to finish.
  static void OpenInBackground(bool on);
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  bool IsOpen() const { return Ready().open_; }
  const std::string& DriverName() const { return Ready().driver_; }
  int Frequency() const { return Ready().frequency_; }
  int OutputChannels() const { return Ready().outputChannels_; }
  int SampleBytes() const { return Ready().sampleBytes_; }
  int MixingChannels() const { return int(Ready().owners_.size()); }
  /// The open has finished (always true unless opening in the background).
  bool Opened() const { return opener_ == nullptr; }
  /// A background open is still running: asking anything of the device now would wait for it.
  /// Does not wait. Main thread.
  bool StillOpening() const { return opener_ && !openFinished_.load(std::memory_order_acquire); }
  /// Tests: called on the opening thread before SDL's audio starts (to make an open slow).
  static void SetOpenHookForTests(std::function<void()> hook);

  /// Starts `chunk` on a free channel at `volume` (0..128) before any of it is mixed;
  /// loops -1 repeats for ever. Returns the channel (serial set) or -1.
  int Start(Mix_Chunk* chunk, int loops, int volume, uint64_t& serial);
  /// The sound started with `serial` is still on `channel` (playing or paused).
  bool IsSounding(int channel, uint64_t serial) const;
  void Halt(int channel, uint64_t serial);
  void SetVolume(int channel, uint64_t serial, int volume);
  void SetPaused(int channel, uint64_t serial, bool paused);
  /// Channels sounding now (any owner).
  int SoundingCount() const;
  /// Silences every channel at once (true) and lets sound again exactly those that were sounding
  /// then (false): a channel the game had paused itself stays paused.
  void Suspend(bool suspended);

 private:
  MixerDevice();
  /// Runs SDL's audio start-up; messages are kept for the main thread to log.
  void Open();
  void Finish();
  void FinishOnMainThread();
  /// Waits for a background open, then logs what it found. Main thread only.
  const MixerDevice& Ready() const;
  bool Owns(int channel, uint64_t serial) const;
  bool open_ = false;
  std::string driver_;
  int frequency_ = 0;
  int outputChannels_ = 0;
  int sampleBytes_ = 0;
  std::vector<uint64_t> owners_;  // serial of the last start on each channel
  std::vector<int> suspended_;    // channels Suspend paused, to resume
  bool suspendedAll_ = false;
  uint64_t nextSerial_ = 1;
  // An SDL thread rather than std::thread: SDL frees what it keeps per thread (its error text)
  // only for threads it made.
  mutable SDL_Thread* opener_ = nullptr;
  std::atomic<bool> openFinished_{true};
  mutable std::vector<std::pair<bool, std::string>> messages_;  // (error?, text), logged by Ready
  bool retryWithHint_ = false;                                  // SDL's own driver choice failed outright
};

}  // namespace platform::audio_detail

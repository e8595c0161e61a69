#pragma once
// The one SDL_mixer device of the process, shared by the Audio service of every world
// and by every loaded clip (a chunk must be freed before the device closes, so each
// clip keeps the device open). Main thread only.
//
// Channels are handed out here and never through Mix_PlayChannel(-1): each start is
// stamped with a serial, so a source can tell its own sound from a later one that the
// mixer has put on the same channel after its sound ended.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace platform::audio_detail {

class MixerDevice {
 public:
  /// The open device, opening it on first use; with no sound device the dummy driver is
  /// used. When even that fails the device is silent (IsOpen false) and every start fails.
  static std::shared_ptr<MixerDevice> Acquire();
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  bool IsOpen() const { return open_; }
  const std::string& DriverName() const { return driver_; }
  int Frequency() const { return frequency_; }
  int OutputChannels() const { return outputChannels_; }
  int SampleBytes() const { return sampleBytes_; }
  int MixingChannels() const { return int(owners_.size()); }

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

 private:
  MixerDevice();
  bool Owns(int channel, uint64_t serial) const;
  bool open_ = false;
  std::string driver_;
  int frequency_ = 0;
  int outputChannels_ = 0;
  int sampleBytes_ = 0;
  std::vector<uint64_t> owners_;  // serial of the last start on each channel
  uint64_t nextSerial_ = 1;
};

}  // namespace platform::audio_detail

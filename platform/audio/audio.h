#pragma once
// The sound service of a world: holds the mixer open while the world lives and, at the
// start of every frame, advances the playing sources by the game clock, applies volume
// changes and retires sounds that have ended.
//
// Sounds end by the game clock (a clip of 0.5 s ends 0.5 s of game time after it
// started), or earlier when the mixer has played it out in real time. Headless runs
// step faster than real time and so stay repeatable. The mixer's own finished callback
// is not used: it comes on SDL's audio thread, and polling Mix_Playing each frame
// needs no locking against game objects.
//
// Music is a looping AudioSource on a node kept across scenes: its volume is the source's
// volume, and it survives scene loads like any kept node.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace platform {

class AudioSource;

namespace audio_detail {
class MixerDevice;
}

class Audio : public Service {
 public:
  explicit Audio(World& world);
  ~Audio() override;

  /// For the game: the sound device of the next Audio opens on a helper thread while the
  /// first frame is made, so a slow or missing device never delays it. Call it once the
  /// window exists (see MixerDevice).
  static void OpenDeviceInBackground(bool on);

  void RunStage(FrameStage stage) override;
  /// True while any source of this world is sounding (paused ones are silent).
  bool IsBusy() const override;
  /// A sound needs a frame when it ends (a looping one never does): the mixer plays on while the
  /// world sleeps, and the frame that follows its end retires it.
  double NextWake() const override;
  void PassIdleTime(double seconds) override;
  /// Put away: every sound pauses where it is (the mixer's and the game clock's time alike) and
  /// goes on from there when the game is back.
  void SetSuspended(bool suspended) override;

  /// How far the sources that duck under speech play lower: 10 dB while a voice sounds, reached in
  /// a tenth of a second, and back to full within half a second of the last voice ending.
  static constexpr float kDuckDecibels = -10;
  static constexpr float kDuckAttackSeconds = 0.1f;
  static constexpr float kDuckReleaseSeconds = 0.4f;
  /// Behind another program (the window without the focus) the ducking sources play this much
  /// lower, whether or not a voice sounds, and come back up when the game is in front again.
  static constexpr float kBackgroundDecibels = -12;
  void SetFocused(bool focused) override { focused_ = focused; }
  /// The gain (0..1) the ducking sources play at now.
  float DuckGain() const { return duckGain_; }

  /// False when not even the dummy driver opened: sources play nothing.
  bool IsAvailable() const;
  /// "alsa", "pulseaudio", "dummy", ...
  const std::string& DriverName() const;
  int MixingChannels() const;
  audio_detail::MixerDevice& Device() const { return *device_; }

  // Used by AudioSource.
  void Track(AudioSource& source);
  void Forget(AudioSource& source);

 private:
  /// Moves every playing source on by `delta` seconds and retires those that have ended.
  void AdvanceSources(double delta);

  World& world_;
  std::shared_ptr<audio_detail::MixerDevice> device_;
  /// Moves the ducking level towards its target for `delta` seconds.
  void UpdateDuck(double delta);

  std::vector<AudioSource*> active_;  // sources with a sound started
  float duckDecibels_ = 0;
  float duckTarget_ = 0;
  float duckGain_ = 1;
  bool focused_ = true;
};

}  // namespace platform

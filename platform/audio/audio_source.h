#pragma once
// A sound source on a node: plays its clip (once or looping) and any number of
// one-shot clips over it, at the source's volume. A clip still decoding ahead (AudioClip) starts in
// the first frame after it is ready; it plays from then on and counts as playing meanwhile. Every sound of a
// source stops when its node is switched off or destroyed; a source set to play on awake starts again when
// its node comes back on.
//
// Playing on awake starts the sound in the world's next frame, after the scene's start
// calls (or the first frame after a device opening in the background is open): a scene's
// music then begins at the volume its sound settings give it at start, never for a moment
// at the volume written in the scene file. It counts as playing from the moment it is
// switched on.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace platform {

class Audio;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;   ///< 0..1; a change reaches sounds already playing
  bool loop = false;  ///< read when Play starts
  bool playOnAwake = true;
  bool mute = false;
  /// Plays lower while any voice (a speech clip) plays anywhere in the world: the music, so that
  /// words are heard over it.
  bool duckUnderSpeech = false;

  template <class F>
  void Fields(F& f) {
    f("clip", clip);
    f("volume", volume);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    f("mute", mute);
    f("duckUnderSpeech", duckUnderSpeech);
  }

  ~AudioSource() override;

  /// Plays `clip` from the start (restarting it if it plays); one-shots go on.
  void Play();
  /// Stops the clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  /// The clip or a one-shot is sounding (false while paused).
  bool IsPlaying() const;
  /// Plays `oneShot` once over whatever this source plays, at volume x volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  /// Seconds into the clip by the game clock (wraps when looping); 0 when stopped.
  float Time() const;
  /// Sets volume and applies it to the sounds now playing at once.
  void SetVolume(float v);

  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

  // Used by Audio at the start of each frame: false once nothing of this source sounds.
  bool Advance(double deltaSeconds);
  // Used by Audio: a speech clip of this source is sounding.
  bool IsSpeaking() const;
  // Used by Audio: seconds until this source needs a frame (its next sound to end).
  double NextWake() const;
  // Used by Audio once the frame's start calls have run.
  void StartAwake();
  void Detach();

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;  // keeps the chunk alive while it sounds
    int channel = -1;
    uint64_t serial = 0;
    double time = 0;
    bool loop = false;
    bool main = false;
    float scale = 1;
    bool waiting = false;  // its clip is still decoding: no channel yet
  };
  Audio* Service();
  void StartVoice(const std::shared_ptr<AudioClip>& c, bool isLoop, bool isMain, float scale);
  /// Puts the voice on a channel of the mixer; false when none is free.
  bool StartOnChannel(Voice& v);
  void StopVoices(bool mainOnly);
  int MixerVolume(const Voice& v) const;
  void ApplyVolumes();

  Audio* audio_ = nullptr;  // set while tracked
  std::vector<Voice> voices_;
  bool paused_ = false;
  bool awakePending_ = false;  // switched on with playOnAwake; starts in the next frame
  float appliedVolume_ = -1;
  bool appliedMute_ = false;
  float appliedDuck_ = 1;
};

}  // namespace platform

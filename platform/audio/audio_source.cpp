/*
 * Keeps a list of voices, one per sound asked for, and matches it with the channels of the shared
 * mixer device. A start either takes a channel at once or leaves the voice waiting while its clip
 * decodes; Advance then moves each voice's clock, starts the waiting ones and drops those that
 * ended. A channel and serial pair names each sound, so calls for a voice without a channel or
 * with an outdated serial do nothing. The source registers with Audio on first need, and audio_
 * stays null until then.
 */
#include "platform/audio/audio_source.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/mixer_device.h"
#include "platform/core/node.h"
#include "platform/core/world.h"

namespace platform {

AudioSource::~AudioSource() {
  if (audio_) {
    StopVoices(false);
    audio_->Forget(*this);
  }
}

Audio* AudioSource::Service() {
  if (!audio_) {
    audio_ = &GetWorld().Get<Audio>();
    audio_->Track(*this);
  }
  return audio_;
}

// Clears the pointer without calling Forget, so the destructor makes no call to the service
// afterwards.
void AudioSource::Detach() {
  if (audio_) StopVoices(false);
  audio_ = nullptr;
}

// The product is clamped before scaling to the mixer's 0..128: volume 0.5 with scale 0.5 and no
// ducking gives 32, while volume 0.5 with scale 3 stops at 128.
int AudioSource::MixerVolume(const Voice& v) const {
  if (mute) return 0;
  float duck = duckUnderSpeech && audio_ ? audio_->DuckGain() : 1.0f;
  float level = std::clamp(volume * v.scale * duck, 0.0f, 1.0f);
  return int(std::lround(level * MIX_MAX_VOLUME));
}

void AudioSource::StartVoice(const std::shared_ptr<AudioClip>& c, bool isLoop, bool isMain, float scale) {
  if (!c) return;
  AudioClip::Readiness readiness = c->Poll();
  if (readiness == AudioClip::Readiness::Silent) return;
  // Must come before ApplyVolumes and StartOnChannel, which reach the device through audio_.
  Service();
  // A volume set on the field since the last frame reaches the sounds already playing
  // now, so that every sound of the source agrees.
  if (volume != appliedVolume_ || mute != appliedMute_) ApplyVolumes();
  Voice v;
  v.clip = c;
  v.loop = isLoop;
  v.main = isMain;
  v.scale = scale;
  v.waiting = readiness == AudioClip::Readiness::Decoding;
  if (!v.waiting && !StartOnChannel(v)) return;
  voices_.push_back(std::move(v));
}

bool AudioSource::StartOnChannel(Voice& v) {
  auto& device = audio_->Device();
  // The loop count is the number of extra repeats: 0 plays once, -1 repeats without end.
  v.channel = device.Start(v.clip->Chunk(), v.loop ? -1 : 0, MixerVolume(v), v.serial);
  if (v.channel < 0) return false;
  // A one-shot asked for while the source is paused is held on its channel until UnPause.
  if (paused_) device.SetPaused(v.channel, v.serial, true);
  v.waiting = false;
  return true;
}

void AudioSource::StopVoices(bool mainOnly) {
  if (!audio_) return;
  auto& device = audio_->Device();
  std::erase_if(voices_, [&](Voice& v) {
    if (mainOnly && !v.main) return false;
    device.Halt(v.channel, v.serial);
    return true;
  });
}

void AudioSource::Play() {
  awakePending_ = false;
  if (!IsLive()) return;
  // Only the main voice goes, but UnPause then resumes any paused one-shots along with the new
  // start.
  StopVoices(true);
  UnPause();
  StartVoice(clip, loop, true, 1);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!IsLive()) return;
  StartVoice(oneShot, false, false, volumeScale);
}

void AudioSource::Stop() {
  awakePending_ = false;
  StopVoices(false);
  // Cleared directly, since no voice is left to resume.
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  if (!audio_) return;
  for (auto& v : voices_) audio_->Device().SetPaused(v.channel, v.serial, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (!audio_) return;
  for (auto& v : voices_) audio_->Device().SetPaused(v.channel, v.serial, false);
}

bool AudioSource::IsPlaying() const {
  if (paused_ || !audio_) return false;
  if (awakePending_) return true;
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
    return v.waiting || audio_->Device().IsSounding(v.channel, v.serial);
  });
}

float AudioSource::Time() const {
  for (auto& v : voices_)
    if (v.main) {
      double length = v.clip->Length();
      // A looping voice's clock runs on past the clip's end: at 9 s into a 4 s clip this gives 1.
      return float(v.loop && length > 0 ? std::fmod(v.time, length) : v.time);
    }
  return 0;
}

void AudioSource::SetVolume(float v) {
  volume = v;
  ApplyVolumes();
}

void AudioSource::ApplyVolumes() {
  appliedVolume_ = volume;
  appliedMute_ = mute;
  appliedDuck_ = duckUnderSpeech && audio_ ? audio_->DuckGain() : 1.0f;
  if (!audio_) return;
  for (auto& v : voices_) audio_->Device().SetVolume(v.channel, v.serial, MixerVolume(v));
}

// A speech clip still decoding counts too, so ducking can begin before its first word.
bool AudioSource::IsSpeaking() const {
  if (paused_ || !audio_) return false;
  for (const Voice& v : voices_)
    if (v.clip && v.clip->IsSpeech() && (v.waiting || audio_->Device().IsSounding(v.channel, v.serial)))
      return true;
  return false;
}

bool AudioSource::Advance(double deltaSeconds) {
  if (!audio_) return false;
  auto& device = audio_->Device();
  if (volume != appliedVolume_ || mute != appliedMute_ ||
      (duckUnderSpeech && audio_->DuckGain() != appliedDuck_))
    ApplyVolumes();
  std::erase_if(voices_, [&](Voice& v) {
    if (v.waiting) {
      // Its clip was still decoding: it sounds from the first frame it is ready, and ends by the
      // game clock from when it was asked for, as any other.
      if (paused_) return false;
      v.time += deltaSeconds;
      if (!v.loop && v.time >= v.clip->Length()) return true;
      AudioClip::Readiness readiness = v.clip->Poll();
      if (readiness == AudioClip::Readiness::Silent) return true;
      // Drops the voice only if its clip is ready and no channel could be had; while still
      // decoding it stays for the next frame.
      return readiness == AudioClip::Readiness::Ready && !StartOnChannel(v);
    }
    // Checked before the pause, because a paused channel still counts as sounding.
    if (!device.IsSounding(v.channel, v.serial)) return true;  // played out in real time
    if (paused_) return false;
    v.time += deltaSeconds;
    if (!v.loop && v.time >= v.clip->Length()) {
      device.Halt(v.channel, v.serial);
      return true;
    }
    return false;
  });
  return !voices_.empty() || awakePending_;
}

// Zero asks for a frame at once. Otherwise the shortest remainder wins: one-shots with 2.5 s and
// 0.5 s left give 0.5, and looping voices ask for none.
double AudioSource::NextWake() const {
  if (awakePending_ || volume != appliedVolume_ || mute != appliedMute_) return 0;
  if (paused_) return kNoWake;
  double next = kNoWake;
  for (const Voice& v : voices_) {
    if (v.waiting) return 0;  // looked at every frame until its clip is ready
    if (!v.loop) next = std::min(next, std::max(0.0, double(v.clip->Length()) - v.time));
  }
  return next;
}

void AudioSource::StartAwake() {
  // Play clears the flag, so one activation starts the clip once.
  if (awakePending_ && IsLive()) Play();
}

void AudioSource::OnActivated() {
  if (!playOnAwake || !clip) return;
  StopVoices(true);
  awakePending_ = true;
  Service();  // tracked, so the next frame starts it
}

void AudioSource::OnDeactivated() {
  Stop();
}

void AudioSource::OnDestroyed() {
  Stop();
  if (audio_) audio_->Forget(*this);
  // Keeps the destructor from calling Forget a second time.
  audio_ = nullptr;
}

}  // namespace platform

#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer_device.h"

namespace platform {

Audio::Audio(World& world) : world_(world), device_(audio_detail::MixerDevice::Acquire()) {}

void Audio::OpenDeviceInBackground(bool on) {
  audio_detail::MixerDevice::OpenInBackground(on);
}

Audio::~Audio() {
  // World destroys its nodes before its services, so only sources outside the world's
  // tree (a detached tree kept by someone) can still be here.
  for (AudioSource* s : active_) s->Detach();
}

bool Audio::IsAvailable() const {
  return device_->IsOpen();
}

const std::string& Audio::DriverName() const {
  return device_->DriverName();
}

int Audio::MixingChannels() const {
  return device_->MixingChannels();
}

void Audio::Track(AudioSource& source) {
  if (std::find(active_.begin(), active_.end(), &source) == active_.end()) active_.push_back(&source);
}

void Audio::Forget(AudioSource& source) {
  std::erase(active_, &source);
}

void Audio::RunStage(FrameStage stage) {
  if (stage == FrameStage::Pointer) {
    // The scene's start calls have run: sources switched on to play on awake start now, or,
    // while the device is still opening in the background, in the first frame after it is open
    // (a first frame never waits for a sound card).
    if (device_->StillOpening()) return;
    // Starting one runs no game code either, but work on a copy all the same.
    std::vector<AudioSource*> sources = active_;
    for (AudioSource* s : sources) s->StartAwake();
    return;
  }
  if (stage == FrameStage::Input) {
    AudioClip::HandOverWaitingClips();
    UpdateDuck(world_.GetTime().deltaTime);
    AdvanceSources(world_.GetTime().deltaTime);
  }
}

void Audio::UpdateDuck(double delta) {
  bool speaking = std::any_of(active_.begin(), active_.end(), [](AudioSource* s) { return s->IsSpeaking(); });
  float target = std::min(speaking ? kDuckDecibels : 0.0f, focused_ ? 0.0f : kBackgroundDecibels);
  duckTarget_ = target;
  float rate = -kDuckDecibels / (speaking ? kDuckAttackSeconds : kDuckReleaseSeconds);  // dB per second
  float step = float(delta) * rate;
  duckDecibels_ = duckDecibels_ > target ? std::max(target, duckDecibels_ - step)
                                         : std::min(target, duckDecibels_ + step);
  duckGain_ = duckDecibels_ == 0 ? 1.0f : std::pow(10.0f, duckDecibels_ / 20);
}

void Audio::PassIdleTime(double seconds) {
  UpdateDuck(seconds);
  AdvanceSources(seconds);
}

void Audio::SetSuspended(bool suspended) {
  device_->Suspend(suspended);
}

double Audio::NextWake() const {
  if (duckDecibels_ != duckTarget_) return 0;  // the music goes down or comes back up frame by frame
  double next = kNoWake;
  for (AudioSource* s : active_) next = std::min(next, s->NextWake());
  return next;
}

void Audio::AdvanceSources(double delta) {
  // Advance runs no game code, so the list does not change under us.
  std::erase_if(active_, [&](AudioSource* s) {
    if (s->Advance(delta)) return false;
    s->Detach();
    return true;
  });
}

bool Audio::IsBusy() const {
  return std::any_of(active_.begin(), active_.end(), [](AudioSource* s) { return s->IsPlaying(); });
}

}  // namespace platform

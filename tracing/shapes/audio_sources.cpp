/*
 * Keeps one registered set of audio sources across scenes and gives callers its second source for
 * voice.
 */
#include "tracing/shapes/audio_sources.h"

#include "audio/play_audio.h"
#include "platform/core/world.h"

namespace jejak {

platform::Ref<AudioSources> AudioSources::instance;

void AudioSources::OnLoaded() {
  // A duplicate returns before touching instance, so the registered sources stay in use.
  if (instance && instance.Get() != this) {
    GetWorld().Destroy(GetNode());
    return;
  }
  instance = this;
  audioSources.clear();
  for (auto* source : GetNode().GetComponents<platform::AudioSource>()) audioSources.emplace_back(source);
  // Only a root node asks to be kept itself.
  if (!GetNode().Parent()) GetNode().KeepAcrossScenes();
}

void AudioSources::PlayBubbleSFX() {
  if (audioSources.size() < 2 || !audioSources[1]) return;
  PlayEffectClip(GetWorld(), bubbleSFX);
}

platform::AudioSource* AudioSources::VoiceSource() {
  AudioSources* self = instance.Get();
  if (!self || self->audioSources.size() < 2) return nullptr;
  return self->audioSources[1].Get();
}

}  // namespace jejak

#include "tracing/shapes/audio_sources.h"

#include "platform/core/world.h"
#include "tracing/shapes/common_util.h"

namespace jejak {

platform::Ref<AudioSources> AudioSources::instance;

void AudioSources::OnLoaded() {
  if (instance && instance.Get() != this) {
    GetWorld().Destroy(GetNode());
    return;
  }
  instance = this;
  audioSources.clear();
  for (auto* source : GetNode().GetComponents<platform::AudioSource>()) audioSources.emplace_back(source);
  if (!GetNode().Parent()) GetNode().KeepAcrossScenes();
}

void AudioSources::PlayBubbleSFX() {
  if (!bubbleSFX || audioSources.size() < 2 || !audioSources[1]) return;
  CommonUtil::PlayOneShotClipAt(GetWorld(), bubbleSFX, {0, 0, 0}, audioSources[1]->volume);
}

platform::AudioSource* AudioSources::VoiceSource() {
  AudioSources* self = instance.Get();
  if (!self || self->audioSources.size() < 2) return nullptr;
  return self->audioSources[1].Get();
}

}  // namespace jejak

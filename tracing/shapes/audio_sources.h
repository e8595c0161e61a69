#pragma once
// The node "AudioSources" that outlives scenes: its source at index 1 is the effects and
// voice source (a letter's name, the tracing effects). The first one loaded serves; a
// later copy removes its own node.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace jejak {

class AudioSources : public platform::Component {
 public:
  static platform::Ref<AudioSources> instance;
  std::vector<platform::Ref<platform::AudioSource>> audioSources;  ///< run-time: collected when loaded
  std::shared_ptr<platform::AudioClip> bubbleSFX;

  template <class F>
  void Fields(F& f) {
    f("bubbleSFX", bubbleSFX);
  }

  void OnLoaded() override;
  void PlayBubbleSFX();

  /// The registered instance's source at index 1, or null.
  static platform::AudioSource* VoiceSource();
};

}  // namespace jejak

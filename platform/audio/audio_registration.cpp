/*
 * Ties the name "AudioSource" in a component registry to the AudioSource type.
 */
#include "platform/audio/audio_registration.h"

#include "platform/assets/component_registry.h"
#include "platform/audio/audio_source.h"

namespace platform {

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Register<AudioSource>("AudioSource");
}

}  // namespace platform

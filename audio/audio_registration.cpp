#include "audio/audio_registration.h"

#include "audio/play_audio.h"
#include "audio/play_audio_physic_2d.h"
#include "audio/sound_controller.h"
#include "platform/assets/component_registry.h"

namespace jejak {

void RegisterSoundComponents(platform::ComponentRegistry& registry) {
  registry.Register<SoundController>("SoundController");
  registry.Register<PlayAudio>("PlayAudio");
  registry.Register<PlayAudioPhysic2d>("PlayAudioPhysic2d");
}

}  // namespace jejak

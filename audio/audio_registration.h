#pragma once

namespace platform {
class ComponentRegistry;
}

namespace jejak {

/// Registers SoundController, PlayAudio and PlayAudioPhysic2d for scene files.
void RegisterSoundComponents(platform::ComponentRegistry& registry);

}  // namespace jejak

#pragma once

namespace platform {

class ComponentRegistry;

/// Registers AudioSource for scene files.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace platform

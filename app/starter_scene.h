#pragma once
#include "platform/core/world.h"

namespace jejak {
/// Registers the scenes the executable can start in until the game's own scenes exist.
void RegisterStarterScenes(platform::World& world);
}  // namespace jejak

#pragma once
// The particle effects the mini games spawn (a letter caught, a star landing), through whichever
// particle player the game wires in at start-up; none is wired in the smallest test worlds.
#include <functional>

#include "platform/core/math.h"

namespace platform {
class World;
}

namespace jejak {

using ParticleSpawner = std::function<void(platform::World&, platform::Vec3 position, int index)>;

void SetMiniGameParticleSpawner(ParticleSpawner spawner);
/// Spawns effect `index` at a world point; nothing when no spawner is wired in.
void SpawnMiniGameParticle(platform::World& world, platform::Vec3 position, int index);

}  // namespace jejak

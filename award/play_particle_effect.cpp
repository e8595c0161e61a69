/*
 * Copies an effect template into the scene, at once or after a delay, and takes the copy's
 * lifetime and sound from lists that share its index.
 */
#include "award/play_particle_effect.h"

#include "audio/play_audio.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace jejak {

platform::Ref<PlayParticleEffect> PlayParticleEffect::instance;

platform::Node* PlayParticleEffect::SpawnParticleEffect(platform::Vec3 position, int index) {
  // Recorded before the index check, so a refused spawn changes it too.
  spawnPosition = position;
  if (index < 0 || size_t(index) >= ParticleEffectPrefabs.size() || !ParticleEffectPrefabs[size_t(index)]) {
    platform::log::Write("no particle effect " + std::to_string(index));
    return nullptr;
  }
  platform::World& world = GetWorld();
  platform::Node& copy =
      platform::Instantiate(world, *ParticleEffectPrefabs[size_t(index)], spawnParent.Get());
  copy.SetWorldPosition(position);  // the template's own rotation stays
  // The list may be shorter than the templates; a copy without an entry stays, as with 0.
  if (size_t(index) < ParticleEffectLifetimes.size() && ParticleEffectLifetimes[size_t(index)] != 0)
    world.Destroy(copy, ParticleEffectLifetimes[size_t(index)]);
  if (size_t(index) < ParticleEffectClip.size())
    PlayEffectClip(world, ParticleEffectClip[size_t(index)], position);
  return &copy;
}

platform::Routine PlayParticleEffect::IESpawnParticleEffect(platform::Vec3 position, float delay, int index) {
  // The index is checked only after the wait.
  co_await platform::Seconds(delay);
  SpawnParticleEffect(position, index);
}

}  // namespace jejak

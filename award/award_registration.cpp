/*
 * Lets scene files create PlayParticleEffect by name, with no operations for events to call.
 */
#include "award/award_registration.h"

#include "award/play_particle_effect.h"
#include "platform/assets/component_registry.h"

namespace jejak {

void RegisterAwardComponents(platform::ComponentRegistry& registry) {
  registry.Register<PlayParticleEffect>("PlayParticleEffect");
}

}  // namespace jejak

#include "tracing/single_letter/stars_effect.h"

#include "platform/core/world.h"

namespace jejak {

void StarsEffect::CreateStarsEffect() {
  if (!starsEffectPrefab) return;
  const platform::Vec3 own = GetNode().WorldPosition();
  tempPosition = {own.x, own.y, starEffectZPosition};
  platform::Node& burst = platform::Instantiate(GetWorld(), *starsEffectPrefab);
  burst.SetWorldPosition(tempPosition);
  burst.SetLocalRotation(0);
  if (starsEffectParent) burst.SetParent(starsEffectParent.Get(), true);
  // Turned about y by 180 degrees: in a flat scene the burst only faces the other way, so
  // the rotation about z stays 0.
  burst.SetWorldRotation(0);
}

}  // namespace jejak

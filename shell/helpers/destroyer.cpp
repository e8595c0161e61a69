/*
 * Destroys the component's own node at once, or through a routine that waits and then takes the
 * same path.
 */
#include "shell/helpers/destroyer.h"

#include "platform/core/world.h"

namespace jejak {

void Destroyer::DestroyerItself() {
  GetWorld().Destroy(GetNode());
}

void Destroyer::DestroyerItselfAfterFewSecond(float second) {
  StartRoutine(DestroyLater(second));
}

platform::Routine Destroyer::DestroyLater(float second) {
  co_await platform::Seconds(second);
  DestroyerItself();
}

}  // namespace jejak

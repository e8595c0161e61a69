#include "maps/level_buttons/button_level_selection_click_new_unlockable.h"

#include "platform/tween/tweens.h"

namespace jejak {

void ButtonLevelSelectionClickNewUnlockable::PlayAnimationCurrently() {
  if (isCurrentlyUnlockable) platform::tweens::Restart(GetNode(), "in out");
}

}  // namespace jejak

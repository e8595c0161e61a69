#include "maps/level_buttons/membaca_button_level_selection_click_new.h"

#include "platform/tween/tweens.h"

namespace jejak {

void MembacaButtonLevelSelectionClickNew::PlayAnimationCurrently() {
  if (isCurrentlyUnlockable) platform::tweens::Restart(GetNode(), "in out");
}

}  // namespace jejak

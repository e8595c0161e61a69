#pragma once
// The level button of the tracing maps with file-based progress. Only what the map's
// level-unlock store drives is here so far: the two flags it sets and the pulse it starts.
#include "maps/level_unlock/level_button.h"

namespace jejak {

class ButtonLevelSelectionClickNewUnlockable : public LevelButton {
 public:
  GameType Kind() const override { return GameType::Huruf; }
  void PlayAnimationCurrently() override;
};

}  // namespace jejak

#pragma once
// The level button of the reading maps with file-based progress. Only what the map's
// level-unlock store drives is here so far: the two flags it sets and the pulse it starts.
#include "maps/level_unlock/level_button.h"

namespace jejak {

class MembacaButtonLevelSelectionClickNew : public LevelButton {
 public:
  GameType Kind() const override { return GameType::Membaca; }
  void PlayAnimationCurrently() override;
};

}  // namespace jejak

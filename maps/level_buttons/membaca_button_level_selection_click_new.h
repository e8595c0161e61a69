#pragma once
// The level button of the reading maps with file-based progress. Only what the map's
// level-unlock store drives is here so far: the two flags it sets and the pulse it starts.
#include "platform/core/component.h"

namespace jejak {

class MembacaButtonLevelSelectionClickNew : public platform::Component {
 public:
  /// Clicks count only while set (completed levels and the current level).
  bool clickable = false;
  /// This node is the map's current level.
  bool isCurrentlyUnlockable = false;

  /// Restarts this node's "in out" pulse when it is the current level.
  void PlayAnimationCurrently();
};

}  // namespace jejak

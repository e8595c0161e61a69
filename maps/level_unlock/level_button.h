#pragma once
// What the level-unlock store drives on a level node's button. The buttons themselves sit
// above the tracing scene they open; the store sits below it and knows them only by this.
#include "maps/level_unlock/game_type.h"
#include "platform/core/component.h"

namespace jejak {

class LevelButton : public platform::Component {
 public:
  /// Clicks count only while set (completed levels and the current level).
  bool clickable = false;
  /// This node is the map's current level.
  bool isCurrentlyUnlockable = false;

  /// The kind of map the button belongs to.
  virtual GameType Kind() const = 0;
  /// Restarts this node's "in out" pulse when it is the current level.
  virtual void PlayAnimationCurrently() = 0;
};

}  // namespace jejak

#pragma once
// The road from a map level to the next one, for this run of the game (nothing of it is stored: a
// game started again begins on the home screen). A level button records the map it was tapped on;
// the tracing scene's Next, on a level that came from a map, asks that map to open its next level
// and loads it; the map, when it starts, takes the request and opens the level after the one just
// traced, as a tap on its button would, or shows itself with its next level pulsing when that one
// is not open (the map's last level, or a locked one).
#include <string>

#include "platform/core/world.h"

namespace jejak {

class LevelRoad : public platform::Service {
 public:
  explicit LevelRoad(platform::World&) {}

  /// A level button of `map` was tapped.
  void LevelChosenOn(std::string map) {
    map_ = std::move(map);
    nextRequested_ = false;
  }
  /// A level chosen some other way (the command line's --trace): no map to go on with.
  void LevelChosenElsewhere() { LevelChosenOn({}); }
  /// The map the level being traced came from, or empty.
  const std::string& Map() const { return map_; }
  /// Next on a finished map level: the map opens the following level when it starts.
  void RequestNextLevel() { nextRequested_ = !map_.empty(); }
  /// True once for the map `map` after RequestNextLevel.
  bool TakeNextLevelRequest(const std::string& map) {
    if (!nextRequested_ || map != map_) return false;
    nextRequested_ = false;
    return true;
  }

 private:
  std::string map_;
  bool nextRequested_ = false;
};

}  // namespace jejak

#pragma once
// The mini games played by a robot child:
//   --autoplay-game NAME [--wrong K]  from the logo through the home screen and the game chooser by
//                      taps on their real buttons into the game NAME (its scene name), then plays it
//                      as a child would. Collecting letters: the robot taps just where the expected
//                      card lies, so the fish swims into it; with --wrong K it first swims into K wrong
//                      cards. One line per question, "word N RUMI (JAWI) letters L wrong W", and a last
//                      line "game NAME questions Q wrong W stars S paid P total T". Exit status 0 only
//                      when game over came after exactly the game's questions, the counter read
//                      "10 / 10", the stars followed the game's rule and the stored wallet grew by
//                      exactly S; 2 when the game's scene is refused at load or its tile is locked.
//   --list-games       the games' scene names in the chooser's order.
// Like --autoplay it runs on the fixed time step, and without --data-dir on a fresh data folder.
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace jejak {

struct GameAutoplayOptions {
  std::string game;  ///< --autoplay-game NAME
  int wrong = 0;     ///< --wrong K
  bool Active() const { return !game.empty(); }
};

/// One tile of the home screen's game chooser.
struct MiniGameTile {
  std::string scene;
  std::string tile;  ///< the tile's path in the home scene
  bool built;        ///< false: the tile is locked (the game comes later)
};

/// The chooser's tiles in their order.
const std::vector<MiniGameTile>& MiniGameTiles();
/// Prints the games' scene names, one a line.
int PrintMiniGameNames(std::ostream& out);

/// --wrong without --autoplay-game: `error` says so.
[[nodiscard]] bool CheckGameAutoplayOptions(const GameAutoplayOptions& options, std::string& error);

/// Plays the road into the game and the game; `world` has loaded its first scene. The exit status.
int RunGameAutoplay(platform::World& world, const GameAutoplayOptions& options, std::ostream& out);

}  // namespace jejak

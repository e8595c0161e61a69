#pragma once
// The robot child in the picture games, once their scene is open (game_autoplay.h takes it there):
//   Padan Kad        turns cards as a child with a perfect memory would after seeing them: a pair it
//                    has seen is taken at once, else an unseen card, then its partner if seen, else
//                    another unseen one; with --wrong K it first turns K pairs it knows to differ. It
//                    checks every level's deal (2m cards, each picture twice, m one more each level).
//                    One line per level: "level N pairs M wrong W".
// Each ends with the line "game NAME questions Q wrong W stars S paid P total T" and the exit status
// 0 only when game over came after the game's number of levels or questions, S follows the game's
// rule and the stored wallet grew by exactly S.
#include <ostream>

#include "app/autoplay/game_autoplay.h"
#include "platform/core/world.h"

namespace jejak {

/// Whether NAME is one of the games played here.
bool IsPictureGame(const std::string& name);
/// Plays the open game to its end; the exit status.
int PlayPictureGame(platform::World& world, const GameAutoplayOptions& options, int walletBefore,
                    std::ostream& out);

}  // namespace jejak

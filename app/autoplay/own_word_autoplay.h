#pragma once
// The robot child on the own-word map (--autoplay "Peta Perkataan Sendiri" N). A level there is one
// own word: the robot opens the on-screen Rumi or Jawi keys, types a word by tapping the real keys
// (correcting a slip with the delete key now and then), checks that the board shows the word in
// Jawi, taps the pencil, traces the word, waits for the celebration and goes back with the back
// key, where the word must stand painted completed on the shelf and the pencil pulse for the next
// one. The levels go on from what the data folder holds: a continued run types the next words.
#include <iosfwd>

#include "app/autotrace/stroke_atlas.h"
#include "platform/core/world.h"

namespace jejak {

inline constexpr const char* kOwnWordMap = "Peta Perkataan Sendiri";

/// Plays `levels` own words on the open own-word map; prints a line per word and one of the map.
/// The exit status.
int PlayOwnWordLevels(platform::World& world, const autotrace::StrokeAtlas& atlas, int levels,
                      std::ostream& out);

}  // namespace jejak

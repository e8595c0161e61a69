#pragma once
// The robot child on the reading maps (--autoplay "Peta Membaca Awal" N, "Peta Membaca Akhir" N). A level
// there is one letter read in one word: the robot taps the pulsing level, then, card by card, the orange
// card where it stands on the screen until the game is over (a tap on a grey card first, which must
// change nothing), waits for the star award and goes back to the map with the scene's back button. One
// line per level, "level K letter L word W cards LLLLWLWP stars 3", and the map's line. Exit status 0
// only when every level was read, and the map's progress (its "Membaca Level ..." keys or its level
// files), the wallet and the painted map agree with the levels read. The levels go on from what the
// data folder holds: a continued run reads the next ones.
#include <iosfwd>
#include <string>

#include "platform/core/world.h"

namespace jejak {

/// Whether MAP is a reading map.
bool IsReadingMap(const std::string& map);

/// Plays `levels` reading levels on the open reading map `map`; the exit status.
int PlayReadingLevels(platform::World& world, const std::string& map, int levels, std::ostream& out);

}  // namespace jejak

#pragma once
// The shop played by a robot child:
//   --autoshop   from the logo through the home screen, by taps on the real buttons, into the shop; in
//                each tab it takes a free item (owned, worn, "Used"; the item before it "Pick Me"), tries
//                on a locked item (worn, nothing stored), tries one it cannot afford ("Not Enough Star",
//                the wallet unchanged, nothing stored) and buys the cheapest it can afford (the wallet
//                falls by the price, stored; worn; "Used"). Then it closes the shop, opens the letters map
//                and checks that the owl there wears the stored owl, hat and hand item. One line per
//                action, "shop TAB ITEM price P action A owned yes|no worn yes|no total T", and
//                "map MAP owl O hat H hand I"; exit status 0 only when every check held. A second run on
//                the same folder finds what the first one bought still owned and worn ("action kept").
// Like --autoplay it runs on the fixed time step, and without --data-dir on a fresh data folder.
#include <iosfwd>

#include "platform/core/world.h"

namespace jejak {

/// Plays the road into the shop and through it; `world` has loaded its first scene. The exit status.
int RunShopAutoplay(platform::World& world, std::ostream& out);

}  // namespace jejak

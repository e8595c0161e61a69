#pragma once
// The parent's robot:
//   --autoparent   from the logo: the first child traces the letters map's first level (as
//                  --autoplay does); then home's settings, the parent gate answered on its digit
//                  pad, the parents' corner; the first child named on its own picture; a second
//                  child added (a name typed, a picture tapped)
//                  unless there is one already, and chosen; home must show that child's picture, a
//                  fresh wallet (100) and a letters map with nothing done; the first child chosen
//                  again on home's picture chooser, with its stars and its level back; the corner
//                  again, the wide band and left-handed mode set, the report opened and saved as a
//                  picture; a third child added and removed again (its folder gone). Every step by taps on
//                  the real buttons. One line per check, a last line "children N report FILE", and the exit
//                  status 0 only when every check held. Run twice on one --data-dir, the second run finds the
//                  two children and adds none.
// Like --autoplay it runs on the fixed time step, and without --data-dir on a fresh data folder.
#include <iosfwd>

#include "platform/core/world.h"

namespace jejak {

/// Plays the parent's road; `world` has loaded its first scene. The exit status.
int RunParentsRobot(platform::World& world, std::ostream& out);

}  // namespace jejak

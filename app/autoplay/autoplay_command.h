#pragma once
// The whole road played by a robot child:
//   --autoplay MAP N   from the logo, through the preloader and the home screen by taps on its
//                      real buttons, to the map MAP (its scene name); then N times: tap the
//                      pulsing level, trace its word with the robot finger, wait for the
//                      celebration and go back to the map (the back key). One line per level,
//                      "level K word W stars S", and a last line of the map as it is painted.
//                      Exit status 0 only when every level was finished, recorded and painted.
//   --list-maps        the map scenes, one a line, in the order of the home screen's chooser.
// Like --autotrace it runs on the fixed time step, and without --data-dir on a fresh data folder.
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace jejak {

struct AutoplayOptions {
  std::string map;  ///< --autoplay MAP
  int levels = 0;   ///< --autoplay ... N
  bool Active() const { return !map.empty(); }
};

/// The map scenes in the order of the home screen's module chooser.
const std::vector<std::string>& MapSceneNames();
/// Prints MapSceneNames(), one a line.
int PrintMapSceneNames(std::ostream& out);

/// Plays the road; `world` has loaded its first scene (the logo). The exit status.
int RunAutoplay(platform::World& world, const AutoplayOptions& options, std::ostream& out);

}  // namespace jejak

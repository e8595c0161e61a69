#pragma once
// A soak: the game played for a while by a hand that taps, drags and presses keys at random,
// mixed with the robot finger's strokes whenever a letter is up to trace, so random play also
// finishes letters and words and reaches the scenes they lead to. Meant for long runs under
// the sanitizers (tools/soak/soak.sh); it reports what it did and how the memory went.
//
// The run keeps to the fixed time step and draws every frame (drawing is where hostile
// geometry would crash). It runs on a data folder of its own (RobotDataFolder) unless --data-dir
// names one, and starts the scene again whenever the game quits. Wall-clock time bounds it: under the
// sanitizers a frame costs ten times what it costs in a release build.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/core/world.h"

namespace jejak {

struct SoakOptions {
  double seconds = 0;       ///< --soak: how long to play, wall-clock seconds
  uint32_t seed = 1;        ///< the random hand: the same choices for the same seed
  double sampleEvery = 60;  ///< seconds between the memory lines
};

struct SoakReport {
  uint64_t frames = 0;
  uint64_t events = 0;  ///< pointer and key events given to the game
  uint64_t lettersFinished = 0;
  uint64_t wordsFinished = 0;
  uint64_t sceneLoads = 0;
  uint64_t restarts = 0;  ///< the game quit and the scene was started again
  long rssStartKb = 0, rssEndKb = 0, rssPeakKb = 0;
};

/// Resident memory of this process in KiB; 0 where it cannot be read.
long ResidentKb();

/// Plays `startScene` (already loaded in `world`) until the time is up; writes one line per
/// memory sample and a last summary line to `out`.
SoakReport RunSoak(platform::World& world, const std::string& startScene, const SoakOptions& options,
                   std::ostream& out);

/// "soak tracing: frames 1200 events 900 letters 14 words 3 scenes 4 restarts 0 rss 52000 -> 53100 kB (peak
/// 54000)"
std::string FormatSoakReport(const std::string& scene, const SoakReport& report);

}  // namespace jejak

#pragma once
// The robot of the letter album (--autotrace-album N): from the album it taps card 1, traces
// N letters one after another in the single-letter scene at a child's pace, goes back to the
// album and reports what the album recorded, one line per letter and the album's star
// counter last.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/autotrace/robot_finger.h"
#include "app/autotrace/stroke_atlas.h"
#include "platform/core/world.h"

namespace jejak::autotrace {

/// A five-year-old's steady pace: 2.5 world units a second (about 3 cm a second on a 10-inch
/// tablet, where a world unit is 1.2 cm), and 0.8 s from lifting the finger to pressing on the
/// next stroke's start.
RobotOptions ChildPace();

struct AlbumLetterRun {
  int id = 0;
  std::string title;
  bool completed = false;
  float seconds = 0;  ///< on the letter's timer when it was finished
  int stars = 0;      ///< as the album recorded them
  bool nextOpen = false;
};

struct AlbumRun {
  std::vector<AlbumLetterRun> letters;
  bool reachedEndScene = false;  ///< the last letter of the album led to the scene "Album"
  std::string starCounter;       ///< the album's counter once back there
  std::string problem;           ///< why the run stopped early
};

class AlbumRobot {
 public:
  AlbumRobot(platform::World& world, const StrokeAtlas& atlas, RobotOptions options = ChildPace());

  /// The album must be the active scene.
  AlbumRun Run(int letters);

  /// Press and release in the middle of a UI element.
  void Tap(const platform::Node& element);

 private:
  /// Steps until `ready` holds, at most `frames` frames; false when it never did.
  template <class F>
  bool StepUntil(F&& ready, int frames);

  platform::World& world_;
  RobotFinger finger_;
  RobotOptions options_;
};

/// "letter 3 ta stars 3 next-open yes"
std::string FormatAlbumLetter(const AlbumLetterRun& run);

}  // namespace jejak::autotrace

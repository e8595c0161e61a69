#pragma once
// Counts the time a child plays, for the report's minutes per day: the game's own time (frames
// stepped, nothing while the game is put away or its window sleeps at rest), added to the current
// child's "Seconds Played " + today every ten seconds and at a switch of child (Flush). A kill
// loses at most those ten seconds. One per world: the app starts it (world.Get<PlayClock>()).
#include <string>

#include "platform/core/world.h"

namespace jejak {

class PlayClock : public platform::Service {
 public:
  static constexpr double kFlushSeconds = 10;

  explicit PlayClock(platform::World& world) : world_(world) {}

  void RunStage(platform::FrameStage stage) override;
  /// Writes the whole seconds counted so far to today's key (the fraction waits for the next).
  void Flush();
  /// Seconds counted and not yet written.
  double Pending() const { return pending_; }

  /// Today's date ("YYYY-MM-DD"); the calendar's, or a test's.
  std::string (*today)() = nullptr;

 private:
  platform::World& world_;
  double pending_ = 0;
};

}  // namespace jejak

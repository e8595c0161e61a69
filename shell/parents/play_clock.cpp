/*
 * Gathers frame time at the end of each frame and hands it to the settings store in whole seconds,
 * under the date on which the flush happens.
 */
#include "shell/parents/play_clock.h"

#include <cmath>

#include "platform/time/calendar.h"
#include "shell/settings/play_record.h"
#include "shell/settings/settings_store.h"

namespace jejak {

void PlayClock::RunStage(platform::FrameStage stage) {
  if (stage != platform::FrameStage::EndOfFrame) return;
  pending_ += world_.GetTime().deltaTime;
  if (pending_ >= kFlushSeconds) Flush();
}

void PlayClock::Flush() {
  double whole = std::floor(pending_);
  if (whole < 1) return;
  // With 10.4 pending, 10 is written and 0.4 stays.
  pending_ -= whole;
  settings::AddSecondsPlayed(world_.Get<SettingsStore>(), today ? today() : platform::LocalDateToday(),
                             int(whole));
}

}  // namespace jejak

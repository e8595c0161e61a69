#include "app/kill_at_frame.h"

#include <signal.h>

namespace jejak {

void KillAtFrame::RunStage(platform::FrameStage stage) {
  // frameCount counts the frame being stepped.
  if (stage == platform::FrameStage::Input && frame_ > 0 && world_.GetTime().frameCount >= frame_)
    ::raise(SIGKILL);
}

}  // namespace jejak

/*
 * Counts down durable writes and raises SIGKILL when the count reaches zero; zero beforehand means
 * disarmed.
 */
#include "platform/storage/kill_point.h"

#include <signal.h>

namespace platform::storage {
namespace {
int writesLeft = 0;
}

void KillAfterDurableWrites(int count) {
  writesLeft = count > 0 ? count : 0;
}

void DurableWriteDone() {
  if (writesLeft > 0 && --writesLeft == 0) ::raise(SIGKILL);
}

}  // namespace platform::storage

/*
 * Turns SIGINT and SIGTERM into a flag that a loop polls through StopSignalled, so the work of
 * stopping happens outside the handler.
 */
#include "app/stop_signals.h"

#include <signal.h>

namespace jejak {
namespace {

volatile sig_atomic_t signalled = 0;

void OnStop(int signal) {
  if (signalled) {  // asked twice: stop waiting for the orderly end
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  signalled = 1;
}

}  // namespace

void CatchStopSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  // System calls interrupted by the signal are resumed where possible instead of failing with
  // EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool StopSignalled() {
  return signalled != 0;
}

}  // namespace jejak

#pragma once
// SIGINT and SIGTERM in a run without a window. A window run hears them through SDL as the
// player closing it; a headless run notes them here, so its frame loop ends the same way:
// the store saved, the exit status 0. A second signal while it is ending ends it at once.
namespace jejak {

/// Installs the handlers (once).
void CatchStopSignals();
/// True once SIGINT or SIGTERM has arrived.
bool StopSignalled();

}  // namespace jejak

#pragma once
// Crash tests from outside: a process told to die after its K-th durable write (a store commit
// or a replaced file) kills itself with SIGKILL right after that write, so a test can stop the
// game between any two writes and see what a start afterwards makes of the files. Off unless
// asked for (the game's --kill-after-write).
namespace platform::storage {

/// Dies with SIGKILL right after the `count`-th durable write from now; 0 never.
void KillAfterDurableWrites(int count);
/// Called by every durable write once it is done.
void DurableWriteDone();

}  // namespace platform::storage

// Every test executable runs with SDL's dummy video and audio drivers unless the caller chose
// others: no window opens and no sound device is probed (a missing sound card would cost each
// test process a failed open and log lines on stderr). Set here rather than through CTest so a
// test binary started by hand behaves the same.
#include <cstdlib>

namespace {

struct DummyDrivers {
  DummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};

const DummyDrivers dummyDrivers;

}  // namespace

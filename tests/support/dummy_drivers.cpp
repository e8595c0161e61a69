// Every test executable runs with SDL's dummy video and audio drivers unless the caller chose
// others: no window opens and no sound device is probed (a missing sound card would cost each
// test process a failed open and log lines on stderr). Set here rather than through CTest so a
// test binary started by hand behaves the same. The texts a parent reads are in Malay whatever the
// machine's locale (a test of the locale sets its own), and so are those of a game a test starts.
#include <cstdlib>

namespace {

struct DummyDrivers {
  DummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LANGUAGE", "ms", 1);
  }
};

const DummyDrivers dummyDrivers;

}  // namespace

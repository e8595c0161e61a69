#include "app/window_state.h"

#include <sstream>
#include <string>

#include "platform/storage/atomic_file.h"

namespace jejak {
namespace {
constexpr const char* kFile = "window.txt";
}

WindowState WindowState::Load(const std::filesystem::path& folder) {
  WindowState s;
  std::string text;
  // Three numbers: anything longer is not ours, and a FIFO or device is never waited on.
  if (!platform::storage::ReadWholeFile(folder / kFile, text, nullptr, 4096)) return s;
  std::istringstream in(text);
  int w = 0, h = 0, fs = 0;
  if (in >> w >> h >> fs && w >= 320 && h >= 240 && w <= 16384 && h <= 16384) {
    s.width = w;
    s.height = h;
    s.fullscreen = fs != 0;
  }
  return s;
}

bool WindowState::Save(const std::filesystem::path& folder) const {
  std::ostringstream out;
  out << width << ' ' << height << ' ' << (fullscreen ? 1 : 0) << '\n';
  return platform::storage::ReplaceFileAtomically(folder / kFile, out.str());
}

}  // namespace jejak

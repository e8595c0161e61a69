#pragma once
// Opening an outside address in the system browser or store app (through SDL_OpenURL).
//
// Addresses come from scene files, which are outside input, so only a well-formed https:
// address of an outside host is handed on (a scheme other than https, a missing host, spaces
// or control characters, and a host on this machine or its local network — loopback, private,
// link-local, "localhost", ".local" — are refused with a log line). Tests and headless runs never open a
// browser: until the window front end switches to opening for real, the opener only records what it would
// have opened.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"

namespace platform {

class UrlOpener : public Service {
 public:
  explicit UrlOpener(World&) {}

  /// True when the address was handed on (or recorded); false when it was refused.
  [[nodiscard]] bool Open(std::string_view url);
  /// True: addresses go to the system; false (the default): they are only recorded.
  void SetOpensForReal(bool real) { real_ = real; }
  bool OpensForReal() const { return real_; }
  /// Every address handed on, in order (recorded ones included).
  const std::vector<std::string>& Opened() const { return opened_; }

  /// An https address with an outside host and nothing a browser would have to guess about.
  static bool IsSafeAddress(std::string_view url);

 private:
  bool real_ = false;
  std::vector<std::string> opened_;
};

}  // namespace platform

#include "platform/log/log.h"

#include <cstdio>

namespace platform::log {
namespace {
std::vector<std::string>& Buffer() {
  static std::vector<std::string> lines;
  return lines;
}
bool echo = true;
constexpr size_t kMaxKept = 10000;  // a long run must not grow without bound
}  // namespace

void Write(std::string_view line) {
  auto& b = Buffer();
  if (b.size() >= kMaxKept) b.erase(b.begin(), b.begin() + kMaxKept / 2);
  b.emplace_back(line);
  if (echo) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

void Error(std::string_view line) {
  Write(std::string("error: ") + std::string(line));
}

const std::vector<std::string>& Lines() {
  return Buffer();
}

bool Contains(std::string_view text) {
  for (auto& l : Buffer())
    if (l.find(text) != std::string::npos) return true;
  return false;
}

void Clear() {
  Buffer().clear();
}
void SetEcho(bool toStderr) {
  echo = toStderr;
}

}  // namespace platform::log

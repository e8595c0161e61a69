/*
 * Every message passes through Keep, which stores it whether or not it is printed; the echo flags
 * decide only what also reaches stderr, and echo off silences errors too.
 */
#include "platform/log/log.h"

#include <cstdio>

namespace platform::log {
namespace {
std::vector<std::string>& Buffer() {
  static std::vector<std::string> lines;
  return lines;
}
bool echo = true;
bool infoEcho = true;
bool debugEcho = false;
constexpr size_t kMaxKept = 10000;  // a long run must not grow without bound

void Keep(std::string_view line, bool show) {
  auto& b = Buffer();
  // Dropping half at once makes the costly shift rare: the 10001st line leaves 5001 kept, and the
  // next 4999 are plain appends.
  if (b.size() >= kMaxKept) b.erase(b.begin(), b.begin() + kMaxKept / 2);
  b.emplace_back(line);
  // The view need not end in a zero, so its length is passed along.
  if (show) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}
}  // namespace

void Write(std::string_view line) {
  Keep(line, echo && infoEcho);
}

void Debug(std::string_view line) {
  Keep(std::string("debug: ") + std::string(line), echo && debugEcho);
}

void Error(std::string_view line) {
  Keep(std::string("error: ") + std::string(line), echo);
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
void SetInfoEcho(bool toStderr) {
  infoEcho = toStderr;
}
void SetDebugEcho(bool toStderr) {
  debugEcho = toStderr;
}

}  // namespace platform::log

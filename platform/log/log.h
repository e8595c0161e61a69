#pragma once
// The debug log: one line per message to stderr, and kept in memory so tests can read it.
#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

void Write(std::string_view line);
void Error(std::string_view line);  ///< same log, marked as an error

/// Lines written since the last Clear (tests).
const std::vector<std::string>& Lines();
bool Contains(std::string_view text);
void Clear();
/// Keeps the lines in memory only (tests that expect noisy failures).
void SetEcho(bool toStderr);

}  // namespace platform::log

#pragma once
// The debug log: one line per message to stderr, and kept in memory so tests can read it.
#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

void Write(std::string_view line);
void Error(std::string_view line);  ///< same log, marked as an error
/// Detail for whoever looks into a problem (what a library said on its own, ...): kept with the
/// other lines, marked "debug: ", and shown on stderr only when debug echo is on.
void Debug(std::string_view line);

/// Lines written since the last Clear (tests).
const std::vector<std::string>& Lines();
bool Contains(std::string_view text);
void Clear();
/// Keeps the lines in memory only (tests that expect noisy failures).
void SetEcho(bool toStderr);
/// Plain lines (Write) on stderr too (on by default; a player's window keeps them to the log
/// unless JEJAK_DEBUG is set). Errors always show.
void SetInfoEcho(bool toStderr);
/// Debug lines on stderr too (off by default; the game turns it on when JEJAK_DEBUG is set).
void SetDebugEcho(bool toStderr);

}  // namespace platform::log

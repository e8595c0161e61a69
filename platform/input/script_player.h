#pragma once
// Timed input for headless runs and demonstrations. One event per line:
//   FRAME down|move|up X Y          pointer in screen pixels (origin top left)
//   FRAME down|move|up world X Y    pointer in world units, through the main camera
//   FRAME key back|left|right|up|down|enter|backspace|space|f3 [down|up]   (both when omitted)
//   FRAME text WORDS...
// FRAME is the number of the frame (from 1) in which the event arrives. '#' starts a comment.
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace platform {

class ScriptPlayer {
 public:
  /// False with "line N: reason" for the first malformed line.
  [[nodiscard]] bool Parse(const std::string& text, std::string& error);
  /// A regular file of at most kMaxScriptBytes; false (naming the file) otherwise.
  [[nodiscard]] bool LoadFile(const std::string& path, std::string& error);
  static constexpr size_t kMaxScriptBytes = size_t(16) << 20;
  /// Queues every event of `frame` into the world's input (call before stepping that frame).
  void Feed(World& world, uint64_t frame);
  uint64_t LastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
  bool Empty() const { return events_.empty(); }
  /// Events are still to come (their frames must run).
  bool Pending() const { return next_ < events_.size(); }

 private:
  struct Event {
    uint64_t frame;
    std::string action;  // down, move, up, key, text
    bool world = false;
    Vec2 position{};
    Key key = Key::Back;
    int keyPhase = 0;  // 0 both, 1 down, 2 up
    std::string text;
  };
  std::vector<Event> events_;
  size_t next_ = 0;
};

}  // namespace platform

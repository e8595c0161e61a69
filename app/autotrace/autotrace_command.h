#pragma once
// The tracing scene from the command line:
//   --trace WORD        open the tracing scene on WORD (stored under "Word To Trace", as a
//                       level button stores it)
//   --autotrace WORD    play the tracing scene on WORD with the robot finger, one line per
//                       letter; the exit status is 0 only when every letter completed with no error
//   --autotrace-all     the same for every letter of the alphabet, each as a one-letter word
//   --sloppy            the robot finger wobbles across each stroke
//   --stray K           the robot finger leaves the letter K times in the word (each an error, the
//                       stroke then traced again)
// A catalogue word (its Rumi spelling or the codes of its letters) fills the word carrier as a level
// button would, and the Next button brings the catalogue's next word. The robot waits for the
// celebration and prints "word WORD stars N paid P total T".
//   --child             the robot finger traces as a young child: its pace changes, it wanders off
//                       the line as far as the letter allows, pauses, and hesitates on every start
//   --level N           the word comes as level N of a map would hand it over (stored under
//                       "Current Level Id" in this run): the finished word records level N's
//                       progress. Without it a trace run records no map progress at all.
//   --autotrace-album N from the letter album: tap card 1, trace N letters in the
//                       single-letter scene at a child's pace, report what the album recorded
//   --watch             in a window: the robot's frames are drawn and shown as a player's are, in
//                       real time at the window's pace (the start-up harness measures the processor
//                       while a child traces this way); without it a robot plays as fast as it can
//                       and shows nothing
// A word is a text of letter codes, one per Jawi letter: "sai" traces saya (ساي).
// The robot runs on the fixed time step and, without --data-dir, on a fresh data folder that
// is removed afterwards (RobotDataFolder): a test run must never record levels or stars in the
// player's store.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/core/world.h"

namespace jejak {

namespace autotrace {
class StrokeAtlas;
}

struct TraceOptions {
  std::string traceWord;      ///< --trace
  std::string autotraceWord;  ///< --autotrace
  bool autotraceAll = false;
  bool sloppy = false;
  int stray = 0;           ///< --stray
  bool child = false;      ///< --child
  uint32_t seed = 1;       ///< the child's moods (--seed)
  int autotraceAlbum = 0;  ///< --autotrace-album: letters to trace from the album
  int level = -1;          ///< --level: the map level handed over; -1 none
  bool watch = false;      ///< --watch: a window run shows the robot's frames

  bool Autotrace() const { return autotraceAll || !autotraceWord.empty() || autotraceAlbum > 0; }
};

/// Scene the command-line options open.
inline constexpr const char* kTracingSceneName = "tracing";
inline constexpr const char* kAlbumSceneName = "Album Suku Kata";

/// A word the code table can spell, with the signs of a phrase (a gap, ٢, a hyphen) after its letters:
/// empty `error` when it can.
[[nodiscard]] bool CheckTraceWord(const std::string& word, std::string& error);

/// The run of the options: make it before the settings store is first used.
class TraceRun {
 public:
  explicit TraceRun(const TraceOptions& options);
  ~TraceRun();
  TraceRun(const TraceRun&) = delete;
  TraceRun& operator=(const TraceRun&) = delete;

  bool Active() const { return !options_.traceWord.empty() || options_.Autotrace(); }
  bool Autotrace() const { return options_.Autotrace(); }
  /// Stores the word (and fills the carrier for a catalogue word) and names the tracing scene as
  /// the first scene (nothing when inactive).
  void Apply(platform::World& world, std::string& firstScene);
  /// Plays the scene loaded by Apply with the robot finger; the exit status. Frames are played without
  /// drawing them (unless watched); `afterFrame` (may be empty) is called after each one, to draw it
  /// when wanted. `stop` (may be empty) ends the run between letters, as a signal does.
  int Run(platform::World& world, std::ostream& out, std::function<void()> afterFrame = {},
          std::function<bool()> stop = {}) const;

 private:
  int RunAlbum(platform::World& world, const autotrace::StrokeAtlas& atlas, std::ostream& out,
               std::function<void()> afterFrame, std::function<bool()> stop) const;

  struct Sequence;  // the catalogue words the Next button walks through
  TraceOptions options_;
  std::shared_ptr<Sequence> sequence_;
};

}  // namespace jejak

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_command.h"
#include "app/autoplay/game_autoplay.h"
#include "app/autotrace/autotrace_command.h"

namespace jejak {

struct AppOptions {
  bool help = false;
  bool version = false;
  bool fullscreen = false;  ///< --fullscreen: this run's window full screen
  int windowWidth = 0;      ///< --window WIDTHxHEIGHT (0: the size remembered from the last run)
  int windowHeight = 0;
  /// --safe-area LEFT,TOP,RIGHT,BOTTOM: pixels at each edge the controls keep clear of, as a
  /// phone's notch and home bar ask (none on a desktop window).
  float safeArea[4] = {0, 0, 0, 0};
  bool mute = false;  ///< --mute: no sound this run
  bool headless = false;
  std::string scene;       ///< start here instead of the first scene
  int frames = -1;         ///< stop after this many frames (-1: run until quit)
  std::string scriptFile;  ///< timed pointer and key events
  std::string dataDir;     ///< settings store and level files
  std::optional<uint32_t> seed;
  std::string screenshotFile;  ///< written at the end of the run
  int screenshotEvery = 0;     ///< with screenshotDir: one picture every N frames
  std::string screenshotDir;
  bool sceneTimes = false;            ///< print when each scene's first frame was shown
  std::string frameTimesFile;         ///< --frame-times: one line per frame with its times
  std::string renderer;               ///< --renderer auto|software|accelerated (else JEJAK_RENDERER)
  std::vector<std::string> commands;  ///< one-shot commands such as --list-letters
  std::vector<std::string> toJawi;    ///< --to-jawi: the words after it
  int soakSeconds = 0;                ///< --soak: random play for this long (tools/soak)
  int killAtFrame = 0;                ///< --kill-at-frame N: SIGKILL as frame N begins (crash tests)
  int killAfterWrite = 0;             ///< --kill-after-write K: SIGKILL after the K-th durable write
  AutoplayOptions autoplay;           ///< --autoplay MAP N
  GameAutoplayOptions autoplayGame;   ///< --autoplay-game NAME [--wrong K]
  bool autoparent = false;            ///< --autoparent: the parent's robot through the parents' corner
  bool autoshop = false;              ///< --autoshop: a robot child through the shop
  TraceOptions trace;                 ///< --trace, --autotrace, --autotrace-all, --sloppy
};

[[nodiscard]] bool ParseCommandLine(int argc, char** argv, AppOptions& options, std::string& error);
/// "1280x800" to its two sides; false unless both fit a window (480x270 up to 16384 a side).
[[nodiscard]] bool ParseWindowSize(const std::string& text, int& width, int& height);
int RunGame(const AppOptions& options);

}  // namespace jejak

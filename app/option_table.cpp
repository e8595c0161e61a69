#include "app/option_table.h"

#include <algorithm>
#include <array>

namespace jejak {
namespace {

constexpr std::array kOptions{
    OptionHelp{"--help", "", "this list, then exit"},
    OptionHelp{"--version", "", "the game's version, then exit"},
    OptionHelp{"--fullscreen", "", "open the window full screen"},
    OptionHelp{"--window", "WIDTHxHEIGHT", "open the window at this size (not full screen)"},
    OptionHelp{"--mute", "", "play without sound this time (the sound settings stay as they are)"},
    OptionHelp{"--headless", "", "no window: fixed time step, offscreen drawing"},
    OptionHelp{"--scene", "NAME", "start in scene NAME instead of the first scene"},
    OptionHelp{"--frames", "N", "stop after N frames"},
    OptionHelp{"--script", "FILE", "timed pointer and key events"},
    OptionHelp{"--data-dir", "DIR", "keep the settings store and level files in DIR"},
    OptionHelp{"--seed", "N", "seed the shared random generator, so a run is repeatable"},
    OptionHelp{"--screenshot", "FILE", "a PNG of the last frame"},
    OptionHelp{"--screenshot-every", "N DIR", "a PNG every N frames into DIR"},
    OptionHelp{"--renderer", "auto|software|accelerated", "how the window draws (else JEJAK_RENDERER)"},
    OptionHelp{"--scene-times", "", "print when each scene's first frame is shown"},
    OptionHelp{"--frame-times", "FILE", "write each frame's update, draw and present times to FILE"},
    OptionHelp{"--trace", "WORD", "open the tracing scene on WORD (letter codes or a catalogue word)"},
    OptionHelp{"--autotrace", "WORD", "with --headless: a robot finger traces WORD"},
    OptionHelp{"--stray", "K", "the robot finger leaves the letter K times"},
    OptionHelp{"--level", "N", "the traced word comes as level N of a map"},
    OptionHelp{"--autotrace-all", "", "a robot finger traces every letter of the alphabet"},
    OptionHelp{"--sloppy", "", "the robot finger wobbles off the centre line"},
    OptionHelp{"--autotrace-album", "N", "with --headless: a robot traces N letters from the album"},
    OptionHelp{"--watch", "", "a robot run drawn in the window in real time"},
    OptionHelp{"--child", "", "the robot finger traces as a young child"},
    OptionHelp{"--soak", "SECONDS", "with --headless: random play for SECONDS"},
    OptionHelp{"--kill-at-frame", "N", "crash tests: the game kills itself as frame N begins"},
    OptionHelp{"--kill-after-write", "K", "crash tests: the game kills itself after its K-th durable write"},
    OptionHelp{"--list-letters", "", "the alphabet, one line a letter"},
    OptionHelp{"--list-words", "", "the word catalogue, one line a word"},
    OptionHelp{"--to-jawi", "WORD...", "each Rumi word and its Jawi spelling"},
    OptionHelp{"--list-maps", "", "the level maps' scene names"},
    OptionHelp{"--autoplay", "MAP N", "with --headless: a robot child plays N levels of map MAP"},
    OptionHelp{"--list-games", "", "the mini games' scene names, in the game chooser's order"},
    OptionHelp{"--autoplay-game", "NAME",
               "with --headless: a robot child plays the mini game NAME to its end"},
    OptionHelp{"--wrong", "K", "with --autoplay-game: the robot first makes K mistakes"},
};

}  // namespace

std::span<const OptionHelp> OptionTable() {
  return kOptions;
}

std::string HelpText() {
  std::string text =
      "usage: jejak [OPTION]...\n"
      "Jejak Jawi: trace the letters of the Jawi script. Without options it opens the game's window.\n\n";
  size_t width = 0;
  for (const OptionHelp& o : kOptions)
    width = std::max(width, std::string(o.name).size() + 1 + std::string(o.argument).size());
  for (const OptionHelp& o : kOptions) {
    std::string left = std::string(o.name) + (*o.argument ? std::string(" ") + o.argument : "");
    text += "  " + left + std::string(width - left.size() + 2, ' ') + o.meaning + "\n";
  }
  return text;
}

std::string VersionText() {
  return std::string("jejak-jawi ") + JEJAK_VERSION_STRING;
}

}  // namespace jejak

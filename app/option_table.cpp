/*
 * Reads the words after an option's name into AppOptions, through a constant table in which every
 * row pairs a name with its parser. A parser that takes words pulls them from OptionWords left to
 * right, checks them and returns false once Needs or Refuse has recorded the message, so the
 * failing step is the one that speaks. Lookup by name, the help listing and the span given to
 * callers all read that same table. A field may already hold a refused word when a parser returns
 * false, so the options are fit for use only after the whole parse has succeeded; main stops with
 * status 2 otherwise.
 */
#include "app/option_table.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sstream>

#include "app/game_app.h"
#include "platform/render/renderer.h"

namespace jejak {
namespace {

// The default upper bound of WholeInto, kept as long long so that a number beyond int is compared
// before it is narrowed.
constexpr long long kMaxInt = std::numeric_limits<int>::max();

// A number the robots' options take ("+5" and " 5" too, as strtol reads them): false unless it lies
// from `lowest` to `highest`.
bool InRange(const std::string& word, long lowest, long highest, int& out) {
  char* end = nullptr;
  long n = std::strtol(word.c_str(), &end, 10);
  // The empty word needs its own test: strtol gives 0 for it and leaves end on the terminator, so
  // it would pass wherever 0 is allowed. *end refuses trailing text such as "12x" and words with
  // no number at all. A number too large for long comes back as the largest long, which is above
  // every limit passed here.
  if (word.empty() || *end || n < lowest || n > highest) return false;
  out = int(n);
  return true;
}

// `word` as such a number; else false with "NAME needs NEEDS, not "WORD"".
bool Counted(OptionWords& w, const std::string& word, long lowest, long highest, const std::string& needs,
             int& out) {
  // Needs runs only when the number was refused, and its false becomes the result; out then keeps
  // its earlier value.
  return InRange(word, lowest, highest, out) || w.Needs(needs + ", not \"" + word + "\"");
}

// The next word as a whole number from Min to Max (digits only) into an int field.
template <long long Min, long long Max = kMaxInt>
bool WholeInto(OptionWords& w, int& out) {
  // Read as long long first, so the range is checked before the cast. With Max no larger than
  // kMaxInt and Min not negative, the cast loses nothing.
  long long n = 0;
  if (!w.Whole(n, Min, Max)) return false;
  out = int(n);
  return true;
}

bool Window(OptionWords& w, AppOptions& o) {
  std::string v;
  if (!w.Next(v)) return false;
  // The limits are enforced by ParseWindowSize; the text below only tells them to the player, so
  // the two must be kept in agreement.
  return ParseWindowSize(v, o.windowWidth, o.windowHeight) ||
         w.Needs("WIDTHxHEIGHT (at least 480x270), not \"" + v + "\"");
}

// Four whole numbers of pixels, joined by commas.
bool SafeArea(OptionWords& w, AppOptions& o) {
  std::string v;
  if (!w.Next(v)) return false;
  std::istringstream in(v);
  std::string part;
  int n = 0;
  bool ok = true;
  while (ok && std::getline(in, part, ',')) {
    // n < 4 is tested before the slot is written, so a fifth number is refused instead of landing
    // past the last edge. At most four digits caps a number at 9999 and keeps std::stoi from
    // throwing. "10,0,x,5" stops at the x with n at 2 and is refused; an empty word never enters
    // the loop and fails on n == 4.
    ok = n < 4 && !part.empty() && part.size() <= 4 &&
         part.find_first_not_of("0123456789") == std::string::npos;
    if (ok) o.safeArea[n++] = float(std::stoi(part));
  }
  return (ok && n == 4) || w.Needs("LEFT,TOP,RIGHT,BOTTOM in pixels, not \"" + v + "\"");
}

bool Scene(OptionWords& w, AppOptions& o) {
  return w.Next(o.scene) && (!o.scene.empty() || w.Needs("a scene name"));
}

bool Script(OptionWords& w, AppOptions& o) {
  return w.Next(o.scriptFile) && (!o.scriptFile.empty() || w.Needs("a file"));
}

bool DataDir(OptionWords& w, AppOptions& o) {
  if (!w.Next(o.dataDir)) return false;
  std::error_code ec;
  // A folder that does not exist yet is accepted; only an existing path that is no folder is
  // refused. The error_code overloads keep an unreadable path from throwing.
  bool file = std::filesystem::exists(o.dataDir, ec) && !std::filesystem::is_directory(o.dataDir, ec);
  return (!o.dataDir.empty() && !file) || w.Needs("a folder, not \"" + o.dataDir + "\"");
}

bool Seed(OptionWords& w, AppOptions& o) {
  long long n = 0;
  // Bounded by uint32_t, not int: 4294967295 is accepted and 4294967296 refused, so two different
  // numbers never give the same seed.
  if (!w.Whole(n, 0, std::numeric_limits<uint32_t>::max())) return false;
  o.seed = uint32_t(n);
  return true;
}

bool ScreenshotEvery(OptionWords& w, AppOptions& o) {
  // The && keeps the order of the command line: the interval is read first, then the folder. An
  // interval of 0 is refused.
  return WholeInto<1>(w, o.screenshotEvery) && w.Next(o.screenshotDir);
}

bool Renderer(OptionWords& w, AppOptions& o) {
  // Used only to check the word. The text itself is stored, and ChooseRenderer parses it again
  // when the window opens.
  platform::RendererChoice choice;
  if (!w.Next(o.renderer)) return false;
  return platform::ParseRendererChoice(o.renderer, choice) ||
         w.Needs("auto, software or accelerated, not \"" + o.renderer + "\"");
}

// The word of --trace and --autotrace: letter codes only.
bool TraceWord(OptionWords& w, std::string& out) {
  std::string error;
  if (!w.Next(out, "a word")) return false;
  // Refuse passes the reason on as it stands, where Needs would put the option's name and "needs"
  // before it.
  return CheckTraceWord(out, error) || w.Refuse(error);
}

bool AutotraceAlbum(OptionWords& w, AppOptions& o) {
  std::string v;
  return w.Next(v, "a number of letters") &&
         Counted(w, v, 1, 1000, "a number of letters from 1", o.trace.autotraceAlbum);
}

bool Autoplay(OptionWords& w, AppOptions& o) {
  const char* missing = "a map's scene name and a number of levels";
  std::string map, levels;
  // Both words are read before either is checked, so a command line that ends after the map gives
  // the same message as one that ends before it.
  if (!w.Next(map, missing) || !w.Next(levels, missing)) return false;
  if (!Counted(w, levels, 1, 1000, "a number of levels from 1", o.autoplay.levels)) return false;
  const auto& maps = MapSceneNames();
  if (std::find(maps.begin(), maps.end(), map) == maps.end())
    return w.Refuse(w.Name() + ": \"" + map + "\" is not a map (jejak --list-maps)");
  // Stored only once the name has been found among the known maps.
  o.autoplay.map = map;
  return true;
}

bool AutoplayGame(OptionWords& w, AppOptions& o) {
  std::string v;
  if (!w.Next(v, "a game's scene name")) return false;
  for (const MiniGameTile& tile : MiniGameTiles())
    if (tile.scene == v) {
      o.autoplayGame.game = v;
      return true;
    }
  // Reached when no tile matched; the game field is then left untouched.
  return w.Refuse(w.Name() + ": \"" + v + "\" is not a game (jejak --list-games)");
}

// A one-shot command such as --list-letters: run after the parse, in the order given.
bool Command(OptionWords& w, AppOptions& o) {
  o.commands.push_back(w.Name());
  return true;
}

bool ToJawi(OptionWords& w, AppOptions& o) {
  // Rest takes everything up to the end of the command line, so an option written after --to-jawi
  // is read as a word to spell. The command is queued only when there was at least one word.
  return w.Rest(o.toJawi, "at least one word") && Command(w, o);
}

// Returns true so that a switch's whole parser fits in one expression.
bool On(bool& flag) {
  flag = true;
  return true;
}

using Row = CommandLineOption;

// The order here is the order of --help. A row's word count must match what its parser reads:
// --screenshot-every declares 2 for its number and its folder. The lambdas capture nothing, which
// lets them become plain function pointers inside a constant table.
constexpr std::array kOptions{
    Row{"--help", "", 0, "this list, then exit", [](OptionWords&, AppOptions& o) { return On(o.help); }},
    Row{"--version", "", 0, "the game's version, then exit",
        [](OptionWords&, AppOptions& o) { return On(o.version); }},
    Row{"--fullscreen", "", 0, "open the window full screen",
        [](OptionWords&, AppOptions& o) { return On(o.fullscreen); }},
    Row{"--window", "WIDTHxHEIGHT", 1, "open the window at this size (not full screen)", Window},
    Row{"--safe-area", "LEFT,TOP,RIGHT,BOTTOM", 1, "keep the controls this many pixels clear of each edge",
        SafeArea},
    Row{"--mute", "", 0, "play without sound this time (the sound settings stay as they are)",
        [](OptionWords&, AppOptions& o) { return On(o.mute); }},
    Row{"--headless", "", 0, "no window: fixed time step, offscreen drawing",
        [](OptionWords&, AppOptions& o) { return On(o.headless); }},
    Row{"--scene", "NAME", 1, "start in scene NAME instead of the first scene", Scene},
    Row{"--frames", "N", 1, "stop after N frames",
        [](OptionWords& w, AppOptions& o) { return WholeInto<0>(w, o.frames); }},
    Row{"--script", "FILE", 1, "timed pointer and key events", Script},
    Row{"--data-dir", "DIR", 1, "keep the settings store and level files in DIR", DataDir},
    Row{"--seed", "N", 1, "seed the shared random generator, so a run is repeatable", Seed},
    Row{"--screenshot", "FILE", 1, "a PNG of the last frame",
        [](OptionWords& w, AppOptions& o) { return w.Next(o.screenshotFile); }},
    Row{"--screenshot-every", "N DIR", 2, "a PNG every N frames into DIR", ScreenshotEvery},
    Row{"--renderer", "auto|software|accelerated", 1, "how the window draws (else JEJAK_RENDERER)", Renderer},
    Row{"--scene-times", "", 0, "print when each scene's first frame is shown",
        [](OptionWords&, AppOptions& o) { return On(o.sceneTimes); }},
    Row{"--frame-times", "FILE", 1, "write each frame's update, draw and present times to FILE",
        [](OptionWords& w, AppOptions& o) { return w.Next(o.frameTimesFile); }},
    Row{"--trace", "WORD", 1, "open the tracing scene on WORD (letter codes or a catalogue word)",
        [](OptionWords& w, AppOptions& o) { return TraceWord(w, o.trace.traceWord); }},
    Row{"--autotrace", "WORD", 1, "with --headless: a robot finger traces WORD",
        [](OptionWords& w, AppOptions& o) { return TraceWord(w, o.trace.autotraceWord); }},
    Row{"--stray", "K", 1, "the robot finger leaves the letter K times",
        [](OptionWords& w, AppOptions& o) {
          // With no word left, NextOrEmpty gives "", which Counted refuses, so a bare --stray is
          // told the allowed range.
          return Counted(w, w.NextOrEmpty(), 0, 1000, "a whole number from 0 to 1000", o.trace.stray);
        }},
    Row{"--level", "N", 1, "the traced word comes as level N of a map",
        [](OptionWords& w, AppOptions& o) {
          return Counted(w, w.NextOrEmpty(), 0, 1000000, "a level id from 0 to 1000000", o.trace.level);
        }},
    Row{"--autotrace-all", "", 0, "a robot finger traces every letter of the alphabet",
        [](OptionWords&, AppOptions& o) { return On(o.trace.autotraceAll); }},
    Row{"--sloppy", "", 0, "the robot finger wobbles off the centre line",
        [](OptionWords&, AppOptions& o) { return On(o.trace.sloppy); }},
    Row{"--autotrace-album", "N", 1, "with --headless: a robot traces N letters from the album",
        AutotraceAlbum},
    Row{"--watch", "", 0, "a robot run drawn in the window in real time",
        [](OptionWords&, AppOptions& o) { return On(o.trace.watch); }},
    Row{"--child", "", 0, "the robot finger traces as a young child",
        [](OptionWords&, AppOptions& o) { return On(o.trace.child); }},
    Row{"--soak", "SECONDS", 1, "with --headless: random play for SECONDS",
        [](OptionWords& w, AppOptions& o) { return WholeInto<1, 10000000>(w, o.soakSeconds); }},
    Row{"--kill-at-frame", "N", 1, "crash tests: the game kills itself as frame N begins",
        [](OptionWords& w, AppOptions& o) { return WholeInto<1>(w, o.killAtFrame); }},
    Row{"--kill-after-write", "K", 1, "crash tests: the game kills itself after its K-th durable write",
        [](OptionWords& w, AppOptions& o) { return WholeInto<1>(w, o.killAfterWrite); }},
    Row{"--list-letters", "", 0, "the alphabet, one line a letter", Command},
    Row{"--list-words", "", 0, "the word catalogue, one line a word", Command},
    Row{"--to-jawi", "WORD...", kEveryWord, "each Rumi word and its Jawi spelling", ToJawi},
    Row{"--list-maps", "", 0, "the level maps' scene names", Command},
    Row{"--autoplay", "MAP N", 2, "with --headless: a robot child plays N levels of map MAP", Autoplay},
    Row{"--list-games", "", 0, "the mini games' scene names, in the game chooser's order", Command},
    Row{"--autoplay-game", "NAME", 1, "with --headless: a robot child plays the mini game NAME to its end",
        AutoplayGame},
    Row{"--autoparent", "", 0, "with --headless: a robot parent through the parents' corner and two children",
        [](OptionWords&, AppOptions& o) { return On(o.autoparent); }},
    Row{"--wrong", "K", 1, "with --autoplay-game: the robot first makes K mistakes",
        [](OptionWords& w, AppOptions& o) {
          std::string v;
          return w.Next(v, "a number of wrong cards") &&
                 Counted(w, v, 0, 1000, "a whole number from 0 to 1000", o.autoplayGame.wrong);
        }},
    Row{"--autoshop", "", 0, "with --headless: a robot child tries, buys and wears the owl's outfits",
        [](OptionWords&, AppOptions& o) { return On(o.autoshop); }},
};

}  // namespace

std::span<const CommandLineOption> OptionTable() {
  // A view of the constant table, not a copy; it stays valid for the whole run.
  return kOptions;
}

const CommandLineOption* FindOption(const std::string& name) {
  // -h is turned into the full name first, so the short form needs no row of its own and --help
  // lists the option once.
  const std::string full = name == "-h" ? "--help" : name;
  for (const CommandLineOption& o : kOptions)
    if (full == o.name) return &o;
  return nullptr;
}

std::string HelpText() {
  std::string text =
      "usage: jejak [OPTION]...\n"
      "Jejak Jawi: trace the letters of the Jawi script. Without options it opens the game's window.\n\n";
  // Widest name and argument with the space between them, 36 for --renderer. Switches are measured
  // with that space too, so width is never below a row's own length and the unsigned subtraction
  // below cannot wrap.
  size_t width = 0;
  for (const CommandLineOption& o : kOptions)
    width = std::max(width, std::string(o.name).size() + 1 + std::string(o.argument).size());
  for (const CommandLineOption& o : kOptions) {
    std::string left = std::string(o.name) + (*o.argument ? std::string(" ") + o.argument : "");
    // Pads to a common column: --mute has 6 characters, so 36 - 6 + 2 gives 32 spaces, while the
    // widest row keeps 2.
    text += "  " + left + std::string(width - left.size() + 2, ' ') + o.meaning + "\n";
  }
  return text;
}

std::string VersionText() {
  // No line end here, since main prints this with puts, which adds one; HelpText goes through
  // fputs and ends its own lines.
  return std::string("jejak-jawi ") + JEJAK_VERSION_STRING;
}

}  // namespace jejak

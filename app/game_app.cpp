#include "app/game_app.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>

#include "app/game_runners.h"
#include "app/game_session.h"
#include "app/kill_at_frame.h"
#include "app/option_table.h"
#include "app/robot_data_folder.h"
#include "content/content_commands.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/render/renderer.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/kill_point.h"

namespace jejak {

std::string Usage() {
  return HelpText();
}

// "1280x800": both sides whole numbers, at least the window's smallest size and at most 16384.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto side = [](std::string_view v, int min, int& out) {
    auto [stop, failure] = std::from_chars(v.data(), v.data() + v.size(), out);
    return !v.empty() && failure == std::errc() && stop == v.data() + v.size() && out >= min && out <= 16384;
  };
  std::string_view t = text;
  return side(t.substr(0, x), 480, width) && side(t.substr(x + 1), 270, height);
}

bool ParseCommandLine(int argc, char** argv, AppOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // Digits only, and a value that fits: a number that does not is refused, never wrapped.
    auto number = [&](long long& out, long long min, long long max) {
      std::string v;
      if (!value(v)) return false;
      const char* end = v.data() + v.size();
      auto [stop, failure] = std::from_chars(v.data(), end, out);
      bool tooLarge = failure == std::errc::result_out_of_range || (failure == std::errc() && out > max);
      if (v.empty() || tooLarge || failure != std::errc() || stop != end || out < min) {
        error = a + " needs a whole number of " +
                (tooLarge ? "at most " + std::to_string(max) : "at least " + std::to_string(min)) +
                ", not \"" + v + "\"";
        return false;
      }
      return true;
    };
    long long n = 0;
    if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--fullscreen")
      o.fullscreen = true;
    else if (a == "--mute")
      o.mute = true;
    else if (a == "--window") {
      std::string v;
      if (!value(v)) return false;
      if (!ParseWindowSize(v, o.windowWidth, o.windowHeight)) {
        error = a + " needs WIDTHxHEIGHT (at least 480x270), not \"" + v + "\"";
        return false;
      }
    } else if (a == "--headless")
      o.headless = true;
    else if (a == "--scene") {
      if (!value(o.scene)) return false;
      if (o.scene.empty()) {
        error = a + " needs a scene name";
        return false;
      }
    } else if (a == "--frames") {
      if (!number(n, 0, std::numeric_limits<int>::max())) return false;
      o.frames = int(n);
    } else if (a == "--script") {
      if (!value(o.scriptFile)) return false;
      if (o.scriptFile.empty()) {
        error = a + " needs a file";
        return false;
      }
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
      std::error_code ec;
      if (o.dataDir.empty() ||
          (std::filesystem::exists(o.dataDir, ec) && !std::filesystem::is_directory(o.dataDir, ec))) {
        error = a + " needs a folder, not \"" + o.dataDir + "\"";
        return false;
      }
    } else if (a == "--seed") {
      if (!number(n, 0, std::numeric_limits<uint32_t>::max())) return false;
      o.seed = uint32_t(n);
    } else if (a == "--screenshot") {
      if (!value(o.screenshotFile)) return false;
    } else if (a == "--screenshot-every") {
      if (!number(n, 1, std::numeric_limits<int>::max())) return false;
      o.screenshotEvery = int(n);
      if (!value(o.screenshotDir)) return false;
    } else if (a == "--soak") {
      if (!number(n, 1, 10000000)) return false;
      o.soakSeconds = int(n);
    } else if (a == "--kill-at-frame") {
      if (!number(n, 1, std::numeric_limits<int>::max())) return false;
      o.killAtFrame = int(n);
    } else if (a == "--kill-after-write") {
      if (!number(n, 1, std::numeric_limits<int>::max())) return false;
      o.killAfterWrite = int(n);
    } else if (a == "--renderer") {
      platform::RendererChoice choice;
      if (!value(o.renderer)) return false;
      if (!platform::ParseRendererChoice(o.renderer, choice)) {
        error = a + " needs auto, software or accelerated, not \"" + o.renderer + "\"";
        return false;
      }
    } else if (a == "--scene-times") {
      o.sceneTimes = true;
    } else if (a == "--frame-times") {
      if (!value(o.frameTimesFile)) return false;
    } else if (a == "--list-letters" || a == "--list-words" || a == "--list-maps" || a == "--list-games") {
      o.commands.push_back(a);
    } else if (a == "--to-jawi") {
      if (i + 1 >= argc) {
        error = a + " needs at least one word";
        return false;
      }
      o.commands.push_back(a);
      o.toJawi.assign(argv + i + 1, argv + argc);  // every word after it
      i = argc;
    } else if (int r = ParseTraceOption(argc, argv, i, o.trace, error)) {
      if (r < 0) return false;
    } else if (int r2 = ParseAutoplayOption(argc, argv, i, o.autoplay, error)) {
      if (r2 < 0) return false;
    } else if (int r3 = ParseGameAutoplayOption(argc, argv, i, o.autoplayGame, error)) {
      if (r3 < 0) return false;
    } else {
      error = "unknown option \"" + a + "\"";
      return false;
    }
  }
  // Options that cannot work together are refused rather than ignored.
  if (o.soakSeconds > 0 && !o.headless) {
    error = "--soak needs --headless";
    return false;
  }
  if (o.trace.level >= 0 && o.trace.traceWord.empty() && !o.trace.Autotrace()) {
    error = "--level needs a word (--trace WORD or --autotrace WORD)";
    return false;
  }
  return CheckGameAutoplayOptions(o.autoplayGame, error);
}

namespace {

// The one-shot commands (--list-letters, --to-jawi, ...): the exit status of the first, or none.
std::optional<int> RunCommand(const AppOptions& options) {
  for (auto& cmd : options.commands) {
    int code = 0;
    if (cmd == "--to-jawi") return content::PrintJawiSpellings(options.toJawi, std::cout, std::cerr);
    if (cmd == "--list-maps") return PrintMapSceneNames(std::cout);
    if (cmd == "--list-games") return PrintMiniGameNames(std::cout);
    if (content::HandleCommand(cmd, std::cout, code)) return code;
    std::fprintf(stderr, "jejak: %s is not available in this build\n", cmd.c_str());
    return 2;
  }
  return std::nullopt;
}

// The robot the options start, which plays on a data folder of its own; empty for a player's run.
std::string RobotName(const AppOptions& options) {
  if (options.soakSeconds > 0) return "soak";
  if (options.autoplay.Active()) return "autoplay";
  if (options.autoplayGame.Active()) return "autoplay-game";
  if (options.trace.Autotrace()) return "autotrace";
  return "";
}

// The data folder: the one given, a robot's own, or the player's (named here: the engine knows no game).
bool ChooseDataFolder(const AppOptions& options) {
  platform::storage::SetDataFolderName("JejakJawi", "JejakJawi", "jejak-jawi");
  if (options.dataDir.empty()) return true;
  platform::storage::SetDataFolder(options.dataDir);
  if (!platform::storage::DataFolder().empty()) return true;
  std::fprintf(stderr, "jejak: --data-dir \"%s\" cannot be made a folder\n", options.dataDir.c_str());
  return false;
}

}  // namespace

int RunGame(const AppOptions& options) {
  if (auto status = RunCommand(options)) return *status;
  if (options.seed) platform::random::Seed(*options.seed);
  // What libraries say on their own (ALSA looking for a card, ...) is shown only when asked for.
  // A player's window says only what went wrong; the rest of the log is for whoever asks for it.
  const char* debug = std::getenv("JEJAK_DEBUG");
  const bool debugAsked = debug && *debug;
  platform::log::SetDebugEcho(debugAsked);
  if (!options.headless) platform::log::SetInfoEcho(debugAsked);
  if (!ChooseDataFolder(options)) return 2;
  platform::storage::KillAfterDurableWrites(options.killAfterWrite);
  // Before the settings store opens: a robot never plays in the player's own folder.
  const std::string robot = RobotName(options);
  RobotDataFolder robotFolder(robot, !robot.empty() && options.dataDir.empty());
  if (!robotFolder.Problem().empty()) {
    std::fprintf(stderr, "jejak: %s\n", robotFolder.Problem().c_str());
    return 2;
  }
  TraceOptions trace = options.trace;
  if (options.seed) trace.seed = *options.seed;  // the --child robot's moods too
  TraceRun traceRun(trace);
  GameSession game;
  if (auto status = OpenGame(options, traceRun, game)) return *status;
  if (options.killAtFrame > 0) game.world.Get<KillAtFrame>().SetFrame(uint64_t(options.killAtFrame));
  if (options.soakSeconds > 0) return RunSoakPlay(options, game);
  if (options.autoplay.Active()) return RunAutoplayRoad(options, game);
  if (options.autoplayGame.Active()) return RunGameAutoplayRoad(options, game);
  if (traceRun.Autotrace()) return RunAutotrace(options, traceRun, game);
  return RunPlayer(options, game);
}

}  // namespace jejak

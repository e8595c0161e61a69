#include "app/game_app.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/game_runners.h"
#include "app/game_session.h"
#include "app/kill_at_frame.h"
#include "app/robot_data_folder.h"
#include "content/content_commands.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/kill_point.h"

namespace jejak {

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
  if (options.autoparent) return "autoparent";
  if (options.autoshop) return "autoshop";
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
  if (options.autoparent) return RunParentsRoad(options, game);
  if (options.autoshop) return RunShopAutoplayRoad(options, game);
  if (traceRun.Autotrace()) return RunAutotrace(options, traceRun, game);
  return RunPlayer(options, game);
}

}  // namespace jejak

#pragma once
// One runner per mode, each playing an opened GameSession to its end and giving the exit status.
// The modes that show their frames end each one with the same FrameStep (app/frame_step.h).
#include "app/game_session.h"

namespace jejak {

struct AppOptions;
class TraceRun;

/// A player's game (or a headless run of --frames): frames drawn when something may have
/// changed, paced to the display, asleep while nothing moves; F3 shows what a frame costs.
int RunPlayer(const AppOptions& options, GameSession& game);
/// --autotrace, --autotrace-all, --autotrace-album: the robot finger, seen only when --watch'ed.
int RunAutotrace(const AppOptions& options, const TraceRun& traceRun, GameSession& game);
/// --autoplay MAP N: the robot child along the whole road.
int RunAutoplayRoad(const AppOptions& options, GameSession& game);
/// --autoplay-game NAME [--wrong K]: the robot child through the game chooser into a mini game.
int RunGameAutoplayRoad(const AppOptions& options, GameSession& game);
/// --autoparent: the parent's robot through the parents' corner.
int RunParentsRoad(const AppOptions& options, GameSession& game);
/// --autoshop: the robot child through the shop and onto a map to see the owl dressed.
int RunShopAutoplayRoad(const AppOptions& options, GameSession& game);
/// --soak SECONDS: random play.
int RunSoakPlay(const AppOptions& options, GameSession& game);

}  // namespace jejak

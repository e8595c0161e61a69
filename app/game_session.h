#pragma once
// The game made ready to play, whatever the mode: the store opened (a second copy stops here),
// the front end, the world's clock and screen, the asset folders and fonts, the registrations,
// the scene list and the first scene loaded. Every runner (app/game_runners.h) plays one.
#include <memory>
#include <optional>
#include <string>

#include "app/frontend.h"
#include "platform/core/world.h"
#include "platform/input/script_player.h"

namespace jejak {

struct AppOptions;
class TraceRun;

struct GameSession {
  std::unique_ptr<Frontend> frontend;  // declared before the world: the world, whose services
  platform::World world;               // draw through the front end, goes first
  platform::ScriptPlayer script;       // --script
  std::string firstScene;
};

/// Opens `game` for `options` (the trace run's word stored and its scene chosen first). Empty when
/// the game is ready to play; else the exit status, the reason said on stderr.
[[nodiscard]] std::optional<int> OpenGame(const AppOptions& options, TraceRun& traceRun, GameSession& game);

}  // namespace jejak

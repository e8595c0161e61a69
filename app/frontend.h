#pragma once
// Where the frames go: a real window with its events, or the headless driver (offscreen
// drawing, fixed time step, scripted input only).
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/render/renderer.h"

namespace jejak {

class Frontend {
 public:
  virtual ~Frontend() = default;
  /// Turns pending window events into input; false once the player closed the game.
  virtual bool PumpEvents(platform::World& world) = 0;
  /// Blocks until something happens (an event, or the timeout) when the world is idle.
  virtual void WaitWhileIdle(platform::World& world) = 0;
  virtual platform::Renderer& GetRenderer() = 0;
  /// Shows the frame, capped to the display's refresh rate.
  virtual void EndFrame() { GetRenderer().Present(); }
  /// Remembers what the next run should open with (window size).
  virtual void SaveState() {}
};

std::unique_ptr<Frontend> MakeHeadlessFrontend(std::string& error);
std::unique_ptr<Frontend> MakeWindowFrontend(std::string& error);

}  // namespace jejak

#pragma once
// --kill-at-frame N: the game kills itself with SIGKILL as frame N begins (every frame before it
// done, its writes committed), the way a phone ends an app; crash tests stop it at each frame in
// turn and look at what a start afterwards finds. --kill-after-write is its match between writes.
#include <cstdint>

#include "platform/core/world.h"

namespace jejak {

class KillAtFrame : public platform::Service {
 public:
  explicit KillAtFrame(platform::World& world) : world_(world) {}
  void SetFrame(uint64_t frame) { frame_ = frame; }
  void RunStage(platform::FrameStage stage) override;

 private:
  platform::World& world_;
  uint64_t frame_ = 0;  // 0: never
};

}  // namespace jejak

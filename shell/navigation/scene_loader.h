#pragma once
// A resumable scene load for buttons that change scene from a routine.
#include <string>

#include "platform/core/world.h"
#include "platform/schedule/routine.h"

namespace jejak {

class SceneLoader {
 public:
  /// Ends at once for an empty name; otherwise asks for the scene at once, yields one
  /// frame and ends.
  static platform::Routine LoadSceneAsync(platform::World& world, std::string sceneName);
};

}  // namespace jejak

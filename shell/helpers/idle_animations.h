#pragma once
// Idle life for scenery and toys: a random animator trigger every few seconds, and a spinner
// that changes between authored spin tweens.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace jejak {

class DefaultAnimationController : public platform::Component {
 public:
  float delay = 1, repeat = 5;  ///< seconds before the first trigger, and between triggers
  std::vector<std::string> animationName;

  template <class F>
  void Fields(F& f) {
    f("delay", delay);
    f("repeat", repeat);
    f("animationName", animationName);
  }

  void OnSceneStart() override;
  /// Fires one trigger of animationName, chosen at random, on this node's animator.
  void PlayRandomAnimationClip();
  void PlayAnimationClip(const std::string& clipName);
};

class FidgetSpinner : public platform::Component {
 public:
  std::vector<std::string> spinName;  ///< tween ids on this node

  template <class F>
  void Fields(F& f) {
    f("spinName", spinName);
  }

  void OnSceneStart() override { PlayContinuousSpin(); }
  /// A random spin after 1 second, then every 3 seconds.
  void PlayContinuousSpin();
  void PlayRandomSpin();
  /// Pauses the node's tweens and restarts the one with id `name`.
  void PlaySpin(const std::string& name);
  // A fixed speed: the random changes stop.
  void PlayIdle() { PlayFixed("idle"); }
  void PlaySlowSpin() { PlayFixed("slow"); }
  void PlayMediumSpin() { PlayFixed("medium"); }
  void PlayFastSpin() { PlayFixed("fast"); }
  void PlayVeryFastSpin() { PlayFixed("very fast"); }

 private:
  void PlayFixed(const std::string& name);
};

}  // namespace jejak

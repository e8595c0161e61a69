/*
 * Plays idle motion on repeating timers: one component sets animator triggers, the other restarts
 * tweens, and both draw a random name from a list filled by the scene.
 */
#include "shell/helpers/idle_animations.h"

#include "platform/anim/animator.h"
#include "platform/core/node.h"
#include "platform/random/random.h"
#include "platform/tween/tweens.h"

namespace jejak {

void DefaultAnimationController::OnSceneStart() {
  InvokeRepeating([this] { PlayRandomAnimationClip(); }, delay, repeat);
}

void DefaultAnimationController::PlayRandomAnimationClip() {
  // An empty list has no valid index to draw, so the tick does nothing.
  if (animationName.empty()) return;
  PlayAnimationClip(animationName[size_t(platform::random::Range(0, int(animationName.size())))]);
}

void DefaultAnimationController::PlayAnimationClip(const std::string& clipName) {
  if (auto* animator = GetNode().GetComponent<platform::Animator>()) animator->SetTrigger(clipName);
}

void FidgetSpinner::PlayContinuousSpin() {
  InvokeRepeating([this] { PlayRandomSpin(); }, 1, 3);
}

void FidgetSpinner::PlayRandomSpin() {
  if (spinName.empty()) return;
  PlaySpin(spinName[size_t(platform::random::Range(0, int(spinName.size())))]);
}

void FidgetSpinner::PlaySpin(const std::string& name) {
  // Pausing first keeps the previous spin from turning the node along with the new one.
  platform::tweens::Pause(GetNode());
  platform::tweens::Restart(GetNode(), name);
}

void FidgetSpinner::PlayFixed(const std::string& name) {
  // Without this, the next random tick would replace the chosen speed.
  CancelInvoke();
  PlaySpin(name);
}

}  // namespace jejak

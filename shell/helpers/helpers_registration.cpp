/*
 * Binds the scene helpers to the type names used in scene files, and gives some of them operations
 * that are called by name. The strings are the link to the scene data: a C++ method can be renamed
 * freely, but changing its string breaks the scenes that use it. Components registered without
 * operations act by themselves, on load, scene start or pointer events.
 */
#include "shell/helpers/helpers_registration.h"

#include "platform/assets/component_registry.h"
#include "shell/helpers/button_scaling.h"
#include "shell/helpers/destroyer.h"
#include "shell/helpers/dont_destroy.h"
#include "shell/helpers/idle_animations.h"
#include "shell/helpers/platform_filters.h"
#include "shell/helpers/scenery_helpers.h"
#include "shell/helpers/set_active.h"

namespace jejak {

void RegisterSceneHelperComponents(platform::ComponentRegistry& registry) {
  // The This variants act on the component's own node or its parent; the others take a target
  // node.
  registry.Register<SetActive>("SetActive")
      .Operation("SetActiveTrue", &SetActive::SetActiveTrue)
      .Operation("SetActiveFalse", &SetActive::SetActiveFalse)
      .Operation("SetActiveTrueWithDelay", &SetActive::SetActiveTrueWithDelay)
      .Operation("SetActiveFalseWithDelay", &SetActive::SetActiveFalseWithDelay)
      .Operation("SetParentActiveTrue", &SetActive::SetParentActiveTrue)
      .Operation("SetParentActiveFalse", &SetActive::SetParentActiveFalse)
      .Operation("SetThisActiveTrue", &SetActive::SetThisActiveTrue)
      .Operation("SetThisActiveFalse", &SetActive::SetThisActiveFalse)
      .Operation("SetThisParentActiveTrue", &SetActive::SetThisParentActiveTrue)
      .Operation("SetThisParentActiveFalse", &SetActive::SetThisParentActiveFalse)
      .Operation("SetActiveTrueWithTransition", &SetActive::SetActiveTrueWithTransition)
      .Operation("SetActiveFalseWithTransition", &SetActive::SetActiveFalseWithTransition);
  // Only the overload that takes seconds is bound, so the 0.3 second default is left to C++
  // callers.
  registry.Register<Destroyer>("Destroyer")
      .Operation("DestroyerItself", &Destroyer::DestroyerItself)
      .Operation("DestroyerItselfAfterFewSecond",
                 [](Destroyer& d, float s) { d.DestroyerItselfAfterFewSecond(s); });
  registry.Register<ButtonScaling>("ButtonScaling");
  registry.Register<DontDestroy>("DontDestroy");
  registry.Register<IphoneCanvasScaler>("IphoneCanvasScaler");
  registry.Register<UISetActiveAndroidIphoneFilter>("UISetActiveAndroidIphoneFilter");
  // The random clip also runs on the component's own timer; calling it by name adds a trigger
  // without moving that schedule.
  registry.Register<DefaultAnimationController>("DefaultAnimationController")
      .Operation("PlayRandomAnimationClip", &DefaultAnimationController::PlayRandomAnimationClip)
      .Operation("PlayAnimationClip", &DefaultAnimationController::PlayAnimationClip);
  // PlayIdle and the four speeds stop the random changes. PlaySpin and PlayRandomSpin do not, so
  // while the timer runs its next tick replaces their spin.
  registry.Register<FidgetSpinner>("FidgetSpinner")
      .Operation("PlayContinuousSpin", &FidgetSpinner::PlayContinuousSpin)
      .Operation("PlayRandomSpin", &FidgetSpinner::PlayRandomSpin)
      .Operation("PlaySpin", &FidgetSpinner::PlaySpin)
      .Operation("PlayIdle", &FidgetSpinner::PlayIdle)
      .Operation("PlaySlowSpin", &FidgetSpinner::PlaySlowSpin)
      .Operation("PlayMediumSpin", &FidgetSpinner::PlayMediumSpin)
      .Operation("PlayFastSpin", &FidgetSpinner::PlayFastSpin)
      .Operation("PlayVeryFastSpin", &FidgetSpinner::PlayVeryFastSpin);
  registry.Register<LineBetweenTwoObject>("LineBetweenTwoObject");
  registry.Register<ForestColor>("ForestColor");
}

}  // namespace jejak

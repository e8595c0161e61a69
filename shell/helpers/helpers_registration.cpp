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
  registry.Register<SetActive>("SetActive");
  registry.Register<Destroyer>("Destroyer");
  registry.Register<ButtonScaling>("ButtonScaling");
  registry.Register<DontDestroy>("DontDestroy");
  registry.Register<IphoneCanvasScaler>("IphoneCanvasScaler");
  registry.Register<UISetActiveAndroidIphoneFilter>("UISetActiveAndroidIphoneFilter");
  registry.Register<DefaultAnimationController>("DefaultAnimationController");
  registry.Register<FidgetSpinner>("FidgetSpinner");
  registry.Register<LineBetweenTwoObject>("LineBetweenTwoObject");
  registry.Register<ForestColor>("ForestColor");
}

}  // namespace jejak

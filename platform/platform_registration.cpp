/*
 * Hands one registry to the registration function of each engine module in turn, core first and
 * audio last. The functions do the actual registering, so a further module takes part once its
 * header and its call are added here.
 */
#include "platform/platform_registration.h"

#include "platform/anim/anim_registration.h"
#include "platform/assets/core_registration.h"
#include "platform/audio/audio_registration.h"
#include "platform/camera/camera_registration.h"
#include "platform/input/input_registration.h"
#include "platform/physics2d/physics2d_registration.h"
#include "platform/render/render_registration.h"
#include "platform/tween/tween_registration.h"
#include "platform/ui/ui_registration.h"

namespace platform {

void RegisterPlatformComponents(ComponentRegistry& registry) {
  RegisterCoreComponents(registry);
  RegisterPhysics2dComponents(registry);
  RegisterInputComponents(registry);
  RegisterCameraComponents(registry);
  RegisterTweenComponents(registry);
  RegisterAnimComponents(registry);
  RegisterRenderComponents(registry);
  RegisterUiComponents(registry);
  RegisterAudioComponents(registry);
}

}  // namespace platform

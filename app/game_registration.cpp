/*
 * Puts the engine's and the game subsystems' component registration behind one call. The engine's
 * components go in first, then each subsystem adds its own through its Register function. A new
 * subsystem needs its call here before scenes can name its components.
 */
#include "app/game_registration.h"

#include "app/gallery/gallery_registration.h"
#include "audio/audio_registration.h"
#include "award/award_registration.h"
#include "content/handoff/word_pass_info.h"
#include "content/libraries/library_registration.h"
#include "maps/level_unlock/level_unlock_registration.h"
#include "maps/map_registration.h"
#include "minigames/minigames_registration.h"
#include "platform/assets/component_registry.h"
#include "platform/platform_registration.h"
#include "rewards/rewards_registration.h"
#include "shell/helpers/helpers_registration.h"
#include "shell/parents/parents_registration.h"
#include "shell/shell_registration.h"
#include "tracing/tracing_registration.h"

namespace jejak {

void RegisterGameComponents(platform::ComponentRegistry& registry) {
  // Makes repeated calls harmless: the first one registers everything and later ones return at
  // once. The flag belongs to the function, not to `registry`, so a second registry passed in
  // would get nothing.
  static bool done = false;  // the registry is process-wide
  if (done) return;
  done = true;
  // Each subsystem registers its own components and their bindable operations.
  platform::RegisterPlatformComponents(registry);
  RegisterShellComponents(registry);
  RegisterParentsComponents(registry);
  RegisterLevelUnlockComponents(registry);
  RegisterSoundComponents(registry);
  RegisterSceneHelperComponents(registry);
  RegisterHandOffComponents(registry);
  RegisterLibraryComponents(registry);
  RegisterRewardsComponents(registry);
  RegisterAwardComponents(registry);
  RegisterTracingComponents(registry);
  RegisterMapComponents(registry);
  RegisterMiniGameComponents(registry);
  RegisterGalleryComponents(registry);
}

}  // namespace jejak

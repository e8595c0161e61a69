#include "app/game_registration.h"

#include "app/gallery/gallery_registration.h"
#include "audio/audio_registration.h"
#include "content/handoff/word_pass_info.h"
#include "maps/level_unlock/level_unlock_registration.h"
#include "platform/assets/platform_registration.h"
#include "rewards/rewards_registration.h"
#include "shell/helpers/helpers_registration.h"

#if __has_include("tracing/tracing_registration.h")
#include "tracing/tracing_registration.h"
#define JEJAK_HAS_TRACING 1
#endif

namespace jejak {

void RegisterGameComponents(platform::ComponentRegistry& registry) {
  static bool done = false;  // the registry is process-wide
  if (done) return;
  done = true;
  platform::RegisterPlatformComponents(registry);
  RegisterLevelUnlockComponents(registry);
  RegisterSoundComponents(registry);
  RegisterSceneHelperComponents(registry);
  RegisterHandOffComponents(registry);
  RegisterRewardsComponents(registry);
  RegisterGalleryComponents(registry);
#ifdef JEJAK_HAS_TRACING
  RegisterTracingComponents(registry);
#endif
}

}  // namespace jejak

#include "app/game_registration.h"

#include "app/gallery/gallery_registration.h"
#include "audio/audio_registration.h"
#include "maps/level_unlock/level_unlock_registration.h"
#include "platform/platform_registration.h"
#include "shell/shell_registration.h"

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
  RegisterShellComponents(registry);
  RegisterLevelUnlockComponents(registry);
  RegisterSoundComponents(registry);
  RegisterGalleryComponents(registry);
#ifdef JEJAK_HAS_TRACING
  RegisterTracingComponents(registry);
#endif
}

}  // namespace jejak

/*
 * Passes a component registry to the core and to those engine modules whose registration header is
 * present, so that it learns their component types. Presence is settled at compile time: the
 * preprocessor looks for a module's header and compiles the matching call only when it was found.
 * An absent module is skipped without a message or a run-time check.
 */
#include "platform/assets/platform_registration.h"

#include "platform/assets/component_registry.h"
#include "platform/core/camera.h"

// Each module registers its own components; a module not yet in the tree is skipped.
#if __has_include("platform/physics2d/physics2d_registration.h")
#include "platform/physics2d/physics2d_registration.h"
// Defined in the same branch as the include, so the call further down is compiled only where its
// declaration is visible.
#define JEJAK_HAS_PHYSICS2D 1
#endif
#if __has_include("platform/tween/tween_registration.h")
#include "platform/tween/tween_registration.h"
#define JEJAK_HAS_TWEEN 1
#endif
#if __has_include("platform/anim/anim_registration.h")
#include "platform/anim/anim_registration.h"
#define JEJAK_HAS_ANIM 1
#endif
#if __has_include("platform/render/render_registration.h")
#include "platform/render/render_registration.h"
#define JEJAK_HAS_RENDER 1
#endif
#if __has_include("platform/ui/ui_controls_registration.h")
#include "platform/ui/ui_controls_registration.h"
#define JEJAK_HAS_UI 1
#endif
#if __has_include("platform/audio/audio_registration.h")
#include "platform/audio/audio_registration.h"
#define JEJAK_HAS_AUDIO 1
#endif

namespace platform {

void RegisterCoreComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera");
}

void RegisterPlatformComponents(ComponentRegistry& registry) {
  RegisterCoreComponents(registry);
#ifdef JEJAK_HAS_PHYSICS2D
  RegisterPhysics2dComponents(registry);
#endif
#ifdef JEJAK_HAS_TWEEN
  RegisterTweenComponents(registry);
#endif
#ifdef JEJAK_HAS_ANIM
  RegisterAnimComponents(registry);
#endif
#ifdef JEJAK_HAS_RENDER
  RegisterRenderComponents(registry);
#endif
#ifdef JEJAK_HAS_UI
  RegisterUiControlComponents(registry);
#endif
#ifdef JEJAK_HAS_AUDIO
  RegisterAudioComponents(registry);
#endif
}

}  // namespace platform

/*
 * Gathers the registration of the tracing components in one call. Four parts are handed to
 * functions of their own, while the dialogs, timer, progress bar, pencil and left-handed layout
 * are entered here directly.
 */
#include "tracing/tracing_registration.h"

#include "platform/assets/component_registry.h"
#include "shell/navigation/dialog.h"
#include "tracing/dialogs/area.h"
#include "tracing/dialogs/win_dialog.h"
#include "tracing/engine/game_manager_suku_kata.h"
#include "tracing/hand/left_handed_layout.h"
#include "tracing/pencils/pencil.h"
#include "tracing/single_letter/game_manager.h"
#include "tracing/timer/progress.h"
#include "tracing/timer/timer.h"

namespace jejak {

void RegisterTracingComponents(platform::ComponentRegistry& registry) {
  RegisterShapeComponents(registry);
  RegisterWordTracingComponents(registry);
  registry.Register<Dialog>("Dialog");
  registry.Register<Area>("Area");
  // The four names are bound to WinDialog's methods as text, so a renamed method still compiles
  // under its old name once the pointer is updated.
  registry.Register<WinDialog>("WinDialog")
      .Operation("Show", &WinDialog::Show)
      .Operation("Hide", &WinDialog::Hide)
      .Operation("FadeStars", &WinDialog::FadeStars)
      .Operation("SetLevelTitle", &WinDialog::SetLevelTitle);
  registry.Register<Timer>("Timer");
  registry.Register<Progress>("Progress");
  registry.Register<Pencil>("Pencil");
  registry.Register<LeftHandedLayout>("LeftHandedLayout");
  RegisterAlbumComponents(registry);
  RegisterSingleLetterComponents(registry);
}

}  // namespace jejak

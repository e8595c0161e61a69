#include "tracing/tracing_registration.h"

#include "platform/assets/component_registry.h"
#include "tracing/dialogs/area.h"
#include "shell/navigation/dialog.h"
#include "tracing/dialogs/win_dialog.h"
#include "tracing/engine/game_manager_suku_kata.h"
#include "tracing/engine/ui_events.h"
#include "tracing/pencils/pencil.h"
#include "tracing/shapes/audio_sources.h"
#include "tracing/shapes/letter_offset.h"
#include "tracing/shapes/letter_scale.h"
#include "tracing/shapes/path.h"
#include "tracing/shapes/shape.h"
#include "tracing/shapes/shapes_manager.h"
#include "tracing/timer/progress.h"
#include "tracing/timer/timer.h"

namespace jejak {

void RegisterTracingComponents(platform::ComponentRegistry& registry) {
  registry.Register<Path>("Path");
  registry.Register<Shape>("Shape");
  registry.Register<LetterOffset>("LetterOffset");
  registry.Register<LetterScale>("LetterScale");
  registry.Register<ShapesManager>("ShapesManager");
  registry.Register<AudioSources>("AudioSources");
  registry.Register<GameManagerSukuKata>("GameManagerSukuKata");
  registry.Register<UIEvents>("UIEvents");
  registry.Register<Dialog>("Dialog");
  registry.Register<Area>("Area");
  registry.Register<WinDialog>("WinDialog");
  registry.Register<Timer>("Timer");
  registry.Register<Progress>("Progress");
  registry.Register<Pencil>("Pencil");
}

}  // namespace jejak

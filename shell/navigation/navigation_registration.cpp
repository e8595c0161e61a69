#include "shell/navigation/navigation_registration.h"

#include "shell/navigation/back_button.h"
#include "shell/navigation/dialog.h"
#include "shell/navigation/escape_event.h"
#include "shell/navigation/load_scene.h"
#include "shell/navigation/logo.h"
#include "shell/navigation/pre_loader_manager.h"

namespace jejak {

void RegisterNavigationComponents(platform::ComponentRegistry& registry) {
  registry.Register<LoadScene>("LoadScene");
  registry.Register<Logo>("Logo");
  registry.Register<PreLoaderManager>("PreLoaderManager");
  registry.Register<EscapeEvent>("EscapeEvent");
  registry.Register<BackButton>("BackButton");
  registry.Register<Dialog>("Dialog");
}

}  // namespace jejak

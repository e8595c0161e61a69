#include "shell/shell_registration.h"

#include "shell/home/home_scene_controller.h"
#include "shell/links/open_url.h"
#include "shell/links/parent_gate.h"
#include "shell/navigation/navigation_registration.h"
#include "shell/prompts/has_settings_key.h"
#include "shell/prompts/message_from_mavora_studio.h"
#include "shell/prompts/review_manager.h"

namespace jejak {

void RegisterShellComponents(platform::ComponentRegistry& registry) {
  RegisterNavigationComponents(registry);
  registry.Register<HomeSceneController>("HomeSceneController");
  registry.Register<OpenUrl>("OpenUrl");
  registry.Register<OpenUrlLink>("OpenUrlLink");
  registry.Register<OpenUrlGameLink>("OpenUrlGameLink");
  registry.Register<ParentGate>("ParentGate");
  registry.Register<ReviewManager>("ReviewManager");
  registry.Register<MessageFromMavoraStudio>("MessageFromMavoraStudio");
  registry.Register<HasSettingsKey>("HasSettingsKey");
}

}  // namespace jejak

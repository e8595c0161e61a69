#include "maps/map_scenes/map_scene_controllers.h"

#include "platform/core/world.h"
#include "shell/navigation/load_scene.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"

namespace jejak {

void EnterMapScene(platform::Component& controller, platform::Node* panelTransition,
                   int32_t propsEnvironmentId) {
  platform::World& world = controller.GetWorld();
  auto& settings = world.Get<SettingsStore>();
  settings.SetString(keys::kCurrentScene, world.ActiveSceneName());
  settings.SetInt(keys::kPropsEnvironmentId, propsEnvironmentId);
  if (panelTransition) panelTransition->SetActive(true);
}

void LoadLevelWhenShown::OnActivated() {
  Invoke(
      [] {
        if (LoadScene* loader = LoadScene::instance.Get()) loader->LoadLevel();
      },
      delay);
}

}  // namespace jejak

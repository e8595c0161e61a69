#include "shell/navigation/back_button.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "shell/navigation/closes_on_back.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"

namespace jejak {

void BackButton::OnFrame() {
  if (ClosePanelOnBack(GetWorld())) return;
  if (GetWorld().Get<platform::Input>().KeyDown(platform::Key::Back)) GoBack();
}

void BackButton::GoBack() {
  platform::World& world = GetWorld();
  auto& settings = world.Get<SettingsStore>();
  if (quitApplication) {
    world.RequestQuit();
  } else if (previousePage) {
    world.LoadScene(settings.GetString(keys::kCurrentColoringMenu));
  } else if (previousSetScene) {
    std::string map = settings.GetString(keys::kCurrentScene);
    world.LoadScene(map.empty() ? sceneNameToLoad : map);
  } else {
    world.LoadScene(sceneNameToLoad);
  }
}

}  // namespace jejak

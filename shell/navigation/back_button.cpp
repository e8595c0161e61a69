/*
 * Each frame offers the back press to an open panel first and acts on it only when none took it.
 * GoBack then picks quitting, a scene name read from the settings, or the fixed scene name.
 */
#include "shell/navigation/back_button.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "shell/navigation/closes_on_back.h"
#include "shell/settings/scene_settings.h"
#include "shell/settings/settings_store.h"

namespace jejak {

void BackButton::OnFrame() {
  if (ClosePanelOnBack(GetWorld())) return;
  if (GetWorld().Get<platform::Input>().KeyDown(platform::Key::Back)) GoBack();
}

void BackButton::GoBack() {
  platform::World& world = GetWorld();
  auto& settings = world.Get<SettingsStore>();
  // The flags are tested in order and the first one set wins: with quitApplication and
  // previousPage both true, it quits.
  if (quitApplication) {
    world.RequestQuit();
  } else if (previousePage) {
    world.LoadScene(settings::CurrentColoringMenu(settings));
  } else if (previousSetScene) {
    std::string map = settings::CurrentScene(settings);
    world.LoadScene(map.empty() ? sceneNameToLoad : map);
  } else {
    world.LoadScene(sceneNameToLoad);
  }
}

}  // namespace jejak

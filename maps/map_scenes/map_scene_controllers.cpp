#include "maps/map_scenes/map_scene_controllers.h"

#include "content/handoff/level_road.h"
#include "maps/level_buttons/button_level_selection_click.h"
#include "maps/level_buttons/button_level_selection_click_new_unlockable.h"
#include "maps/level_nodes/level_unlock.h"
#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/core/world.h"
#include "platform/schedule/routine.h"
#include "shell/navigation/load_scene.h"
#include "shell/settings/scene_settings.h"
#include "shell/settings/settings_store.h"

namespace jejak {
namespace {

// The level after the one just traced, opened as a tap on its button would; nothing when it is not
// open (the map then shows its next level pulsing) or the traced one was the map's last.
platform::Routine OpenNextLevel(platform::World& world) {
  co_await platform::NextFrame();  // the levels are painted and the map's store has read its files
  auto& settings = world.Get<SettingsStore>();
  if (LevelSelectionUnlock* store = LevelSelectionUnlock::Instance()) {
    auto buttons = world.FindComponents<ButtonLevelSelectionClickNewUnlockable>();
    if (!buttons.empty()) {
      const int next = store->QuestionIndex() + 1;
      for (auto* b : buttons)
        if (b->setQuestionIndex == next && b->clickable) {
          b->Click();
          co_return;
        }
      co_return;
    }
  }
  const int traced = settings::CurrentLevelId(settings);
  auto buttons = world.FindComponents<ButtonLevelSelectionClick>();
  for (size_t i = 0; i + 1 < buttons.size(); ++i) {
    auto* level = buttons[i]->GetNode().GetComponent<LevelUnlock>();
    if (!level || level->levelId != traced) continue;
    auto* following = buttons[i + 1]->GetNode().GetComponent<LevelUnlock>();
    if (following && following->CheckLevelExist()) buttons[i + 1]->Click();
    co_return;
  }
}

}  // namespace

void EnterMapScene(platform::Component& controller, platform::Node* panelTransition,
                   int32_t propsEnvironmentId) {
  platform::World& world = controller.GetWorld();
  auto& settings = world.Get<SettingsStore>();
  settings::SetCurrentScene(settings, world.ActiveSceneName());
  settings::SetPropsEnvironmentId(settings, propsEnvironmentId);
  if (panelTransition) panelTransition->SetActive(true);
  if (world.Get<LevelRoad>().TakeNextLevelRequest(world.ActiveSceneName()))
    controller.StartRoutine(OpenNextLevel(world));
}

void LoadLevelWhenShown::OnActivated() {
  Invoke(
      [] {
        // The loader is looked up when the delay ends; if none exists then, nothing loads.
        if (LoadScene* loader = LoadScene::instance.Get()) loader->LoadLevel();
      },
      delay);
}

}  // namespace jejak

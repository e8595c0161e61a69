/*
 * Registers the navigation components under string names, some with operations, which are methods
 * that can be called by name. The strings are separate from the C++ names, so renaming a method
 * does not rename its operation.
 */
#include "shell/navigation/navigation_registration.h"

#include "platform/assets/component_registry.h"
#include "shell/navigation/back_button.h"
#include "shell/navigation/closes_on_back.h"
#include "shell/navigation/dialog.h"
#include "shell/navigation/escape_event.h"
#include "shell/navigation/load_scene.h"
#include "shell/navigation/logo.h"
#include "shell/navigation/pre_loader_manager.h"

namespace jejak {

// LoadLevel and LoadLevelWithDelay are overloaded, so their lambdas choose the form without
// arguments, which reads sceneName.
void RegisterNavigationComponents(platform::ComponentRegistry& registry) {
  // One operation per name: the loads by name are GoToScene(name), or SetSceneName(name)
  // followed by LoadLevel() or LoadLevelWithDelay().
  registry.Register<LoadScene>("LoadScene")
      .Operation("GoToScene", &LoadScene::GoToScene)
      .Operation("SetSceneName", &LoadScene::SetSceneName)
      .Operation("LoadLevel", [](LoadScene& l) { l.LoadLevel(); })
      .Operation("RestartLevel", &LoadScene::RestartLevel)
      .Operation("LoadLevelWithDelay", [](LoadScene& l) { l.LoadLevelWithDelay(); })
      .Operation("LoadLevelWithTransition", &LoadScene::LoadLevelWithTransition)
      .Operation("QuitApplication", &LoadScene::QuitApplication)
      .Operation("QuitApplicationWithDelay", &LoadScene::QuitApplicationWithDelay)
      .Operation("LoadPreviousColoringMenu", &LoadScene::LoadPreviousColoringMenu)
      .Operation("LoadPreviousSetScene", &LoadScene::LoadPreviousSetScene);
  registry.Register<Logo>("Logo").Operation("LoadNextScene", &Logo::LoadNextScene);
  // Has no operation: its work starts by itself in OnSceneStart.
  registry.Register<PreLoaderManager>("PreLoaderManager");
  // OnEscapeClick, like GoBack below, is bound without the open-panel check, which sits in
  // OnFrame; a button that calls it acts even while a panel is open.
  registry.Register<EscapeEvent>("EscapeEvent").Operation("OnEscapeClick", &EscapeEvent::OnEscapeClick);
  registry.Register<BackButton>("BackButton").Operation("GoBack", &BackButton::GoBack);
  // Has no operation either: it works from its frame step and through ClosePanelOnBack.
  registry.Register<ClosesOnBack>("ClosesOnBack");
  registry.Register<Dialog>("Dialog").Operation("Show", &Dialog::Show).Operation("Hide", &Dialog::Hide);
}

}  // namespace jejak

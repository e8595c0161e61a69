/*
 * Turns calls from buttons and other components into scene loads and quits, at once or after a
 * wait in a routine. The loads without a name share sceneName, which SetSceneName and
 * LoadLevel(levelName) overwrite, so the order of those calls decides where a later load goes.
 */
#include "shell/navigation/load_scene.h"

#include "platform/core/world.h"
#include "platform/tween/tweens.h"
#include "shell/settings/scene_settings.h"
#include "shell/settings/settings_store.h"

namespace jejak {

platform::Ref<LoadScene> LoadScene::instance;

void LoadScene::GoToScene(const std::string& name) {
  GetWorld().LoadScene(name);
}

void LoadScene::LoadLevel() {
  GetWorld().LoadScene(sceneName);
}

void LoadScene::LoadLevel(int levelID) {
  GetWorld().LoadScene(levelID);
}

void LoadScene::LoadLevel(const std::string& levelName) {
  // The name is kept: a later LoadLevel() or LoadLevelWithDelay() goes to this scene too.
  // GoToScene leaves sceneName alone.
  sceneName = levelName;
  GetWorld().LoadScene(sceneName);
}

void LoadScene::RestartLevel() {
  GetWorld().LoadScene(GetWorld().ActiveSceneName());
}

void LoadScene::LoadLevelWithDelay() {
  StartRoutine(IELoadAfter(delayTime, sceneName));
}

// Waits the same delayTime, but for the name given here, and does not store it in sceneName.
void LoadScene::LoadLevelWithDelay(const std::string& levelID) {
  StartRoutine(IELoadAfter(delayTime, levelID));
}

void LoadScene::LoadLevelWithTransition(platform::Node* go) {
  if (!go) return;
  go->SetActive(true);
  platform::tweens::Restart(*go, "transition in");
}

void LoadScene::QuitApplication() {
  GetWorld().RequestQuit();
}

void LoadScene::QuitApplicationWithDelay() {
  StartRoutine(IEQuitAfter(delayTime));
}

void LoadScene::LoadPreviousColoringMenu() {
  GetWorld().LoadScene(settings::CurrentColoringMenu(GetWorld().Get<SettingsStore>()));
}

void LoadScene::LoadPreviousSetScene() {
  GetWorld().LoadScene(settings::CurrentScene(GetWorld().Get<SettingsStore>()));
}

platform::Routine LoadScene::DestroyAfter(float seconds, platform::Node* go) {
  // Held as a Ref across the wait, since the node may be gone by then; the test after the wait
  // skips the destroy in that case.
  platform::Ref<platform::Node> target = go;
  co_await platform::Seconds(seconds);
  if (target) GetWorld().Destroy(*target);
}

// The name is taken by value when the call is made: a later change of sceneName does not
// redirect a load that is already waiting.
platform::Routine LoadScene::IELoadAfter(float seconds, std::string name) {
  co_await platform::Seconds(seconds);
  GetWorld().LoadScene(name);
}

platform::Routine LoadScene::IEQuitAfter(float seconds) {
  co_await platform::Seconds(seconds);
  GetWorld().RequestQuit();
}

}  // namespace jejak

/*
 * Runs the home screen's panels, its spoken intro and the back key. The scene start opens the
 * module chooser, advances the stored rate counter and starts the intro routine. Most panels go
 * through Open and Close with a flag of their own, while the rate and quit panels use OpenAgain
 * and OpenAgain's counterpart CloseAgain, which keep no flag.
 */
#include "shell/home/home_scene_controller.h"

#include "audio/play_audio.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/random/random.h"
#include "platform/tween/tweens.h"
#include "shell/navigation/closes_on_back.h"
#include "shell/settings/prompt_keys.h"
#include "shell/settings/settings_store.h"

namespace jejak {

void HomeSceneController::OnSceneStart() {
  if (gopanelTransition) gopanelTransition->SetActive(true);
  OpenModulPanel();
  auto& settings = GetWorld().Get<SettingsStore>();
  int next = 1;
  if (settings.HasKey(keys::kRateCounter)) {
    // A stored 14 gives 15, and 15 gives 1; with no key yet, next stays 1.
    next = NextRateCounter(settings.GetInt(keys::kRateCounter));
    rateCounter = next;
  }
  settings.SetInt(keys::kRateCounter, next);
  StartRoutine(IEPlayIntro());
}

void HomeSceneController::OnFrame() {
  // Returning here keeps one press of Back from closing a prompt and opening the quit panel as
  // well.
  if (ClosePanelOnBack(GetWorld())) return;  // a prompt over the screen closes first
  if (GetWorld().Get<platform::Input>().KeyDown(platform::Key::Back)) OpenQuitPanel();
}

platform::Routine HomeSceneController::IEPlayIntro() {
  co_await platform::Seconds(1);
  // Checked after the wait, so it is the audio player present at that moment that counts.
  if (clipIntro.empty() || !PlayAudio::instance) co_return;
  PlayAudio::instance->PlayAudioClip(clipIntro[size_t(platform::random::Range(0, int(clipIntro.size())))]);
}

void HomeSceneController::OpenModulPanel() {
  // While the flag is set a second call does nothing, so the tween is not restarted on an open
  // panel.
  if (flagModul || !goPanelModul) return;
  flagModul = true;
  goPanelModul->SetActive(true);
  platform::tweens::Restart(*goPanelModul, "move in");
}

void HomeSceneController::CloseModulPanel() {
  if (!flagModul || !goPanelModul) return;
  flagModul = false;
  platform::tweens::Restart(*goPanelModul, "move out");
}

// The flag is the caller's own member, passed by reference, so one helper serves several panels
// independently.
void HomeSceneController::Open(const platform::Ref<platform::Node>& panel, bool& flag) {
  if (flag || !panel) return;
  flag = true;
  panel->SetActive(true);
  platform::tweens::Restart(*panel, "move in");
  if (platform::Node* part = panel->Child(0)) part->SetActive(true);
}

void HomeSceneController::Close(const platform::Ref<platform::Node>& panel, bool& flag) {
  if (!flag || !panel) return;
  flag = false;
  // The panel stays on: its tween carries it out of view.
  platform::tweens::Restart(*panel, "move out");
  // Child 0 goes off at once, without waiting for the tween to end.
  if (platform::Node* part = panel->Child(0)) part->SetActive(false);
}

// With no flag to stop it, a repeated call replays the slide in, as when Back is pressed again
// with the quit panel open.
void HomeSceneController::OpenAgain(const platform::Ref<platform::Node>& panel) {
  if (!panel) return;
  panel->SetActive(true);
  platform::tweens::Restart(*panel, "move in");
  if (platform::Node* part = panel->Child(0)) part->SetActive(true);
}

void HomeSceneController::CloseAgain(const platform::Ref<platform::Node>& panel) {
  if (!panel) return;
  platform::tweens::Restart(*panel, "move out");
  if (platform::Node* part = panel->Child(0)) part->SetActive(false);
}

void HomeSceneController::QuitApplication() {
  GetWorld().RequestQuit();
}

}  // namespace jejak

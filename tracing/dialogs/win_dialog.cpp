/*
 * Runs the result dialog: scene start looks up by node name the references that are still empty,
 * Show triggers the dialog's animator, and a routine fires the star animators in turn until the
 * earned number is reached or Hide stops it. A part that was not found is skipped.
 */
#include "tracing/dialogs/win_dialog.h"

#include "audio/play_audio.h"
#include "platform/core/world.h"
#include "tracing/timer/timer.h"

namespace jejak {

void WinDialog::OnSceneStart() {
  platform::Node& node = GetNode();
  if (!WinDialogAnimator) WinDialogAnimator = node.GetComponent<platform::Animator>();
  if (platform::Node* stars = node.Find("Stars")) {
    auto fading = [stars](const char* name) -> platform::Animator* {
      platform::Node* star = stars->Find(name);
      return star ? star->GetComponent<platform::Animator>() : nullptr;
    };
    if (!firstStarFading) firstStarFading = fading("FirstStarFading");
    if (!secondStarFading) secondStarFading = fading("SecondStarFading");
    if (!thirdStarFading) thirdStarFading = fading("ThirdStarFading");
  }
  if (!effectsAudioSource)
    if (platform::Node* sources = GetWorld().FindByName("AudioSources")) {
      auto all = sources->GetComponents<platform::AudioSource>();
      // The second audio source on the node is the one for effects; with fewer than two the field
      // stays empty and the stars appear without sound.
      if (all.size() > 1) effectsAudioSource = all[1];
    }
  if (!levelTitle)
    if (platform::Node* level = node.Find("Level")) levelTitle = level->GetComponent<platform::Text>();
  if (!timer)
    if (platform::Node* time = GetWorld().FindByName("Time")) timer = time->GetComponent<Timer>();
}

void WinDialog::Show() {
  if (WinDialogAnimator) WinDialogAnimator->SetTrigger("Running");
  if (fadeStarsOnShow) FadeStars();
}

void WinDialog::FadeStars() {
  StartRoutine(IEFadeStars());
}

platform::Routine WinDialog::IEFadeStars() {
  // Bands count from 0, so TWO (1) gives n = 2: the first star at once, the second half a second
  // later.
  const int n = int(starsNumber) + 1;
  platform::Ref<platform::Animator> fading[] = {firstStarFading, secondStarFading, thirdStarFading};
  for (int k = 0; k < n && k < 3; ++k) {
    if (k > 0) co_await platform::Seconds(0.5f);
    if (effectsAudioSource) PlayEffectClip(GetWorld(), starSoundEffect);
    if (fading[k]) fading[k]->SetTrigger("Running");
  }
}

void WinDialog::SetLevelTitle(const std::string& title) {
  if (!title.empty() && levelTitle) levelTitle->text = title;
}

void WinDialog::Hide() {
  // Stopped first, or a star routine still waiting would trigger its next star after the flags
  // below were cleared.
  StopAllRoutines();
  for (auto* animator :
       {WinDialogAnimator.Get(), firstStarFading.Get(), secondStarFading.Get(), thirdStarFading.Get()})
    if (animator) animator->SetBool("Running", false);
}

}  // namespace jejak

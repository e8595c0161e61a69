/*
 * Counts scene starts and asks for a review once the count passes a threshold. The store is
 * updated by a callback that OpenWhenSettled runs when the panel opens, so an abandoned wait
 * leaves both count and threshold as they were.
 */
#include "shell/prompts/review_manager.h"

#include <string>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "shell/settings/prompt_keys.h"
#include "shell/settings/settings_store.h"

namespace jejak {

void ReviewManager::OnSceneStart() {
  auto& settings = GetWorld().Get<SettingsStore>();
  currentCounterReview = settings.GetInt(keys::kReviewCounter);
  if (settings.HasKey(keys::kTotalReviewCounter))
    totalCounterReviewNeeded = settings.GetInt(keys::kTotalReviewCounter);
  // The mere presence of the key ends the counting; its value is not looked at.
  if (!settings.HasKey(keys::kReviewClicked)) UpdateCounter();
}

void ReviewManager::UpdateCounter() {
  auto& settings = GetWorld().Get<SettingsStore>();
  currentCounterReview += 1;
  settings.SetInt(keys::kReviewCounter, currentCounterReview);
  platform::log::Write("counter = " + std::to_string(currentCounterReview));
  // Strictly greater: with a threshold of 10 the eleventh start is the first to ask, and opening
  // then stores 20 as the next threshold and 0 as the count.
  if (currentCounterReview > totalCounterReviewNeeded) {
    // The raised threshold is read at the next start; this one keeps its own.
    auto restart = [&settings, next = totalCounterReviewNeeded + 10] {
      settings.SetInt(keys::kTotalReviewCounter, next);
      settings.SetInt(keys::kReviewCounter, 0);
    };
    if (panelReview)
      OpenWhenSettled(panelReview, restart);
    else
      restart();
  }
}

void ReviewManager::ReviewClicked() {
  GetWorld().Get<SettingsStore>().SetString(keys::kReviewClicked, keys::kReviewDoneMarker);
}

}  // namespace jejak

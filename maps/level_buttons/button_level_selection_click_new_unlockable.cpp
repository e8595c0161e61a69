/*
 * Runs a tracing level button from two flags set on it from outside: one lets a click through, the
 * other makes the button pulse. A release passes the click test, then the clickable test, and then
 * the word, carrier and level index are stored before the scene change is requested.
 */
#include "maps/level_buttons/button_level_selection_click_new_unlockable.h"

#include "audio/play_audio.h"
#include "content/handoff/level_road.h"
#include "maps/level_buttons/level_button_steps.h"
#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"
#include "shell/settings/scene_settings.h"
#include "shell/settings/settings_store.h"

namespace jejak {

// Lets the pulse be started again on demand. A button without the current mark ignores the call.
void ButtonLevelSelectionClickNewUnlockable::PlayAnimationCurrently() {
  if (isCurrentlyUnlockable) platform::tweens::Restart(GetNode(), "in out");
}

void ButtonLevelSelectionClickNewUnlockable::OnSceneStart() {
  Start(GetNode());
  if (isCurrentlyUnlockable) platform::tweens::Restart(GetNode(), "in out");
}

void ButtonLevelSelectionClickNewUnlockable::OnPointerUp(const platform::PointerEvent&) {
  // Release runs even for an unclickable button, so the shared pointer state is updated either
  // way.
  if (!Release(*this)) return;
  if (!clickable) return;
  Click();
}

void ButtonLevelSelectionClickNewUnlockable::Click() {
  auto& settings = GetWorld().Get<SettingsStore>();
  settings::SetWordToTrace(settings, word);
  level_button::FillCarrier({clipWord, clipSecondWord, imageWordPrefab, imageWordColor, svgWord, strWord});
  GetWorld().Get<LevelRoad>().LevelChosenOn(GetWorld().ActiveSceneName());
  level_button::PlayButtonSound();
  // The game scene records the level under this index; without a store it could record none.
  if (LevelSelectionUnlock* store = LevelSelectionUnlock::Instance())
    store->SetQuestionIndex(setQuestionIndex);
  else
    platform::log::Error("level button on \"" + GetNode().Name() +
                         "\": no level-unlock store registered; the level will not be recorded");
  level_button::StartTransition(levelName, goPanelTransition.Get());
  // A second sound after the button sound, requested once the transition has been asked for.
  if (PlayAudio* audio = PlayAudio::instance.Get()) audio->PlayAudioClip(clipClick);
}

}  // namespace jejak

/*
 * Handles the start, release and click of a reading level button whose clickable and current flags
 * are set from outside. A click fills the carrier and gives the store its level index before
 * requesting the transition, so both are in place for the reading game.
 */
#include "maps/level_buttons/membaca_button_level_selection_click_new.h"

#include "maps/level_buttons/level_button_steps.h"
#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"

namespace jejak {

void MembacaButtonLevelSelectionClickNew::PlayAnimationCurrently() {
  if (isCurrentlyUnlockable) platform::tweens::Restart(GetNode(), "in out");
}

void MembacaButtonLevelSelectionClickNew::OnSceneStart() {
  Start(GetNode());
  // Covers a button already marked as current when the scene starts.
  if (isCurrentlyUnlockable) platform::tweens::Restart(GetNode(), "in out");
}

void MembacaButtonLevelSelectionClickNew::OnPointerUp(const platform::PointerEvent&) {
  // The click test goes first, so a release on an unclickable button still updates the pointer
  // flags.
  if (!Release(*this)) return;
  if (!clickable) return;
  Click();
}

void MembacaButtonLevelSelectionClickNew::Click() {
  // Values are matched by position to the fields of ReadingHandOff, including neighbouring members
  // of the same type.
  level_button::FillCarrier(level_button::ReadingHandOff{word, clipWord, clipLetter, imageWordPrefab,
                                                         imageWordColor, svgWord, svgLetter, wordLetters,
                                                         letterIndex, letterForm});
  level_button::PlayButtonSound();
  if (LevelSelectionUnlock* store = LevelSelectionUnlock::Instance())
    store->SetQuestionIndex(setQuestionIndex);
  else
    platform::log::Error("level button on \"" + GetNode().Name() +
                         "\": no level-unlock store registered; the level will not be recorded");
  level_button::StartTransition(levelName, goPanelTransition.Get());
}

}  // namespace jejak

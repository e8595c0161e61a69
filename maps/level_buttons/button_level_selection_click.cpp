/*
 * Carries a released pointer on a level button through to the next scene. Both buttons ask the
 * unlock component on their own node whether the level is open, then let the shared pointer code
 * decide whether the release was a click. The click itself writes settings and fills the carrier
 * before the transition is requested, so the next scene can find them. The two differ in the
 * unlock component they look up, the settings key they write and the hand-off they fill.
 */
#include "maps/level_buttons/button_level_selection_click.h"

#include "content/handoff/level_road.h"
#include "maps/level_buttons/level_button_steps.h"
#include "maps/level_nodes/level_unlock.h"
#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/scene_settings.h"
#include "shell/settings/settings_store.h"

namespace jejak {

namespace {

// A level whose node has no level component counts as locked: a map without its keys is
// content that is not finished, and a click must not store a level that does not exist.
template <class Unlock>
bool Refused(const platform::Component& button, bool checkLevelExist, const Unlock* level) {
  // With the check switched off the level counts as open, even on a node that has no level
  // component.
  if (!checkLevelExist) return false;
  if (!level) {
    platform::log::Write("level button on \"" + button.GetNode().Name() + "\" has no level component");
    return true;
  }
  return !level->CheckLevelExist();
}

}  // namespace

// ---- ButtonLevelSelectionClick ---------------------------------------------------------

LevelUnlockNode* ButtonLevelSelectionClick::Level() const {
  return GetNode().GetComponent<LevelUnlock>();
}

// Needs the check switched on, a level component and its latest-unlocked mark. Hover and exit use
// the answer to decide how to treat the pulse.
bool ButtonLevelSelectionClick::Pulses() const {
  LevelUnlockNode* level = Level();
  return checkLevelExist && level && level->isLatestUnlockLevel;
}

void ButtonLevelSelectionClick::OnPointerUp(const platform::PointerEvent&) {
  // The lock test comes before Release because Release changes the pointer flags when the release
  // is not a click.
  if (Refused(*this, checkLevelExist, Level())) return;
  if (!Release(*this)) return;
  Click();
}

void ButtonLevelSelectionClick::Click() {
  auto& settings = GetWorld().Get<SettingsStore>();
  settings::SetWordToTrace(settings, word);
  // Without a level component, possible here when checkLevelExist is off, the stored level id
  // keeps its earlier value.
  if (LevelUnlockNode* level = Level()) settings::SetCurrentLevelId(settings, level->levelId);

  level_button::FillCarrier({clipWord, clipSecondWord, imageWordPrefab, imageWordColor, svgWord, strWord});
  GetWorld().Get<LevelRoad>().LevelChosenOn(GetWorld().ActiveSceneName());
  level_button::PlayButtonSound();
  // The store is optional on these maps, so its absence is passed over silently.
  if (LevelSelectionUnlock* store = LevelSelectionUnlock::Instance())
    store->SetQuestionIndex(setQuestionIndex);
  level_button::StartTransition(levelName, goPanelTransition.Get());
}

// ---- MembacaButtonLevelSelectionClick --------------------------------------------------

LevelUnlockNode* MembacaButtonLevelSelectionClick::Level() const {
  return GetNode().GetComponent<MembacaLevelUnlock>();
}

bool MembacaButtonLevelSelectionClick::Pulses() const {
  LevelUnlockNode* level = Level();
  return checkLevelExist && level && level->isLatestUnlockLevel;
}

void MembacaButtonLevelSelectionClick::OnPointerUp(const platform::PointerEvent&) {
  if (Refused(*this, checkLevelExist, Level())) return;
  if (!Release(*this)) return;
  Click();
}

void MembacaButtonLevelSelectionClick::Click() {
  auto& settings = GetWorld().Get<SettingsStore>();
  // Reading progress has its own key, so choosing a reading level leaves the tracing level id
  // alone.
  if (LevelUnlockNode* level = Level()) settings.SetInt(keys::kCurrentMembacaLevelId, level->levelId);

  // The members are filled by position, so this order must follow the declaration of
  // ReadingHandOff.
  level_button::FillCarrier(level_button::ReadingHandOff{word, clipWord, clipLetter, imageWordPrefab,
                                                         imageWordColor, svgWord, svgLetter, wordLetters,
                                                         letterIndex, letterForm});
  level_button::PlayButtonSound();
  level_button::StartTransition(levelName, goPanelTransition.Get());
}

}  // namespace jejak

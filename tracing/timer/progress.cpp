/*
 * Turns elapsed seconds into the bar's fill and colour, the lit stars and starsNumber, which
 * GameManager reads when a letter is finished. The limits come from the current letter, reached
 * through whichever tracing manager OnSceneStart found.
 */
#include "tracing/timer/progress.h"

#include "platform/core/world.h"
#include "tracing/engine/game_manager_suku_kata.h"
#include "tracing/single_letter/game_manager.h"
#include "tracing/timer/colors.h"

namespace jejak {

void Progress::OnLoaded() {
  if (!progressImage) progressImage = GetNode().GetComponent<platform::Image>();
}

// The word manager wins if both exist; with neither, tracing_ stays null and SetProgress does
// nothing.
void Progress::OnSceneStart() {
  if (!gameManagerSukuKata) gameManagerSukuKata = GetWorld().FindComponent<GameManagerSukuKata>();
  if (!gameManager) gameManager = GetWorld().FindComponent<GameManager>();
  if (gameManagerSukuKata)
    tracing_ = gameManagerSukuKata.Get();
  else if (gameManager)
    tracing_ = gameManager.Get();
}

Shape* Progress::CurrentLetter() const {
  return tracing_ ? tracing_->shape.Get() : nullptr;
}

// Missing entries are ignored, so a list shorter than three is allowed.
void Progress::SetStar(size_t index, const std::shared_ptr<platform::Picture>& sprite) {
  if (index < levelStars.size() && levelStars[index]) levelStars[index]->sprite = sprite;
}

void Progress::SetProgress(float t) {
  // The word's letter and the single letter are timed the same way.
  Shape* letter = CurrentLetter();
  if (!letter) return;
  const float t3 = float(letter->threeStarsTimePeriod);
  const float t2 = float(letter->twoStarsTimePeriod);
  // With t2 = 19 the bar is half full at 10 seconds and reaches 0 at 20, one second after the
  // two-star band ends.
  if (progressImage) progressImage->fillAmount = 1 - t / (t2 + 1);
  platform::Color bar;
  // Only this band turns stars on; the others just turn them off, so a new letter needs a call
  // with a small t to light them again.
  if (t >= 0 && t <= t3) {
    for (size_t i = 0; i < levelStars.size(); ++i) SetStar(i, starOn);
    bar = Colors::greenColor;
    starsNumber = WinDialog::StarsNumber::THREE;
  } else if (t > t3 && t <= t2) {
    SetStar(2, starOff);
    bar = Colors::yellowColor;
    starsNumber = WinDialog::StarsNumber::TWO;
  } else {
    SetStar(1, starOff);
    SetStar(2, starOff);
    bar = Colors::redColor;
    starsNumber = WinDialog::StarsNumber::ONE;
  }
  if (progressImage) progressImage->color = bar;
}

}  // namespace jejak

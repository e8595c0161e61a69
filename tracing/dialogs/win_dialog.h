#pragma once
// The result dialog of the single-letter flow; the word tracing scene only hides it. Its
// animator takes the trigger "Running"; the children "Stars/FirstStarFading" .. "ThirdStarFading"
// carry an animator each, fired once per earned star.
#include <memory>
#include <string>

#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/schedule/routine.h"
#include "platform/ui/text.h"

namespace jejak {

class Timer;

class WinDialog : public platform::Component {
 public:
  /// The time band of the progress display.
  enum class StarsNumber { ONE = 0, TWO = 1, THREE = 2 };

  StarsNumber starsNumber = StarsNumber::THREE;
  std::shared_ptr<platform::AudioClip> starSoundEffect;
  platform::Ref<platform::Animator> WinDialogAnimator;
  platform::Ref<platform::Animator> firstStarFading;
  platform::Ref<platform::Animator> secondStarFading;
  platform::Ref<platform::Animator> thirdStarFading;
  platform::Ref<platform::Text> levelTitle;
  platform::Ref<Timer> timer;
  platform::Ref<platform::AudioSource> effectsAudioSource;
  /// Show starts the star fading itself (a scene without an animation event that calls it).
  bool fadeStarsOnShow = false;

  template <class F>
  void Fields(F& f) {
    f("starsNumber", starsNumber);
    f("starSoundEffect", starSoundEffect);
    f("WinDialogAnimator", WinDialogAnimator);
    f("firstStarFading", firstStarFading);
    f("secondStarFading", secondStarFading);
    f("thirdStarFading", thirdStarFading);
    f("levelTitle", levelTitle);
    f("timer", timer);
    f("effectsAudioSource", effectsAudioSource);
    f("fadeStarsOnShow", fadeStarsOnShow);
  }

  /// Finds the parts that are not authored (see win_dialog.cpp).
  void OnSceneStart() override;
  void Show();
  void Hide();
  /// Shows the earned stars one by one, half a second apart, each with its sound.
  void FadeStars();
  void SetLevelTitle(const std::string& title);

 private:
  platform::Routine IEFadeStars();
};

}  // namespace jejak

template <>
struct platform::EnumNames<jejak::WinDialog::StarsNumber> {
  static constexpr std::array<const char*, 3> names{"ONE", "TWO", "THREE"};
};

#pragma once
// The two volumes of the game, music and effects, kept in the settings store. The controller
// writes the first-run defaults when its scene starts, loads the stored volumes into its sliders
// and its two sources, and stores a slider's value whenever it changes.
//
// The effects volume is not pushed to the clip players: PlayAudio reads "Sfx Volume" for every
// clip it starts, so a slider change applies from the next clip on. A scene that plays sound holds
// a controller (or one is kept across scenes), and its node stands before the nodes whose scene
// start plays or reads a volume, so a fresh install is never mute.
#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/slider.h"

namespace jejak {

class SoundController : public platform::Component {
 public:
  static platform::Ref<SoundController> instance;

  bool MusicOn = true;
  float MusicVolume = 0.8f;  ///< written on first run
  bool SfxOn = true;
  float SfxVolume = 1.0f;  ///< written on first run
  platform::Ref<platform::Slider> sliderMusic, sliderSfx;
  platform::Ref<platform::AudioSource> audioSourceMusic, audioSourceSfx;
  /// A controller arriving later replaces the registered one instead of removing itself.
  bool flagDestroyOtherWhenExist = false;
  /// The controller's node survives scene changes (the music goes on).
  bool flagDontDestroy = false;

  template <class F>
  void Fields(F& f) {
    f("MusicOn", MusicOn);
    f("MusicVolume", MusicVolume);
    f("SfxOn", SfxOn);
    f("SfxVolume", SfxVolume);
    f("sliderMusic", sliderMusic);
    f("sliderSfx", sliderSfx);
    f("audioSourceMusic", audioSourceMusic);
    f("audioSourceSfx", audioSourceSfx);
    f("flagDestroyOtherWhenExist", flagDestroyOtherWhenExist);
    f("flagDontDestroy", flagDontDestroy);
  }

  void OnLoaded() override;
  void OnSceneStart() override;

  /// The music slider's value to the music source and "Music Volume"; nothing without a slider.
  void SetMusicVolume();
  /// The effects slider's value to the effects source and "Sfx Volume"; nothing without a slider.
  void SetSfxVolume();

 private:
  /// Whether the scene file binds `event` to this controller's `operation`.
  bool BindsTo(const platform::EventBase& event, std::string_view operation) const;
};

}  // namespace jejak

#include "audio/sound_controller.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "shell/settings/settings_keys.h"
#include "shell/settings/settings_store.h"

namespace jejak {

platform::Ref<SoundController> SoundController::instance;

void SoundController::OnLoaded() {
  platform::World& world = GetWorld();
  SoundController* registered = instance.Get();
  if (!registered) {
    instance = this;
  } else if (registered != this) {
    if (flagDestroyOtherWhenExist) {
      world.Destroy(registered->GetNode());
      instance = this;
    } else {
      world.Destroy(GetNode());
    }
  }
  // Kept also when it was just told to go: the destruction still happens at the end of the frame.
  if (flagDontDestroy && !GetNode().Parent()) GetNode().KeepAcrossScenes();

  // The sliders tell the controller themselves, until scene files bind value changes.
  platform::Ref<SoundController> self(this);
  if (sliderMusic)
    sliderMusic->onValueChanged.AddListener([self](float) {
      if (self) self->SetMusicVolume();
    });
  if (sliderSfx)
    sliderSfx->onValueChanged.AddListener([self](float) {
      if (self) self->SetSfxVolume();
    });
}

void SoundController::OnSceneStart() {
  if (instance.Get() != this) return;  // a newcomer on its way out applies nothing
  auto& settings = GetWorld().Get<SettingsStore>();
  if (!settings.HasKey(keys::kFirstTime)) {
    platform::log::Write("first time");
    settings.SetInt(keys::kFirstTime, 1);
    settings.SetFloat(keys::kMusicVolume, MusicVolume);
    settings.SetFloat(keys::kSfxVolume, SfxVolume);
    settings.SetInt(keys::kMusicStatus, 1);
    settings.SetInt(keys::kSfxStatus, 1);
  } else {
    platform::log::Write("not first time");
  }

  MusicVolume = settings.GetFloat(keys::kMusicVolume);
  SfxVolume = settings.GetFloat(keys::kSfxVolume);
  MusicOn = settings.GetInt(keys::kMusicStatus) == 1;
  SfxOn = settings.GetInt(keys::kSfxStatus) == 1;

  if (sliderMusic) sliderMusic->SetValueWithoutNotify(MusicVolume);
  if (sliderSfx) sliderSfx->SetValueWithoutNotify(SfxVolume);
  if (audioSourceMusic) audioSourceMusic->SetVolume(MusicVolume);
  if (audioSourceMusic) audioSourceMusic->duckUnderSpeech = true;  // words come through it
  if (audioSourceSfx) audioSourceSfx->SetVolume(SfxVolume);

  SetMusicVolume();
  SetSfxVolume();
}

void SoundController::SetMusicVolume() {
  if (!sliderMusic) return;
  if (audioSourceMusic) audioSourceMusic->SetVolume(sliderMusic->value);
  GetWorld().Get<SettingsStore>().SetFloat(keys::kMusicVolume, sliderMusic->value);
}

void SoundController::SetSfxVolume() {
  if (!sliderSfx) return;
  if (audioSourceSfx) audioSourceSfx->SetVolume(sliderSfx->value);
  GetWorld().Get<SettingsStore>().SetFloat(keys::kSfxVolume, sliderSfx->value);
}

}  // namespace jejak

#include "audio/sound_controller.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/sound_keys.h"
#include "shell/settings/sound_settings.h"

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

  // A slider whose scene file does not bind its value changes to the controller tells it itself;
  // one that does is left to its binding, so each move sets the volume once.
  platform::Ref<SoundController> self(this);
  if (sliderMusic && !BindsTo(sliderMusic->onValueChanged, "SetMusicVolume"))
    sliderMusic->onValueChanged.AddListener([self](float) {
      if (self) self->SetMusicVolume();
    });
  if (sliderSfx && !BindsTo(sliderSfx->onValueChanged, "SetSfxVolume"))
    sliderSfx->onValueChanged.AddListener([self](float) {
      if (self) self->SetSfxVolume();
    });
}

bool SoundController::BindsTo(const platform::EventBase& event, std::string_view operation) const {
  for (size_t i = 0; i < event.PersistentListenerCount(); ++i) {
    const platform::PersistentListener& listener = event.PersistentListenerAt(i);
    if (listener.target.Get() == this && listener.operation && listener.operation->name == operation)
      return true;
  }
  return false;
}

void SoundController::OnSceneStart() {
  if (instance.Get() != this) return;  // a newcomer on its way out applies nothing
  auto& settings = GetWorld().Get<SettingsStore>();
  if (!settings.HasKey(keys::kFirstTime)) {
    platform::log::Write("first time");
    settings.SetInt(keys::kFirstTime, 1);
    settings::SetMusicVolume(settings, MusicVolume);
    settings::SetSfxVolume(settings, SfxVolume);
    settings.SetInt(keys::kMusicStatus, 1);
    settings.SetInt(keys::kSfxStatus, 1);
  } else {
    platform::log::Write("not first time");
  }

  MusicVolume = settings::MusicVolume(settings);
  SfxVolume = settings::SfxVolume(settings);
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
  settings::SetMusicVolume(GetWorld().Get<SettingsStore>(), sliderMusic->value);
}

void SoundController::SetSfxVolume() {
  if (!sliderSfx) return;
  if (audioSourceSfx) audioSourceSfx->SetVolume(sliderSfx->value);
  settings::SetSfxVolume(GetWorld().Get<SettingsStore>(), sliderSfx->value);
}

}  // namespace jejak

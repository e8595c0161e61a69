#pragma once
// The two volumes as every reader and writer of them takes them: the stored value, or the first-run
// value while none is stored yet (a clip that plays before the sound controller's first write is
// heard, not mute).
#include "shell/settings/settings_store.h"
#include "shell/settings/sound_keys.h"

namespace jejak::settings {

inline float MusicVolume(const SettingsStore& store) {
  return store.HasKey(keys::kMusicVolume) ? store.GetFloat(keys::kMusicVolume) : keys::kDefaultMusicVolume;
}
inline void SetMusicVolume(SettingsStore& store, float volume) {
  store.SetFloat(keys::kMusicVolume, volume);
}

inline float SfxVolume(const SettingsStore& store) {
  return store.HasKey(keys::kSfxVolume) ? store.GetFloat(keys::kSfxVolume) : keys::kDefaultSfxVolume;
}
inline void SetSfxVolume(SettingsStore& store, float volume) {
  store.SetFloat(keys::kSfxVolume, volume);
}

}  // namespace jejak::settings

#pragma once
// The hand-off between scenes as every reader and writer of it takes it: what a level button leaves
// for the tracing scene (the word, the level id, the scenery, the catalogue place) and the map to go
// back to. Each getter gives what the store holds, or its value while nothing is stored yet.
#include <string>
#include <string_view>

#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"

namespace jejak::settings {

/// The letter codes of the word to trace ("" while no level button has chosen one).
inline std::string WordToTrace(const SettingsStore& store) {
  return store.GetString(keys::kWordToTrace);
}
inline void SetWordToTrace(SettingsStore& store, std::string_view codes) {
  store.SetString(keys::kWordToTrace, codes);
}

/// The id of the level being traced (0 while none was handed over).
inline int CurrentLevelId(const SettingsStore& store) {
  return store.GetInt(keys::kCurrentLevelId);
}
inline void SetCurrentLevelId(SettingsStore& store, int id) {
  store.SetInt(keys::kCurrentLevelId, id);
}
/// A level button (or --level) handed a level over in this run: a trace without one records no map's
/// progress, whatever an earlier run left stored.
inline bool CurrentLevelIdHandedOver(const SettingsStore& store) {
  return store.WrittenThisRun(keys::kCurrentLevelId);
}

/// The tracing scene's scenery set (0 while none is stored; kRandomPropsEnvironment: one at random).
inline int PropsEnvironmentId(const SettingsStore& store) {
  return store.GetInt(keys::kPropsEnvironmentId);
}
inline void SetPropsEnvironmentId(SettingsStore& store, int id) {
  store.SetInt(keys::kPropsEnvironmentId, id);
}

/// The place of the traced word in the scene's own word list (0 while none is stored).
inline int WordsIndex(const SettingsStore& store) {
  return store.GetInt(keys::kWordsIndex);
}
inline void SetWordsIndex(SettingsStore& store, int index) {
  store.SetInt(keys::kWordsIndex, index);
}

/// The level map to go back to ("" while no map has started).
inline std::string CurrentScene(const SettingsStore& store) {
  return store.GetString(keys::kCurrentScene);
}
inline void SetCurrentScene(SettingsStore& store, std::string_view scene) {
  store.SetString(keys::kCurrentScene, scene);
}

/// The scene the colouring menu's back goes to ("": nothing writes it yet).
inline std::string CurrentColoringMenu(const SettingsStore& store) {
  return store.GetString(keys::kCurrentColoringMenu);
}

}  // namespace jejak::settings

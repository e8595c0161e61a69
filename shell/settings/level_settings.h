#pragma once
// The older maps' per-level progress as every reader and writer of it takes it (level_keys.h has the
// keys): whether a level was completed, and its best rating, 0 while none is stored. A level completed
// for the first time also counts towards "Highest Level" (completed_levels.h).
#include "shell/settings/completed_levels.h"
#include "shell/settings/level_keys.h"
#include "shell/settings/settings_store.h"

namespace jejak::settings {

inline bool LevelCompleted(const SettingsStore& store, int id) {
  return store.HasKey(keys::LevelCompletedKey(id));
}
inline void SetLevelCompleted(SettingsStore& store, int id) {
  if (!LevelCompleted(store, id)) CountCompletedLevel(store);
  store.SetString(keys::LevelCompletedKey(id), keys::kCompletedMarker);
}
inline int LevelTotalStars(const SettingsStore& store, int id) {
  return store.GetInt(keys::LevelTotalStarKey(id));
}
inline void SetLevelTotalStars(SettingsStore& store, int id, int stars) {
  store.SetInt(keys::LevelTotalStarKey(id), stars);
}

/// The same for the reading maps' levels.
inline bool MembacaLevelCompleted(const SettingsStore& store, int id) {
  return store.HasKey(keys::MembacaLevelCompletedKey(id));
}
inline int MembacaLevelTotalStars(const SettingsStore& store, int id) {
  return store.GetInt(keys::MembacaLevelTotalStarKey(id));
}
inline void SetMembacaLevelCompleted(SettingsStore& store, int id) {
  if (!MembacaLevelCompleted(store, id)) CountCompletedLevel(store);
  store.SetString(keys::MembacaLevelCompletedKey(id), keys::kCompletedMarker);
}
/// Opens reading level id (its key holds 1).
inline void SetMembacaLevelOpen(SettingsStore& store, int id) {
  store.SetInt(keys::MembacaLevelKey(id), 1);
}
inline void SetMembacaLevelTotalStars(SettingsStore& store, int id, int stars) {
  store.SetInt(keys::MembacaLevelTotalStarKey(id), stars);
}

}  // namespace jejak::settings

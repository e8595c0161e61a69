#pragma once
// The star wallet as every reader and writer of it takes it: the stored total, never below 0, or the
// first-run total while none is stored yet (StarManager stores it with the wallet's first change).
#include <algorithm>

#include "shell/settings/settings_store.h"
#include "shell/settings/wallet_keys.h"

namespace jejak::settings {

inline int TotalStars(const SettingsStore& store) {
  return store.HasKey(keys::kTotalStarCollected) ? std::max(0, store.GetInt(keys::kTotalStarCollected))
                                                 : keys::kFirstRunTotalStar;
}
inline void SetTotalStars(SettingsStore& store, int stars) {
  store.SetInt(keys::kTotalStarCollected, stars);
}

}  // namespace jejak::settings

/*
 * Adds one by a read and a write, testing the limit before adding because signed overflow is
 * undefined.
 */
#include "shell/settings/completed_levels.h"

#include <algorithm>
#include <limits>

#include "shell/settings/wallet_keys.h"

namespace jejak {

void CountCompletedLevel(SettingsStore& settings) {
  const int stored = std::max(0, settings.GetInt(keys::kHighestLevel));
  if (stored < std::numeric_limits<int>::max()) settings.SetInt(keys::kHighestLevel, stored + 1);
}

}  // namespace jejak

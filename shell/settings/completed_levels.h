#pragma once
// "Highest Level": how many levels the child has completed on all maps together. Every writer of a
// level's completion (the tracing scene on the per-level maps, the level-unlock store of the file-based
// maps, the reading game) calls CountCompletedLevel when a level is completed for the first time, so a
// level traced again never counts twice and the count only grows. The shop compares it with the price of
// an item that a number of levels unlocks.
#include "shell/settings/settings_store.h"

namespace jejak {

/// One more level completed for the first time: "Highest Level" + 1 (a negative stored value counts
/// from 0; the count stops at the largest int).
void CountCompletedLevel(SettingsStore& settings);

}  // namespace jejak

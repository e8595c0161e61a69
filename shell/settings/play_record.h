#pragma once
// What the report counts, written where it happens: a letter or word traced, a mini game played to
// its end, time played. Each adds to the current child's keys (parent_keys.h).
#include <string_view>

#include "shell/settings/settings_store.h"

namespace jejak::settings {

/// A letter (its alphabet name) traced to its end with `errors` slips.
void RecordLetterTraced(SettingsStore& store, std::string_view letter, int errors);
/// The letter was part of a word or album play rated `stars`: kept when it beats the best so far.
void RecordLetterStars(SettingsStore& store, std::string_view letter, int stars);
/// A word (its letter codes) traced to its end.
void RecordWordTraced(SettingsStore& store, std::string_view codes);
/// A mini game (its scene name) played to its end.
void RecordMiniGamePlayed(SettingsStore& store, std::string_view scene);
/// `seconds` more played on `date` ("YYYY-MM-DD").
void AddSecondsPlayed(SettingsStore& store, std::string_view date, int seconds);

}  // namespace jejak::settings

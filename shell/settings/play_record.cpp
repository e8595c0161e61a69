/*
 * Turns play events into running totals, best ratings and a word list by reading the stored value
 * and writing back the new one. An empty name, code list or date writes nothing.
 */
#include "shell/settings/play_record.h"

#include <string>

#include "shell/settings/parent_keys.h"

namespace jejak::settings {
namespace {

void Add(SettingsStore& store, const std::string& key, int amount) {
  store.SetInt(key, store.GetInt(key) + amount);
}

}  // namespace

void RecordLetterTraced(SettingsStore& store, std::string_view letter, int errors) {
  if (letter.empty()) return;
  Add(store, keys::LetterTracedKey(letter), 1);
  if (errors > 0) Add(store, keys::LetterErrorsKey(letter), errors);
}

void RecordLetterStars(SettingsStore& store, std::string_view letter, int stars) {
  std::string key = keys::LetterBestStarsKey(letter);
  // The comparison uses the rating as given, but 3 is the most that is stored: 5 over a stored 2
  // writes 3. A rating of 0 leaves an absent key absent, since that reads as 0.
  if (!letter.empty() && stars > store.GetInt(key)) store.SetInt(key, stars > 3 ? 3 : stars);
}

void RecordWordTraced(SettingsStore& store, std::string_view codes) {
  // A code list never holds a comma; a word with one (none is) would break the list, so it is not listed.
  if (codes.empty() || codes.find(',') != std::string_view::npos) return;
  std::string key = keys::WordTracedKey(codes);
  // The counter's key doubles as the mark that the word is listed, so this test must come before
  // Add creates the key.
  if (!store.HasKey(key)) {
    std::string list = store.GetString(keys::kWordsTraced);
    store.SetString(keys::kWordsTraced, list.empty() ? std::string(codes) : list + "," + std::string(codes));
  }
  Add(store, key, 1);
}

void RecordMiniGamePlayed(SettingsStore& store, std::string_view scene) {
  if (!scene.empty()) Add(store, keys::MiniGamePlayedKey(scene), 1);
}

void AddSecondsPlayed(SettingsStore& store, std::string_view date, int seconds) {
  if (!date.empty() && seconds > 0) Add(store, keys::SecondsPlayedKey(date), seconds);
}

}  // namespace jejak::settings

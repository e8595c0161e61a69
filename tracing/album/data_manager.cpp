/*
 * Keeps album progress as separate settings-store entries, with stars and lock keyed by letter and
 * colours keyed by letter and stroke. No copy is held here: setters write through to the store
 * they are given, and getters read it afresh on each call. Colours pass through a text form whose
 * writer and reader must stay in step. A reset carries the kept settings across the wipe in
 * memory, then removes the level files.
 */
#include "tracing/album/data_manager.h"

#include <charconv>
#include <system_error>
#include <vector>

#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/log/log.h"
#include "shell/settings/album_keys.h"
#include "shell/settings/language_keys.h"
#include "shell/settings/prompt_keys.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/sound_keys.h"

namespace jejak {

void DataManager::SaveShapeStars(SettingsStore& store, int id, TableShape::StarsNumber stars) {
  // ToStoredInt here and FromStoredInt in GetShapeStars must stay inverses, or existing records
  // change their meaning.
  store.SetInt(keys::ShapeStarsKey(id), TableShape::ToStoredInt(stars));
  store.Save();
}

TableShape::StarsNumber DataManager::GetShapeStars(const SettingsStore& store, int id) {
  return TableShape::FromStoredInt(store.GetInt(keys::ShapeStarsKey(id)));
}

void DataManager::SaveShapeLockedStatus(SettingsStore& store, int id, bool isLocked) {
  store.SetInt(keys::ShapeIsLockedKey(id), isLocked ? 1 : 0);
  store.Save();
}

bool DataManager::IsShapeLocked(const SettingsStore& store, int id) {
  const std::string key = keys::ShapeIsLockedKey(id);
  // The lock opens only on a record that exists and is not 1: a stored 0 or 2 both read as
  // unlocked.
  return !store.HasKey(key) || store.GetInt(key) == 1;
}

void DataManager::SaveShapePathColor(SettingsStore& store, int id, int from, int to, platform::Color color) {
  store.SetString(keys::ShapePathKey(id, from, to), ColorToText(color));
  store.Save();
}

bool DataManager::HasShapePathColor(const SettingsStore& store, int id, int from, int to) {
  return store.HasKey(keys::ShapePathKey(id, from, to));
}

platform::Color DataManager::GetShapePathColor(const SettingsStore& store, int id, int from, int to) {
  const std::string key = keys::ShapePathKey(id, from, to);
  if (!store.HasKey(key)) return platform::Color::White();
  const std::string text = store.GetString(key);
  // An empty record returns here without a log line; only text that fails to parse is logged.
  if (text.empty()) return {0, 0, 0, 0};
  platform::Color color;
  std::string error;
  if (!ColorFromText(text, color, error)) {
    platform::log::Write(key + ": " + error);
    return {0, 0, 0, 0};
  }
  return color;
}

void DataManager::ResetGame(SettingsStore& store) {
  // What is not progress: the sound and the language a parent set, and the prompts' counters (a reset
  // must not bring the review request back). Written back after, each with its type.
  enum class Type { Int, Float, String };
  // Only the value field that matches type is written back. The key is a view, so its text must
  // outlive the list.
  struct Kept {
    std::string_view key;
    Type type;
    int i = 0;
    float f = 0;
    std::string s;
  };
  std::vector<Kept> kept{{keys::kMusicVolume, Type::Float},       {keys::kSfxVolume, Type::Float},
                         {keys::kFirstTime, Type::Int},           {keys::kMusicStatus, Type::Int},
                         {keys::kSfxStatus, Type::Int},           {keys::kRateCounter, Type::Int},
                         {keys::kReviewCounter, Type::Int},       {keys::kTotalReviewCounter, Type::Int},
                         {keys::kReviewClicked, Type::String},    {keys::kMessageCounter, Type::Int},
                         {keys::kTotalMessageCounter, Type::Int}, {keys::kAlreadyShowMessage, Type::Int},
                         {keys::kLanguage, Type::String}};
  // Absent keys are dropped before the wipe, as writing them back would create records and make
  // HasKey true for settings that were never stored.
  std::erase_if(kept, [&](const Kept& k) { return !store.HasKey(k.key); });
  for (Kept& k : kept) {
    k.i = store.GetInt(k.key);
    k.f = store.GetFloat(k.key);
    k.s = store.GetString(k.key);
  }
  // The copies above must be complete by now, since the values can't be read after this.
  store.DeleteAll();
  for (const Kept& k : kept) {
    if (k.type == Type::Float)
      store.SetFloat(k.key, k.f);
    else if (k.type == Type::String)
      store.SetString(k.key, k.s);
    else
      store.SetInt(k.key, k.i);
  }
  store.Save();
  LevelSelectionUnlock::DeleteEveryLevelFile();
}

// "Path-3-12" gives 3 and 12, while "Path-3", "Path-3-" and "Path-3-12x" fail. On failure from may
// already be overwritten, so use the numbers only after true.
bool DataManager::ReadPathName(const std::string& name, int& from, int& to) {
  constexpr std::string_view kPrefix = "Path-";
  if (name.rfind(kPrefix, 0) != 0) return false;
  const char* end = name.data() + name.size();
  auto first = std::from_chars(name.data() + kPrefix.size(), end, from);
  if (first.ec != std::errc() || first.ptr == end || *first.ptr != '-') return false;
  auto second = std::from_chars(first.ptr + 1, end, to);
  return second.ec == std::errc() && second.ptr == end;
}

// Red 1, green 0.5, blue 0 and alpha 1 become "1,0.5,0,1".
std::string DataManager::ColorToText(platform::Color color) {
  // std::to_chars never looks at the locale, and its shortest form reads back exactly.
  std::string text;
  for (float channel : {color.r, color.g, color.b, color.a}) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, channel);
    if (!text.empty()) text += ',';
    text.append(buffer, ec == std::errc() ? end : buffer);
  }
  return text;
}

bool DataManager::ColorFromText(const std::string& text, platform::Color& color, std::string& error) {
  std::vector<std::string> parts;
  size_t begin = 0;
  for (size_t comma; (comma = text.find(',', begin)) != std::string::npos; begin = comma + 1)
    parts.push_back(text.substr(begin, comma - begin));
  parts.push_back(text.substr(begin));
  // The tail after the last comma is always added, so even empty text counts as one part. Parts
  // past the fourth are ignored.
  if (parts.size() < 4) {
    error = "\"" + text + "\" has " + std::to_string(parts.size()) + " of the 4 colour channels";
    return false;
  }
  float channels[4];
  for (size_t i = 0; i < 4; ++i) {
    std::string_view part = parts[i];
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    // std::from_chars accepts a minus sign but not a leading plus.
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), channels[i]);
    // The end check rejects a number with something after it, such as "0.5x", which from_chars
    // alone would read as 0.5.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) {
      error =
          "\"" + text + "\": channel " + std::to_string(i + 1) + " (\"" + parts[i] + "\") is not a number";
      return false;
    }
  }
  // Assigned only once all four channels have parsed, so a failure leaves the caller's colour
  // untouched. Values are not clamped to 0..1.
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace jejak

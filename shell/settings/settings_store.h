#pragma once
// The game's settings store: every small persistent value (settings, counters, the star
// total, item ownership, the hand-off between scenes, the per-level keys) under the keys of
// settings_keys.h. A thin layer over the platform's key-value store that fixes the game's
// contract: an absent key reads 0, 0.0 or the empty text, and no caller passes a default of
// its own (where a key needs another first value, its owner writes it explicitly).
//
// One store per world, reached from every scene: world.Get<SettingsStore>(). It opens
// "settings.sqlite" in the data folder on first use; without a usable folder it keeps the
// values in memory for this run (logged) rather than failing the game.
//
// Writes are visible to every later read at once. Save makes them durable together; the
// platform store also saves on an orderly shutdown, so keys written without a Save survive
// a normal exit.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/world.h"
#include "platform/storage/key_value_store.h"

namespace jejak {

class SettingsStore : public platform::Service {
 public:
  static constexpr std::string_view kFileName = "settings.sqlite";

  explicit SettingsStore(platform::World& world);
  /// A store over an already opened key-value store (tools, tests).
  explicit SettingsStore(std::unique_ptr<platform::KeyValueStore> store);

  bool HasKey(std::string_view key) const { return store_->HasKey(key); }
  int GetInt(std::string_view key) const { return store_->GetInt(key, 0); }
  float GetFloat(std::string_view key) const { return store_->GetFloat(key, 0.0f); }
  std::string GetString(std::string_view key) const { return store_->GetString(key, ""); }

  void SetInt(std::string_view key, int value) { store_->SetInt(key, value); }
  void SetFloat(std::string_view key, float value) { store_->SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) { store_->SetString(key, value); }

  /// Makes every write since the previous Save durable at once.
  void Save() { store_->Save(); }
  /// Removes every key (a progress reset); does not save by itself.
  void DeleteAll() { store_->DeleteAll(); }

  /// Where the values live; empty when they are kept in memory only.
  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;  // before store_: the constructor fills it while opening
  std::unique_ptr<platform::KeyValueStore> store_;
};

}  // namespace jejak

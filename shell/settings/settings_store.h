#pragma once
// The game's settings store: every small persistent value (settings, counters, the star
// total, item ownership, the hand-off between scenes, the per-level keys) under the keys of
// settings_keys.h. A thin layer over the platform's key-value store that fixes the game's
// contract: an absent key reads 0, 0.0 or the empty text, and no caller passes a default of
// its own (where a key needs another first value, its owner writes it explicitly, and a key read
// in several places is read through its typed accessor, which holds that value: sound_settings.h).
//
// One store per world, reached from every scene: world.Get<SettingsStore>(). It opens
// "settings.sqlite" in the data folder on first use: the current child's folder (child_profiles.h).
//
// Writes are visible to every later read at once, and durable at the end of the frame that
// made them (a window's: once that frame is presented; a kill loses at most that frame); Save makes them
// durable at once, in the middle of a frame. The platform store also saves on an orderly shutdown, so writes
// made outside any frame survive a normal exit.
//
// When the values cannot be kept on disk the game still plays, and keeps them in memory
// until it closes: a store or data folder that cannot be written (its values are read and
// shown), or no data folder at all; on a full disk until a frame's save succeeds again. The parent is told
// once in the log, and the home screen asks ProgressKeptForThisRunOnly / TakeProgressNotice for its banner.
// When another running copy of the game holds the store, HeldByAnotherCopy says so and the game does not
// play. A damaged store is set aside (platform::storage::TakeSetAsideNotice names it for the home screen).
#include <filesystem>
#include <memory>
#include <set>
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

  void SetInt(std::string_view key, int value) {
    store_->SetInt(key, value);
    Written(key);
  }
  void SetFloat(std::string_view key, float value) {
    store_->SetFloat(key, value);
    Written(key);
  }
  void SetString(std::string_view key, std::string_view value) {
    store_->SetString(key, value);
    Written(key);
  }
  /// True when `key` was written in this run, not only left by an earlier one: a hand-off key
  /// (the level a level button opened) counts only when the scene before wrote it.
  bool WrittenThisRun(std::string_view key) const { return writtenThisRun_.count(key) > 0; }

  /// Makes every write since the previous Save durable at once. When that fails (a full disk)
  /// the writes stay in memory, reads still see them, the next frame tries again, and the
  /// parent is told once (TakeProgressNotice).
  void Save();
  /// Saves, closes the store and opens the one in the data folder in use now: after the folder
  /// changed to another child's (ChildProfiles::SwitchTo).
  void Reopen();
  /// Removes every key (a progress reset); does not save by itself.
  void DeleteAll() {
    store_->DeleteAll();
    writtenThisRun_.clear();
  }

  /// Commits the frame's writes at its end; a frame that wrote nothing costs a flag test.
  void RunStage(platform::FrameStage stage) override;
  /// For a window: the frame's writes are committed by SaveFrame once the frame is on the
  /// screen, not at the end of its step, so a disk that is slow to sync (the first commit of a
  /// run syncs the journal) never holds up what the child sees.
  void SaveAfterPresent(bool on) { saveAfterPresent_ = on; }
  /// Commits what the frame wrote (nothing to do costs a flag test).
  void SaveFrame() {
    if (store_->HasPendingWrites()) Save();
  }

  /// Where the values live; empty when they are kept in memory only.
  const std::filesystem::path& File() const { return file_; }

  /// True when progress cannot be saved in the data folder (the store or the folder cannot be
  /// written, or there is no folder) and lasts only until the game closes.
  bool ProgressKeptForThisRunOnly() const;
  /// True the first time it is asked while ProgressKeptForThisRunOnly(), false after: the
  /// home screen shows its banner to the parent then, once per run.
  bool TakeProgressNotice();
  /// True when another running copy of the game holds the store; this one keeps nothing.
  bool HeldByAnotherCopy() const { return heldByAnotherCopy_; }

 private:
  std::unique_ptr<platform::KeyValueStore> OpenInDataFolder();
  void Written(std::string_view key) {
    if (!WrittenThisRun(key)) writtenThisRun_.emplace(key);
  }

  std::filesystem::path file_;  // before store_: the constructor fills it while opening
  bool heldByAnotherCopy_ = false;
  bool saveAfterPresent_ = false;
  bool saveFailureTold_ = false;
  std::unique_ptr<platform::KeyValueStore> store_;
  std::set<std::string, std::less<>> writtenThisRun_;
};

}  // namespace jejak

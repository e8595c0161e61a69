/*
 * Opens the key-value store in the current data folder, saves it at the end of a frame or on
 * request, and reports when progress cannot be kept. If no file can be opened, an in-memory store
 * takes its place, so the rest of the class has a store to work with. Reopen repeats the opening
 * after the folder has changed.
 */
#include "shell/settings/settings_store.h"

#include "platform/log/log.h"
#include "platform/storage/data_folder.h"
#include "shell/settings/child_profiles.h"

namespace jejak {

std::unique_ptr<platform::KeyValueStore> SettingsStore::OpenInDataFolder() {
  file_ = platform::storage::PathInDataFolder(kFileName);
  if (file_.empty()) {
    platform::storage::ReportProgressNotKept("there is no data folder");
    return platform::KeyValueStore::OpenInMemory();
  }
  std::string error;
  platform::OpenFailure failure = platform::OpenFailure::kNone;
  auto store = platform::KeyValueStore::Open(file_, &error, &failure);
  if (store && !store->DamagedFileKeptAs().empty())
    platform::storage::ReportProgressSetAside(store->DamagedFileKeptAs());
  // A read-only store is still used, so what it already holds can be read; only new writes are
  // reported as not kept.
  if (store && store->IsReadOnly()) {
    platform::storage::ReportProgressNotKept("settings store " + file_.string() + ": " +
                                             store->ReadOnlyReason());
    return store;
  }
  if (store) return store;
  if (failure == platform::OpenFailure::kLocked) {
    heldByAnotherCopy_ = true;
    platform::log::Error("settings store " + file_.string() + " is held by another copy of the game");
  } else {
    platform::storage::ReportProgressNotKept("settings store " + file_.string() + " cannot be opened (" +
                                             error + ")");
  }
  // The store returned next is not backed by this file, so its path must not stay behind.
  file_.clear();
  return platform::KeyValueStore::OpenInMemory();
}

namespace {
// The current child's folder is chosen before the store opens in it.
platform::World& ChildChosen(platform::World& world) {
  world.Get<ChildProfiles>();
  return world;
}
}  // namespace

// The comma operator makes the child's folder current before the path is worked out.
// OpenInDataFolder also sets other members while store_ is being initialised, so those must be
// declared before store_.
SettingsStore::SettingsStore(platform::World& world) : store_((ChildChosen(world), OpenInDataFolder())) {}

void SettingsStore::Reopen() {
  // This writes to the file already open, even if the data folder has changed since; the new path
  // is worked out only in OpenInDataFolder.
  Save();
  store_.reset();  // closed first: the file is locked while it is open
  // Cleared before the opening, which may set it again. The flags and written keys belong to the
  // store just closed.
  heldByAnotherCopy_ = false;
  saveFailureTold_ = false;
  writtenThisRun_.clear();
  store_ = OpenInDataFolder();
}

SettingsStore::SettingsStore(std::unique_ptr<platform::KeyValueStore> store)
    : store_(store ? std::move(store) : platform::KeyValueStore::OpenInMemory()) {
  if (store_) file_ = store_->File();
  if (store_ && store_->IsReadOnly())
    platform::storage::ReportProgressNotKept("settings store " + file_.string() + ": " +
                                             store_->ReadOnlyReason());
}

void SettingsStore::RunStage(platform::FrameStage stage) {
  if (stage == platform::FrameStage::EndOfFrame && !saveAfterPresent_) SaveFrame();
}

void SettingsStore::Save() {
  // The save is tried on every call; the flag only limits the report to one until Reopen clears
  // it.
  if (store_->Save() || saveFailureTold_) return;
  saveFailureTold_ = true;
  platform::storage::ReportProgressNotKept(
      "settings store " + file_.string() +
      " cannot be saved; what the child does is kept in memory and saved "
      "again at every frame until it can be");
}

bool SettingsStore::ProgressKeptForThisRunOnly() const {
  return platform::storage::ProgressNotKept() || store_->IsReadOnly();
}

bool SettingsStore::TakeProgressNotice() {
  return platform::storage::TakeProgressNotKeptNotice();
}

}  // namespace jejak

#include "shell/settings/settings_store.h"

#include "platform/log/log.h"
#include "platform/storage/data_folder.h"

namespace jejak {

namespace {

std::unique_ptr<platform::KeyValueStore> OpenInDataFolder(std::filesystem::path& file) {
  file = platform::storage::PathInDataFolder(SettingsStore::kFileName);
  if (!file.empty()) {
    std::string error;
    if (auto store = platform::KeyValueStore::Open(file, &error)) return store;
    platform::log::Error("settings store " + file.string() + " cannot be opened (" + error +
                         "); settings are kept for this run only");
  } else {
    platform::log::Error("no data folder for the settings store; settings are kept for this run only");
  }
  file.clear();
  return platform::KeyValueStore::OpenInMemory();
}

}  // namespace

SettingsStore::SettingsStore(platform::World&) : store_(OpenInDataFolder(file_)) {}

SettingsStore::SettingsStore(std::unique_ptr<platform::KeyValueStore> store)
    : store_(store ? std::move(store) : platform::KeyValueStore::OpenInMemory()) {
  if (store_) file_ = store_->File();
}

}  // namespace jejak

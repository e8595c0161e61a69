/*
 * Keeps the list of children who share the device and decides whose folder the settings store
 * works in. The list lives in its own file in the base data folder, apart from each child's
 * progress. Each change to the list is made in memory first and then written out whole by Write.
 * Slot 1 is the permanent first child; the others come and go in higher slots, and children_ stays
 * sorted by slot.
 */
#include "shell/settings/child_profiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/log/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/key_value_store.h"
#include "shell/settings/language_keys.h"
#include "shell/settings/prompt_keys.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/sound_keys.h"

namespace jejak {
namespace {

constexpr std::string_view kCurrentChild = "Current Child";

std::string NameKey(int slot) {
  return "Child " + std::to_string(slot) + " Name";
}
std::string PictureKey(int slot) {
  return "Child " + std::to_string(slot) + " Picture";
}

std::filesystem::path ListFile() {
  const auto& base = platform::storage::BaseDataFolder();
  return base.empty() ? std::filesystem::path() : base / ChildProfiles::kFileName;
}

// Pictures are accepted only from the fixed list, so a path from the file or a caller that is not
// in it is never stored in a profile.
bool IsPicture(const std::string& picture) {
  const auto& all = ChildProfiles::Pictures();
  return std::find(all.begin(), all.end(), picture) != all.end();
}

}  // namespace

const std::vector<std::string>& ChildProfiles::Pictures() {
  static const std::vector<std::string> pictures = [] {
    std::vector<std::string> paths;
    for (const char* animal : {"kucing", "arnab", "gajah", "singa", "zirafah", "penyu", "ikan", "itik",
                               "kuda", "katak", "burung", "paus"})
      paths.push_back(std::string("pictures/words/") + animal + ".svg");
    return paths;
  }();
  return pictures;
}

// Slot 1 uses the base folder itself, hence the empty name; slot 3 uses "child-3". Remove has to
// refuse slot 1 for this reason.
std::string ChildProfiles::FolderOf(int slot) {
  return slot <= 1 ? std::string() : "child-" + std::to_string(slot);
}

// The list is read first because the folder follows from current_.
ChildProfiles::ChildProfiles(platform::World& world) : world_(world) {
  Read();
  platform::storage::UseSubFolder(FolderOf(current_));
}

void ChildProfiles::Read() {
  // Slot 1 is put in place before anything can fail. Current falls back on the front entry and
  // Remove switches to slot 1, so the list must never be empty.
  children_.assign(1, ChildProfile{1, {}, Pictures().front()});
  current_ = 1;
  auto file = ListFile();
  std::error_code ec;
  // symlink_status does not follow links, so a link in place of the list file is ignored just like
  // a missing file.
  if (file.empty() || !std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) return;
  std::string error;
  auto list = platform::KeyValueStore::Open(file, &error);
  if (!list) {
    platform::log::Error("the list of children " + file.string() + " cannot be read (" + error +
                         "); the first child plays");
    return;
  }
  for (int slot = 1; slot <= kMaxChildren; ++slot) {
    // The name key marks a slot above 1 as taken, even if the name is empty. Going through the
    // slots in ascending order gives the sorting that Add relies on.
    if (slot > 1 && !list->HasKey(NameKey(slot))) continue;
    std::string picture = list->GetString(PictureKey(slot));
    ChildProfile child{slot, list->GetString(NameKey(slot)),
                       IsPicture(picture) ? picture : Pictures().front()};
    if (slot == 1)
      children_[0] = child;
    else
      children_.push_back(child);
  }
  int current = list->GetInt(kCurrentChild, 1);
  // A stored slot that no longer has a child leaves slot 1 as the current one.
  if (Find(current)) current_ = current;
}

void ChildProfiles::Write() {
  auto file = ListFile();
  std::string error;
  // With no base folder there is nowhere to write; this ends in the same failure report as a file
  // that cannot be opened.
  auto list = file.empty() ? nullptr : platform::KeyValueStore::Open(file, &error);
  if (list && !list->IsReadOnly()) {
    for (int slot = 1; slot <= kMaxChildren; ++slot) {
      const ChildProfile* child = Find(slot);
      // Keys of free slots are deleted, or a removed child would return at the next Read.
      if (!child) {
        list->DeleteKey(NameKey(slot));
        list->DeleteKey(PictureKey(slot));
        continue;
      }
      list->SetString(NameKey(slot), child->name);
      list->SetString(PictureKey(slot), child->picture);
    }
    list->SetInt(kCurrentChild, current_);
    if (list->Save()) {
      kept_ = true;
      return;
    }
    error = "it cannot be saved";
  } else if (list) {
    error = list->ReadOnlyReason();
  }
  // The change stays in memory even when writing fails; kept_ records the outcome of the latest
  // attempt.
  kept_ = false;
  platform::storage::ReportProgressNotKept("the list of children " + file.string() + " cannot be written (" +
                                           error + ")");
}

// The pointer is into children_, so adding or removing a child can invalidate it.
ChildProfile* ChildProfiles::Find(int slot) {
  for (auto& child : children_)
    if (child.slot == slot) return &child;
  return nullptr;
}

const ChildProfile& ChildProfiles::Current() const {
  for (const auto& child : children_)
    if (child.slot == current_) return child;
  return children_.front();
}

// Returns the new slot, or 0 when no child can be added; real slots start at 1. The current child
// does not change.
int ChildProfiles::Add(std::string name, std::string picture) {
  if (!CanAdd()) return 0;
  // Takes the lowest free slot: with 1, 2 and 4 in use the new child gets 3 and is inserted
  // between 2 and 4.
  int slot = 2;
  while (Find(slot)) ++slot;
  ChildProfile child{slot, std::move(name), IsPicture(picture) ? std::move(picture) : Pictures().front()};
  children_.insert(
      std::upper_bound(children_.begin(), children_.end(), child,
                       [](const ChildProfile& a, const ChildProfile& b) { return a.slot < b.slot; }),
      child);
  Write();

  // The sound, the language and the prompts' counters are the parent's, not progress: the new child
  // starts with them as they are now (no greeting or review request comes again for it).
  const auto& base = platform::storage::BaseDataFolder();
  if (!base.empty()) {
    std::error_code ec;
    std::filesystem::path folder = base / FolderOf(slot);
    std::filesystem::create_directory(folder, ec);
    std::string error;
    // The new child's file is opened as a separate store, because the world's SettingsStore stays
    // with the current child and is the source of the copy.
    auto store = platform::KeyValueStore::Open(folder / SettingsStore::kFileName, &error);
    auto& current = world_.Get<SettingsStore>();
    if (store && !store->IsReadOnly()) {
      // Keys are copied by type and only if present. An absent key must stay absent, since some
      // are tested by presence: ReviewManager stops counting as soon as kReviewClicked exists.
      for (std::string_view key : {keys::kMusicVolume, keys::kSfxVolume})
        if (current.HasKey(key)) store->SetFloat(key, current.GetFloat(key));
      for (std::string_view key : {keys::kFirstTime, keys::kMusicStatus, keys::kSfxStatus, keys::kRateCounter,
                                   keys::kReviewCounter, keys::kTotalReviewCounter, keys::kMessageCounter,
                                   keys::kTotalMessageCounter, keys::kAlreadyShowMessage})
        if (current.HasKey(key)) store->SetInt(key, current.GetInt(key));
      for (std::string_view key : {keys::kLanguage, keys::kReviewClicked})
        if (current.HasKey(key)) store->SetString(key, current.GetString(key));
      if (!store->Save()) platform::log::Error("the new child's settings were not saved");
    }
  }
  return slot;
}

bool ChildProfiles::Change(int slot, std::string name, std::string picture) {
  ChildProfile* child = Find(slot);
  if (!child) return false;
  child->name = std::move(name);
  // An unknown picture leaves the old one in place, unlike in Add, where the first picture is
  // used.
  if (IsPicture(picture)) child->picture = std::move(picture);
  Write();
  return true;
}

bool ChildProfiles::Remove(int slot) {
  // Slot 1 must be refused: its folder name is empty, so the removal below would delete the base
  // folder with every child's data.
  if (slot <= 1 || !Find(slot)) return false;
  // The child being removed must not be the one playing, or the open settings store would still
  // belong to the folder about to be deleted.
  if (current_ == slot && !SwitchTo(1)) return false;
  // The folder first: a kill before the list is written leaves a child named with a fresh folder, the
  // removal asked for all but done; never a folder of progress that no child names.
  const auto& base = platform::storage::BaseDataFolder();
  if (!base.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(base / FolderOf(slot), ec);  // a link in its place goes, never its target
    if (ec)
      platform::log::Error("the folder of child " + std::to_string(slot) +
                           " was not removed: " + ec.message());
  }
  std::erase_if(children_, [slot](const ChildProfile& c) { return c.slot == slot; });
  Write();
  platform::log::Write("child " + std::to_string(slot) + " removed");
  return true;
}

// Succeeds without touching the store when the child already plays, and fails only for a slot
// without a child.
bool ChildProfiles::SwitchTo(int slot) {
  if (!Find(slot)) return false;
  if (slot == current_) return true;
  auto& store = world_.Get<SettingsStore>();
  // The order matters: the old child's values are saved while the store still belongs to the old
  // folder, then the sub folder changes, and only then is the store reopened. Saving after the
  // change could put one child's progress in another's folder.
  store.Save();
  current_ = slot;
  Write();
  platform::storage::UseSubFolder(FolderOf(slot));
  store.Reopen();
  platform::log::Write("child " + std::to_string(slot) + " plays");
  return true;
}

}  // namespace jejak

/*
 * Builds a map's completed and star lists by reading the old settings keys once per container
 * child, then hands them to the store and has it write its files. It must finish before the
 * store's OnSceneStart, which reads those files back.
 */
#include "maps/level_unlock/level_keys_import.h"

#include <vector>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/storage/data_folder.h"
#include "shell/settings/level_settings.h"
#include "shell/settings/settings_store.h"

namespace jejak {

std::string LevelKeysImport::DoneKey() const {
  return (store ? store->fileName : std::string()) + " level keys imported";
}

void LevelKeysImport::OnLoaded() {
  LevelSelectionUnlock* s = store.Get();
  platform::Node* container = s ? s->goParentLevelSelection.Get() : nullptr;
  if (!container) {
    platform::log::Error("LevelKeysImport on \"" + GetNode().Name() +
                         "\" needs a store with its level container");
    return;
  }
  auto& settings = GetWorld().Get<SettingsStore>();
  if (settings.HasKey(DoneKey())) return;
  // Marked before the file check and the copy, so a map whose store already has files is not
  // examined again; the missing-container return above leaves no mark and is retried on the next
  // load.
  settings.SetInt(DoneKey(), 1);
  if (platform::storage::FileExists(s->LevelFileName()) || platform::storage::FileExists(s->StarFileName()))
    return;  // the store has its own progress already

  std::vector<int32_t> completed, stars;
  for (size_t i = 0; i < container->ChildCount(); ++i) {
    const int id = firstLevelId + int(i);
    const bool done =
        membaca ? settings::MembacaLevelCompleted(settings, id) : settings::LevelCompleted(settings, id);
    const int n =
        membaca ? settings::MembacaLevelTotalStars(settings, id) : settings::LevelTotalStars(settings, id);
    if (done) completed.push_back(int32_t(i));
    // i only grows, so resize pads skipped levels with 0: 2 stars at index 1 and 3 at index 3 give
    // {0, 2, 0, 3}.
    if (n > 0) {
      stars.resize(i + 1, 0);
      stars[i] = n;
    }
  }
  if (completed.empty() && stars.empty()) return;
  platform::log::Write(s->LevelFileName() + ": " + std::to_string(completed.size()) +
                       " completed level(s) carried over from the level keys");
  s->levelUnlockData = completed;
  s->starLevelUnlockData = stars;
  if (!completed.empty()) s->SaveLevelUnlockData();
  if (!stars.empty()) s->SaveStarLevelUnlockData();
}

}  // namespace jejak

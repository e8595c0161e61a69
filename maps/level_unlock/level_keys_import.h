#pragma once
// Carries a map's progress from per-level keys into its level-unlock store, once: for a map that
// kept its progress in keys ("Level " + id + " completed", "Level " + id + " total star") and now
// keeps it in the store's two files. When the map is loaded and the store has no files yet, every
// level whose key says it was completed is recorded by its index (the node's position, counted
// from `firstLevelId`), with its stars, and the files are written before the store reads them.
// The keys stay where they are. A key in the settings store (fileName + " level keys imported")
// marks the import done, so a reset of the files later is not undone by the old keys.
#include <cstdint>
#include <string>

#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace jejak {

class LevelKeysImport : public platform::Component {
 public:
  /// The store whose files receive the progress.
  platform::Ref<LevelSelectionUnlock> store;
  /// The key id of the level at index 0; level i had the id firstLevelId + i.
  int32_t firstLevelId = 0;
  /// Reading maps: the keys begin with "Membaca Level ".
  bool membaca = false;

  template <class F>
  void Fields(F& f) {
    f("store", store);
    f("firstLevelId", firstLevelId);
    f("membaca", membaca);
  }

  /// Runs before any node of the map starts, so the store paints what was imported.
  void OnLoaded() override;

  std::string DoneKey() const;
};

}  // namespace jejak

#pragma once
// The album records of the single-letter mode, kept in the settings store under the keys of
// shell/settings/album_keys.h: per letter (1-based album id) its stars, its lock and the
// colour each stroke was traced in. Every write is saved at once.
#include <string>

#include "platform/core/math.h"
#include "tracing/album/table_shape.h"

namespace jejak {

class SettingsStore;

class DataManager {
 public:
  static void SaveShapeStars(SettingsStore& store, int id, TableShape::StarsNumber stars);
  /// ZERO when absent or out of range.
  static TableShape::StarsNumber GetShapeStars(const SettingsStore& store, int id);
  static void SaveShapeLockedStatus(SettingsStore& store, int id, bool isLocked);
  /// True when absent.
  static bool IsShapeLocked(const SettingsStore& store, int id);
  static void SaveShapePathColor(SettingsStore& store, int id, int from, int to, platform::Color color);
  /// White when the stroke was never traced; transparent black (with a log line) when the
  /// record cannot be read.
  static platform::Color GetShapePathColor(const SettingsStore& store, int id, int from, int to);
  /// The stroke was traced (its colour is stored).
  static bool HasShapePathColor(const SettingsStore& store, int id, int from, int to);
  /// Removes every kind of progress: all of the store's keys but the settings a parent chose and
  /// the prompts' counters (kept as they were), and every map's level files. The whole game starts
  /// again, not only the album; the window's size and the caches stay.
  static void ResetGame(SettingsStore& store);

  /// The two numbers of a stroke node's name "Path-" + from + "-" + to.
  [[nodiscard]] static bool ReadPathName(const std::string& name, int& from, int& to);

  /// "r,g,b,a" with a "." decimal point whatever the process locale.
  static std::string ColorToText(platform::Color color);
  /// Reads ColorToText's form (and the older records, which are the same form written by
  /// the platform's float text); false when it is not four numbers.
  [[nodiscard]] static bool ColorFromText(const std::string& text, platform::Color& color,
                                          std::string& error);
};

}  // namespace jejak

#pragma once
// The level node of a map that keeps its progress in per-level keys: when the map starts it
// reads the level's keys and paints the node locked (grey), open (yellow) or completed (green),
// lights its earned stars and, when it is the most advanced open level, pulses and pans the
// map camera to itself. Tracing maps use LevelUnlock ("Level " + id ...), reading maps
// MembacaLevelUnlock ("Membaca Level " + id ..., and no level picture).
//
// Node layout: child 0 the main picture (tinted by state), child 2 the stars (its child s is
// star s, whose child 0 is the star's picture), child 4 the level picture, black until the
// level is completed (LevelUnlock only; optional).
//
// Start order. On a first visit a node asks whether the next level is open before a Free next
// level may have said so; so every node writes its own open key when it is loaded, before any
// node of the map starts, and the pulse is decided at start on keys that are all in place.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/schedule/routine.h"

namespace jejak {

enum class UnlockableType : int32_t {
  Free = 0,    ///< open from the start
  Unlock = 1,  ///< opens when the level before it is completed
};

/// What LevelUnlock and MembacaLevelUnlock share: all but their keys and the level picture.
class LevelUnlockNode : public platform::Component {
 public:
  UnlockableType unlockType = UnlockableType::Unlock;
  int32_t levelId = 0;
  /// This level is the most advanced open level of the map.
  bool isLatestUnlockLevel = false;
  /// The stars read from the level's star key.
  int32_t totalStar = 0;

  static constexpr platform::Color kLockedColor = platform::Color::FromBytes(156, 156, 156, 255);
  static constexpr platform::Color kOpenColor = platform::Color::FromBytes(255, 204, 39, 255);
  static constexpr platform::Color kCompletedColor = platform::Color::FromBytes(58, 208, 46, 255);
  static constexpr platform::Color kStarGold = platform::Color::FromBytes(255, 227, 0, 255);

  template <class F>
  void Fields(F& f) {
    f("unlockType", unlockType);
    f("levelId", levelId);
  }

  void OnLoaded() override;
  void OnSceneStart() override;

  /// Paints the state of level id and decides whether it is the latest open level.
  void CheckLevelUnlock(int id);
  /// Paints the node completed or open from the level's completed key.
  void CheckLevelComplete(int id);
  /// Reads the star key (creating it with 0) and lights the earned stars.
  void CheckTotalStar();
  /// Next frame, moves MapPanTarget to this node's x at the main camera's y.
  platform::Routine MoveCameraToUncompleteLevel();
  /// The level is open (its open key exists).
  bool CheckLevelExist() const;
  int GetLevelId() const { return levelId; }

  std::string OpenKey(int id) const { return prefix_ + std::to_string(id); }
  std::string CompletedKey(int id) const { return OpenKey(id) + " completed"; }
  std::string StarKey(int id) const { return OpenKey(id) + " total star"; }

 protected:
  LevelUnlockNode(std::string prefix, bool hasLevelPicture)
      : prefix_(std::move(prefix)), hasLevelPicture_(hasLevelPicture) {}

 private:
  void WriteFreeKey();

  std::string prefix_;
  bool hasLevelPicture_;
};

/// Level node of the tracing maps with per-level keys.
class LevelUnlock : public LevelUnlockNode {
 public:
  LevelUnlock() : LevelUnlockNode("Level ", true) {}
};

/// Level node of the reading maps with per-level keys.
class MembacaLevelUnlock : public LevelUnlockNode {
 public:
  MembacaLevelUnlock() : LevelUnlockNode("Membaca Level ", false) {}
};

}  // namespace jejak

template <>
struct platform::EnumNames<jejak::UnlockableType> {
  static constexpr std::array<const char*, 2> names{"Free", "Unlock"};
};

#pragma once
// The level-unlock store of a file-based map: which levels are completed (in the order they
// were first completed) and the stars of each, kept in two files in the data folder
// (fileName + ".dat", fileName + "Star.dat"), and the painting of the map's level nodes
// from them. A level is known by its index among the children of the level container.
//
// Level node layout the store paints: child 0 the main picture, child 2 the star holder
// (its child s is star s, whose child 0 is the star's picture), child 4 the picture shown
// black until the level is completed (flagUsingImageAsDisplay). Pictures are tinted through
// whatever Tintable component they carry.
//
// Lifetime. The last store loaded is `instance`, and the game scene that a map opens records
// its completion and stars through it after the map scene is gone. So the store keeps its
// node across scene changes: put it on a root node of its own, holding nothing of the map.
// When the next store loads (the child back on a map), that one registers and reads the
// files afresh, and the kept store is destroyed. Without its map the store still records
// and saves; it never touches the container or the camera then.
//
// Damage. A file that is not a readable list is logged, set aside (renamed, so it can be
// recovered) and treated as absent. List entries naming no level node, and star counts
// above the level's number of stars, are logged and skipped.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "maps/level_unlock/game_type.h"
#include "platform/camera/camera_controller_2d.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/schedule/routine.h"

namespace jejak {

class LevelSelectionUnlock : public platform::Component {
 public:
  /// Base name of the map's two files: one plain file name (no folders, not "..").
  std::string fileName;
  /// Settings key under which the chosen level index is handed to the game scene.
  std::string playerPrefName;
  GameType gameType = GameType::Huruf;
  /// The level container; absent in a store that only keeps data.
  platform::Ref<platform::Node> goParentLevelSelection;
  /// Completed level indices, in the order each was first completed, without repeats.
  std::vector<int32_t> levelUnlockData;
  /// Element i: the stars recorded for level i.
  std::vector<int32_t> starLevelUnlockData;
  /// True: world-space level nodes; false: UI buttons.
  bool flagUsingSvgRenderer = true;
  /// Entry 0 tints completed levels, entry 1 the current level.
  std::vector<platform::Color> btnUnlockableColor;
  bool flagUsingImageAsDisplay = false;

  /// The registered store (the last one loaded); null when none.
  static platform::Ref<LevelSelectionUnlock> instance;
  static LevelSelectionUnlock* Instance() { return instance.Get(); }

  /// Name of the node the map camera follows.
  static constexpr std::string_view kPanTargetName = platform::CameraController2D::kPanTargetName;
  static constexpr platform::Color kStarGold = platform::Color::FromBytes(255, 227, 0, 255);

  template <class F>
  void Fields(F& f) {
    f("fileName", fileName);
    f("playerPrefName", playerPrefName);
    f("gameType", gameType);
    f("goParentLevelSelection", goParentLevelSelection);
    f("levelUnlockData", levelUnlockData);
    f("starLevelUnlockData", starLevelUnlockData);
    f("flagUsingSvgRenderer", flagUsingSvgRenderer);
    f("btnUnlockableColor", btnUnlockableColor);
    f("flagUsingImageAsDisplay", flagUsingImageAsDisplay);
  }

  void OnLoaded() override;
  void OnSceneStart() override;
  /// Writes again, every frame, the lists whose files could not be written (a full disk), until
  /// they are kept.
  void OnFrame() override;
  void OnDestroyed() override;

  /// Reads the completed list and paints completed levels and the current one.
  void Load();
  /// Reads the star list and paints the stars.
  void LoadStar();
  /// Records a completed level; saves only when it was not recorded before.
  void AddLevelUnlockData(int levelIndex);
  /// Records the stars of a level, replacing what was there, and saves.
  void AddStarLevelUnlockData(int levelIndex, int totalStar);
  void SaveLevelUnlockData();
  void SaveStarLevelUnlockData();
  /// Notes in the settings store that the wallet is being paid for `stars` stars of level
  /// `levelIndex` (not saved by itself: the payment's commit carries it). A game finishing a
  /// level notes and pays first, then writes the star file and the completion.
  void NoteStarsPaid(int levelIndex, int stars);
  /// Brings the files up to the payments noted: a level paid for more stars than its star file
  /// holds gets them, and a level paid for at all is completed. Run when the map starts (a game
  /// stopped between the payment and the files); true when it changed a file.
  bool ReconcileWithPayments();
  /// Deletes a file; the lists in memory stay as they are.
  void DeleteLevelUnlockData();
  void DeleteStarLevelUnlockData();
  /// Hands the chosen level index to the game scene under playerPrefName.
  void SetQuestionIndex(int questionIndex);
  /// The level index last handed over (0 while none is stored).
  int QuestionIndex() const;
  /// A level button handed an index over in this run.
  bool QuestionIndexHandedOver() const;
  /// Next frame, moves the pan target to level childIndex's x at the main camera's y.
  platform::Routine MoveCameraToUncompleteLevel(int childIndex);

  std::string LevelFileName() const { return fileName + ".dat"; }
  /// Deletes the files of every map's store from the data folder (all of them end in ".dat", and no
  /// other file there does), and drops what could not be written: a fresh start for every map.
  /// The files read afresh when the next map loads.
  static void DeleteEveryLevelFile();
  std::string StarFileName() const { return fileName + "Star.dat"; }

 private:
  /// The file's path in the data folder; empty (logged once) when fileName is refused.
  std::filesystem::path PathOf(const std::string& name);
  [[nodiscard]] bool ReadList(const std::string& name, std::vector<int32_t>& out);
  void WriteList(const std::string& name, const std::vector<int32_t>& list);
  void DeleteList(const std::string& name);
  platform::Node* LevelNode(int32_t index) const;
  bool TableColor(size_t entry, platform::Color& out);
  void PaintCompleted(platform::Node& level);
  void PaintCurrent(platform::Node& level, int index);
  void SetButtonFlags(platform::Node& level, bool current);

  bool refusedNameLogged_ = false;
  bool colorTableLogged_ = false;
};

}  // namespace jejak

/*
 * Keeps a map's completed levels and star counts as two integer lists, each saved whole to its own
 * file, and paints the level nodes from them. Scene start loads and paints both lists, raises them
 * to what the settings keys say was paid for, and loads again if that changed anything. Later
 * results go through the Add methods, which change the list in memory and save it at once. A list
 * that cannot be written goes into a table shared by all stores; reads prefer that table to the
 * file, and OnFrame keeps trying to write it out.
 */
#include "maps/level_unlock/level_selection_unlock.h"

#include <algorithm>
#include <map>

#include "maps/level_files/int_list_file.h"
#include "maps/level_unlock/level_button.h"
#include "platform/core/camera.h"
#include "platform/core/tintable.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/button.h"
#include "shell/settings/completed_levels.h"
#include "shell/settings/level_keys.h"
#include "shell/settings/settings_store.h"

namespace jejak {

using platform::Color;
using platform::Node;

platform::Ref<LevelSelectionUnlock> LevelSelectionUnlock::instance;

namespace {

constexpr size_t kMainPicture = 0;
constexpr size_t kStarHolder = 2;
constexpr size_t kDisplayPicture = 4;
// Far more levels than any map holds; a larger index is a damaged value, and growing the
// star list to it would take gigabytes.
constexpr int kMaxLevelIndex = 1 << 16;
constexpr int32_t kMostStars = 3;

// Refuses separators, NUL and the dot names, so an accepted name stays a single entry of the data
// folder.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Lists whose file could not be written (a data folder that cannot be written): kept for the
// rest of the run and read in place of their file, so the map still shows what the child did.
std::map<std::filesystem::path, std::vector<int32_t>>& UnsavedLists() {
  static std::map<std::filesystem::path, std::vector<int32_t>> lists;
  return lists;
}

void Tint(Node* node, Color color) {
  if (!node) return;
  if (auto* picture = node->GetComponent<platform::Tintable>()) picture->SetTint(color);
}

// The UI button on a level node of a UI map.
void MakeUiButtonInteractable(Node& level) {
  if (auto* button = level.GetComponent<platform::Button>()) button->interactable = true;
}

void SetFlags(Node& level, GameType kind, bool current) {
  LevelButton* button = nullptr;
  for (LevelButton* b : level.GetComponents<LevelButton>())
    if (b->Kind() == kind) {
      button = b;
      break;
    }
  if (!button) return;  // a node without its button keeps the rest of the map painted
  button->clickable = true;
  if (!current) return;
  // Set before the call below, because the pulse restarts only on a node already marked as
  // current.
  button->isCurrentlyUnlockable = true;
  button->PlayAnimationCurrently();
}

}  // namespace

// Makes the newest store the current one and removes a kept one from an earlier map. Only a root
// node kept across scenes is destroyed here: one under a parent ends with its scene, and one on
// this same node would take this store with it.
void LevelSelectionUnlock::OnLoaded() {
  LevelSelectionUnlock* previous = instance.Get();
  // Replaced before the old node is destroyed, so that the old store's OnDestroyed finds another
  // instance and does not clear the new one.
  instance = this;
  Node& node = GetNode();
  if (previous && previous != this) {
    Node& previousNode = previous->GetNode();
    if (previousNode.Parent() == nullptr && previousNode.IsKeptAcrossScenes() && &previousNode != &node)
      GetWorld().Destroy(previousNode);
  }
  if (node.Parent() == nullptr) {
    node.KeepAcrossScenes();
  } else {
    platform::log::Error("LevelSelectionUnlock on \"" + node.Name() +
                         "\" is not on a root node: it ends with its map scene");
  }
}

void LevelSelectionUnlock::OnDestroyed() {
  if (instance == this) instance.Reset();
}

void LevelSelectionUnlock::OnSceneStart() {
  if (Node* container = goParentLevelSelection.Get()) {
    if (container->IsChildOf(&GetNode()))
      platform::log::Error("LevelSelectionUnlock \"" + GetNode().Name() +
                           "\": the level container is under the store's node, so the map is kept too");
    // The pictures go black before loading, since Load turns those of completed levels white again
    // on maps that also use the SVG renderer.
    if (flagUsingImageAsDisplay)
      for (auto& level : container->Children()) Tint(level->Child(kDisplayPicture), Color::Black());
  }
  Load();
  LoadStar();
  // The payments are compared with the lists in memory, so both loads must come first. By the time
  // this returns true a change has been saved or put in the unsaved table, so the second pass
  // reads it back and paints it.
  if (ReconcileWithPayments()) {
    Load();
    LoadStar();
  }
}

void LevelSelectionUnlock::OnFrame() {
  auto& unsaved = UnsavedLists();
  // Tried every frame; erase hands back the next entry, so the walk goes on after a removal. A
  // failure stays silent here because WriteList has already reported it.
  for (auto it = unsaved.begin(); it != unsaved.end();) {
    std::string error;
    if (WriteIntListFile(it->first, it->second, error)) {
      platform::log::Write("progress file " + it->first.string() + " saved again");
      it = unsaved.erase(it);
    } else {
      ++it;
    }
  }
}

// Tests fileName, not name. An empty result means there is no file to use, and ReadList, WriteList
// and DeleteList then return without touching the disk. The refusal is logged once per store.
std::filesystem::path LevelSelectionUnlock::PathOf(const std::string& name) {
  std::filesystem::path path;
  if (IsPlainFileName(fileName)) path = platform::storage::PathInDataFolder(name);
  if (path.empty() && !refusedNameLogged_) {
    refusedNameLogged_ = true;
    platform::log::Error("LevelSelectionUnlock: no file for fileName \"" + fileName +
                         "\" (not one plain file name, or no data folder); progress is kept in memory only");
  }
  return path;
}

// Returns true only when out holds a list to use; missing, refused and damaged files all give
// false, and the callers then keep the list they have.
bool LevelSelectionUnlock::ReadList(const std::string& name, std::vector<int32_t>& out) {
  auto path = PathOf(name);
  if (path.empty()) return false;
  platform::storage::RemoveStaleTemporaryFiles(path);  // left by a save that was killed
  // An unsaved list is newer than its file, so it wins over whatever the disk holds, and true is
  // returned even if this write fails too.
  if (auto unsaved = UnsavedLists().find(path); unsaved != UnsavedLists().end()) {
    out = unsaved->second;
    std::string error;
    if (WriteIntListFile(path, out, error)) {  // the disk may have room again
      platform::log::Write("progress file " + path.string() + " saved again");
      UnsavedLists().erase(unsaved);
    }
    return true;
  }
  if (!platform::storage::FileExists(name)) return false;
  std::string error;
  if (ReadIntListFile(path, out, error)) return true;
  // Moving the damaged file away keeps its bytes from being overwritten by the next save under the
  // same name.
  std::string asideName, asideError;
  if (SetDamagedFileAside(path, asideName, &asideError)) {
    platform::log::Error("progress file " + path.string() + " is damaged (" + error + "); set aside as " +
                         asideName);
    platform::storage::ReportProgressSetAside(asideName);
  } else
    platform::log::Error("progress file " + path.string() + " is damaged (" + error +
                         "); left in place: " + asideError);
  return false;
}

void LevelSelectionUnlock::WriteList(const std::string& name, const std::vector<int32_t>& list) {
  auto path = PathOf(name);
  if (path.empty()) return;
  std::string error;
  if (WriteIntListFile(path, list, error)) {
    // An older unsaved copy must go now, or OnFrame would later write it over this newer list.
    UnsavedLists().erase(path);
    return;
  }
  platform::log::Error("progress file " + path.string() + " not saved: " + error);
  UnsavedLists()[path] = list;
  platform::storage::ReportProgressNotKept("progress file " + path.string() + " cannot be written (" + error +
                                           ")");
}

void LevelSelectionUnlock::DeleteList(const std::string& name) {
  auto path = PathOf(name);
  if (path.empty()) return;
  // Without this the next OnFrame would write the deleted file back.
  UnsavedLists().erase(path);
  if (!platform::storage::DeleteFile(name)) platform::log::Error("progress file " + name + " not deleted");
}

void LevelSelectionUnlock::DeleteEveryLevelFile() {
  UnsavedLists().clear();
  const std::filesystem::path& folder = platform::storage::DataFolder();
  if (folder.empty()) return;
  std::error_code ec;
  // Names are gathered before anything is deleted, because changing a folder while iterating over
  // it leaves unspecified which entries are seen. Files set aside end in .damaged-N, not .dat, so
  // they stay.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".dat" && entry.is_regular_file(ec))
      names.push_back(entry.path().filename().string());
  if (ec) platform::log::Error("level files of " + folder.string() + " not all found: " + ec.message());
  for (const std::string& name : names)
    if (!platform::storage::DeleteFile(name)) platform::log::Error("progress file " + name + " not deleted");
}

// A negative index would turn into a huge size_t, so it is refused before the cast. Null also
// stands for a missing container or an index past the last level.
Node* LevelSelectionUnlock::LevelNode(int32_t index) const {
  Node* container = goParentLevelSelection.Get();
  if (!container || index < 0) return nullptr;
  return container->Child(size_t(index));
}

// Entry 0 colours completed levels, entry 1 the current one. Without the entry, out is not
// written, so callers tint only on true.
bool LevelSelectionUnlock::TableColor(size_t entry, Color& out) {
  if (entry < btnUnlockableColor.size()) {
    out = btnUnlockableColor[entry];
    return true;
  }
  if (!colorTableLogged_) {
    colorTableLogged_ = true;
    platform::log::Error("LevelSelectionUnlock \"" + GetNode().Name() +
                         "\": btnUnlockableColor needs two entries; level pictures keep their tint");
  }
  return false;
}

void LevelSelectionUnlock::SetButtonFlags(Node& level, bool current) {
  SetFlags(level, gameType, current);
}

void LevelSelectionUnlock::PaintCompleted(Node& level) {
  level.SetActive(true);
  if (!flagUsingSvgRenderer) MakeUiButtonInteractable(level);
  Color color;
  if (TableColor(0, color)) Tint(level.Child(kMainPicture), color);
  SetButtonFlags(level, false);
  if (flagUsingSvgRenderer && flagUsingImageAsDisplay) Tint(level.Child(kDisplayPicture), Color::White());
}

void LevelSelectionUnlock::PaintCurrent(Node& level, int index) {
  if (!flagUsingSvgRenderer) MakeUiButtonInteractable(level);
  Color color;
  if (TableColor(1, color)) Tint(level.Child(kMainPicture), color);
  SetButtonFlags(level, true);
  // The index, not the node, goes to the routine, which resumes a frame later when the node may no
  // longer exist.
  if (flagUsingSvgRenderer) StartRoutine(MoveCameraToUncompleteLevel(index));
}

// Entries are indexes of completed levels in no required order, and a repeated one just paints the
// same node twice. With 5 levels and {0, 1, 3}, levels 0, 1 and 3 are painted completed and level
// 2 becomes current. When every level is completed, current equals the child count and none is
// painted as current.
void LevelSelectionUnlock::Load() {
  int current = 0;
  std::vector<int32_t> list;
  // Only a list read from the file paints levels: without one (first run, damaged file) the
  // list as set in the editor stays in memory but the map shows its first state.
  bool read = ReadList(LevelFileName(), list);
  if (read) {
    // A level no map holds is a damaged value: kept out of the list, so it is never saved again.
    std::erase_if(list, [this](int32_t entry) {
      bool stray = entry < 0 || entry > kMaxLevelIndex;
      if (stray) platform::log::Write(LevelFileName() + ": entry " + std::to_string(entry) + " dropped");
      return stray;
    });
    levelUnlockData = std::move(list);
  }
  Node* container = goParentLevelSelection.Get();
  if (container) {
    std::vector<bool> completed(container->ChildCount(), false);
    if (read)
      for (int32_t entry : levelUnlockData) {
        Node* level = LevelNode(entry);
        if (!level) {
          // Skipped entirely, so a stray entry cannot hide the current level.
          platform::log::Write(LevelFileName() + ": entry " + std::to_string(entry) +
                               " names no level node (" + std::to_string(container->ChildCount()) +
                               " levels); skipped");
          continue;
        }
        PaintCompleted(*level);
        completed[size_t(entry)] = true;
      }
    // The first level not completed is the one to play, so a list with a gap (a file from
    // elsewhere, a damaged one) never leaves the child without a level to go on with.
    while (size_t(current) < completed.size() && completed[size_t(current)]) ++current;
    if (size_t(current) < container->ChildCount()) PaintCurrent(*container->Child(size_t(current)), current);
  }
}

// Here the position is the level and the value its stars, unlike the completed list: {3, 0, 2}
// means three stars for level 0 and two for level 2. If nothing can be read, starLevelUnlockData
// and the star pictures stay as they were.
void LevelSelectionUnlock::LoadStar() {
  std::vector<int32_t> list;
  if (!ReadList(StarFileName(), list)) return;
  // Index kMaxLevelIndex is itself allowed, hence one more entry: 65536 + 1 = 65537.
  if (list.size() > size_t(kMaxLevelIndex) + 1) list.resize(size_t(kMaxLevelIndex) + 1);
  for (size_t k = 0; k < list.size(); ++k) {
    // A value of 7 becomes 3 and -1 becomes 0; the corrected list stays in memory and reaches the
    // file only with a later save.
    int32_t kept = std::clamp(list[k], int32_t(0), kMostStars);
    if (kept != list[k])
      platform::log::Write(StarFileName() + ": level " + std::to_string(k) + " has " +
                           std::to_string(list[k]) + " stars; counted as " + std::to_string(kept));
    list[k] = kept;
  }
  starLevelUnlockData = std::move(list);
  Node* container = goParentLevelSelection.Get();
  for (size_t k = 0; k < starLevelUnlockData.size(); ++k) {
    int32_t stars = starLevelUnlockData[k];
    platform::log::Write(StarFileName() + ": level " + std::to_string(k) + " has " + std::to_string(stars) +
                         " stars");
    if (!container || stars <= 0) continue;
    Node* level = LevelNode(int32_t(k));
    Node* holder = level ? level->Child(kStarHolder) : nullptr;
    size_t starNodes = holder ? holder->ChildCount() : 0;
    // Too few star nodes light none at all: 3 stars with 2 nodes are skipped. A missing holder
    // counts as 0 nodes, so past this check holder is not null.
    if (!level || size_t(stars) > starNodes) {
      platform::log::Write(
          StarFileName() + ": " + std::to_string(stars) + " stars for level " + std::to_string(k) +
          (level ? " with " + std::to_string(starNodes) + " star nodes" : ", which has no level node") +
          "; skipped");
      continue;
    }
    for (size_t s = 0; s < size_t(stars); ++s) Tint(holder->Child(s)->Child(0), kStarGold);
  }
}

// A level already in the list returns early, so completing it again neither raises the completed
// count nor writes the file.
void LevelSelectionUnlock::AddLevelUnlockData(int levelIndex) {
  if (levelIndex < 0 || levelIndex > kMaxLevelIndex) {
    platform::log::Error(LevelFileName() + ": completion of level " + std::to_string(levelIndex) +
                         " ignored");
    return;
  }
  for (int32_t entry : levelUnlockData)
    if (entry == levelIndex) return;
  levelUnlockData.push_back(levelIndex);
  CountCompletedLevel(GetWorld().Get<SettingsStore>());
  SaveLevelUnlockData();
}

// Positions before levelIndex are filled with 0: {2} with 1 star for level 3 becomes {2, 0, 0, 1}.
// The new total replaces the old one without comparison, and the level is not marked completed
// here.
void LevelSelectionUnlock::AddStarLevelUnlockData(int levelIndex, int totalStar) {
  if (levelIndex < 0 || levelIndex > kMaxLevelIndex) {
    platform::log::Error(StarFileName() + ": stars for level " + std::to_string(levelIndex) + " ignored");
    return;
  }
  if (starLevelUnlockData.size() <= size_t(levelIndex)) starLevelUnlockData.resize(size_t(levelIndex) + 1, 0);
  starLevelUnlockData[size_t(levelIndex)] = std::clamp(totalStar, 0, int(kMostStars));
  SaveStarLevelUnlockData();
}

void LevelSelectionUnlock::SaveLevelUnlockData() {
  WriteList(LevelFileName(), levelUnlockData);
}

void LevelSelectionUnlock::SaveStarLevelUnlockData() {
  WriteList(StarFileName(), starLevelUnlockData);
}

void LevelSelectionUnlock::DeleteLevelUnlockData() {
  DeleteList(LevelFileName());
}

void LevelSelectionUnlock::DeleteStarLevelUnlockData() {
  DeleteList(StarFileName());
}

// Records the payment in the settings store only. The lists are untouched until
// ReconcileWithPayments compares them with this key at a scene start, which brings back progress
// whose file was lost or never written.
void LevelSelectionUnlock::NoteStarsPaid(int levelIndex, int stars) {
  if (levelIndex < 0 || levelIndex > kMaxLevelIndex || !IsPlainFileName(fileName)) return;
  GetWorld().Get<SettingsStore>().SetInt(keys::LevelStarsPaidKey(fileName, levelIndex),
                                         std::clamp(stars, 0, int(kMostStars)));
}

// Stars are only raised: paid 3 against 1 kept gives 3, paid 1 against 3 changes nothing. A level
// paid at least 1 star and absent from the completed list is added to it, and a level without a
// key is passed over.
bool LevelSelectionUnlock::ReconcileWithPayments() {
  Node* container = goParentLevelSelection.Get();
  // Only a map with files of its own has payments to answer for.
  if (!container || !IsPlainFileName(fileName) ||
      platform::storage::PathInDataFolder(LevelFileName()).empty())
    return false;
  const auto& settings = GetWorld().Get<SettingsStore>();
  bool starsChanged = false, listChanged = false;
  for (size_t k = 0; k < container->ChildCount() && k <= size_t(kMaxLevelIndex); ++k) {
    const std::string key = keys::LevelStarsPaidKey(fileName, int(k));
    if (!settings.HasKey(key)) continue;
    const int32_t paid = std::clamp(int32_t(settings.GetInt(key)), int32_t(0), kMostStars);
    const int32_t kept = k < starLevelUnlockData.size() ? starLevelUnlockData[k] : 0;
    if (paid > kept) {
      if (starLevelUnlockData.size() <= k) starLevelUnlockData.resize(k + 1, 0);
      starLevelUnlockData[k] = paid;
      starsChanged = true;
      platform::log::Write(StarFileName() + ": level " + std::to_string(k) + " brought up to the " +
                           std::to_string(paid) + " stars paid for");
    }
    if (paid > 0 &&
        std::find(levelUnlockData.begin(), levelUnlockData.end(), int32_t(k)) == levelUnlockData.end()) {
      levelUnlockData.push_back(int32_t(k));
      listChanged = true;
      platform::log::Write(LevelFileName() + ": level " + std::to_string(k) +
                           ", paid for, recorded completed");
    }
  }
  if (starsChanged) SaveStarLevelUnlockData();
  if (listChanged) SaveLevelUnlockData();
  return starsChanged || listChanged;
}

void LevelSelectionUnlock::SetQuestionIndex(int questionIndex) {
  GetWorld().Get<SettingsStore>().SetInt(playerPrefName, questionIndex);
}

int LevelSelectionUnlock::QuestionIndex() const {
  return GetWorld().Get<SettingsStore>().GetInt(playerPrefName);
}

// Asks whether the index was written during this run, so a value left from an earlier run can be
// told from one just set.
bool LevelSelectionUnlock::QuestionIndexHandedOver() const {
  return GetWorld().Get<SettingsStore>().WrittenThisRun(playerPrefName);
}

platform::Routine LevelSelectionUnlock::MoveCameraToUncompleteLevel(int childIndex) {
  co_await platform::NextFrame();
  Node* level = LevelNode(childIndex);
  if (!level) co_return;  // the map is gone, or no such level
  platform::World& world = GetWorld();
  Node* target = world.FindByName(kPanTargetName);
  platform::Camera* camera = platform::Camera::Main(world);
  if (!target || !camera) {
    platform::log::Error(std::string(target ? "no main camera" : "no node MapPanTarget") +
                         " to pan the map to level " + std::to_string(childIndex));
    co_return;
  }
  target->SetWorldPosition({level->WorldPosition().x, camera->GetNode().WorldPosition().y, 0});
}

}  // namespace jejak

/*
 * Paints one level's node from the keys in SettingsStore and decides whether that level is the
 * furthest open one. Loading puts down the open key of a Free level; scene start then paints the
 * lock and completion state before the stars. A level counts as latest when its own open key
 * exists and the key for id + 1 does not, so the answer depends on the neighbour's key and not on
 * anything held in this object.
 */
#include "maps/level_nodes/level_unlock.h"

#include <algorithm>

#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/core/tintable.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"
#include "shell/settings/level_keys.h"
#include "shell/settings/settings_store.h"

namespace jejak {

using platform::Color;
using platform::Node;

namespace {

constexpr size_t kMainPicture = 0;
constexpr size_t kStarHolder = 2;
constexpr size_t kLevelPicture = 4;

void Tint(Node* node, Color color) {
  if (!node) return;
  if (auto* picture = node->GetComponent<platform::Tintable>()) picture->SetTint(color);
}

}  // namespace

// Runs at load and again at scene start; this class tests only whether the key exists, so writing
// it twice changes nothing for a level already open.
void LevelUnlockNode::WriteFreeKey() {
  if (unlockType == UnlockableType::Free)
    GetWorld().Get<SettingsStore>().SetString(OpenKey(levelId), keys::kUnlockMarker);
}

void LevelUnlockNode::OnLoaded() {
  WriteFreeKey();
}

void LevelUnlockNode::OnSceneStart() {
  WriteFreeKey();
  CheckLevelUnlock(levelId);
  CheckTotalStar();
}

bool LevelUnlockNode::CheckLevelExist() const {
  return GetWorld().Get<SettingsStore>().HasKey(OpenKey(levelId));
}

// With id 4 there are three outcomes: no key for 4 paints grey, keys for 4 and 5 paint without a
// pulse, and a key for 4 alone starts the pulse and the camera pan.
void LevelUnlockNode::CheckLevelUnlock(int id) {
  auto& settings = GetWorld().Get<SettingsStore>();
  Node& node = GetNode();
  if (!settings.HasKey(OpenKey(id))) {
    Tint(node.Child(kMainPicture), kLockedColor);
    platform::tweens::Pause(node);
    isLatestUnlockLevel = false;
    return;
  }
  CheckLevelComplete(id);
  if (settings.HasKey(OpenKey(id + 1))) {
    platform::tweens::Pause(node);
    isLatestUnlockLevel = false;
    return;
  }
  platform::tweens::Restart(node, "in out");
  isLatestUnlockLevel = true;
  StartRoutine(MoveCameraToUncompleteLevel());
  platform::Vec3 p = node.WorldPosition();
  platform::log::Write("latest open level " + std::to_string(id) + " at (" + std::to_string(p.x) + ", " +
                       std::to_string(p.y) + ")");
}

void LevelUnlockNode::CheckLevelComplete(int id) {
  bool completed = GetWorld().Get<SettingsStore>().HasKey(CompletedKey(id));
  Node& node = GetNode();
  Tint(node.Child(kMainPicture), completed ? kCompletedColor : kOpenColor);
  if (hasLevelPicture_) Tint(node.Child(kLevelPicture), completed ? Color::White() : Color::Black());
}

void LevelUnlockNode::CheckTotalStar() {
  auto& settings = GetWorld().Get<SettingsStore>();
  std::string key = StarKey(levelId);
  // A missing key is created as 0 and no star is touched; totalStar keeps its current value on
  // that path.
  if (!settings.HasKey(key)) {
    settings.SetInt(key, 0);
    return;
  }
  totalStar = std::clamp(settings.GetInt(key), 0, 3);  // a damaged key counts as what a level can earn
  Node* holder = GetNode().Child(kStarHolder);
  if (!holder) return;
  // A count above the node's stars (a damaged key) lights what there is.
  for (int s = 0; s < totalStar && size_t(s) < holder->ChildCount(); ++s)
    Tint(holder->Child(size_t(s))->Child(0), kStarGold);
}

platform::Routine LevelUnlockNode::MoveCameraToUncompleteLevel() {
  co_await platform::NextFrame();
  platform::World& world = GetWorld();
  // Both are looked up after the wait, so neither pointer is held across the frame.
  Node* target = world.FindByName(LevelSelectionUnlock::kPanTargetName);
  platform::Camera* camera = platform::Camera::Main(world);
  if (!target || !camera) co_return;  // a map without a camera to pan
  target->SetWorldPosition({GetNode().WorldPosition().x, camera->GetNode().WorldPosition().y, 0});
}

}  // namespace jejak

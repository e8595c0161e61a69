/*
 * Builds a small map scene from JSON text and checks that the values written there arrive in the
 * fields of the two components it names. The register calls fill a local registry, the loader
 * finds each type string in it and hands back the built nodes as owned roots, and the checks read
 * the components from those roots. The registry has to be filled before the build, since
 * components are made by type name.
 */
#include <gtest/gtest.h>

#include "maps/level_unlock/level_selection_unlock.h"
#include "maps/level_unlock/level_unlock_registration.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/json.h"
#include "platform/assets/scene_loader.h"
#include "platform/camera/camera_controller_2d.h"
#include "platform/camera/camera_registration.h"

namespace jejak {
namespace {

// The fields as a map scene writes them, read by the scene loader.
TEST(LevelUnlockScene, AMapSceneSetsTheStoreAndTheCameraByTheirFieldNames) {
  platform::ComponentRegistry registry;
  RegisterLevelUnlockComponents(registry);
  platform::RegisterCameraComponents(registry);
  const auto scene = platform::Json::parse(R"({"nodes": [
    {"name": "Levels", "children": [{"name": "Level 0"}, {"name": "Level 1"}]},
    {"name": "MapPanTarget"},
    {"name": "Main Camera", "components": [
      {"type": "CameraController2D", "target": "/MapPanTarget", "smoothTime": 0.5, "limitToBounds": true,
       "boundsMin": [0, 0], "boundsMax": [40, 0]}]},
    {"name": "Store", "components": [
      {"type": "LevelSelectionUnlock", "fileName": "MapHuruf1", "playerPrefName": "Huruf Question Index",
       "gameType": "Membaca", "goParentLevelSelection": "/Levels", "flagUsingSvgRenderer": false,
       "btnUnlockableColor": ["#00C800", "#FF8000FF"], "flagUsingImageAsDisplay": true,
       "levelUnlockData": [], "starLevelUnlockData": [1]}]}]})");

  // Locals are destroyed in reverse order, so the roots go before the world they were built in.
  platform::World world;
  std::vector<std::unique_ptr<platform::Node>> roots;
  std::string error;
  ASSERT_TRUE(platform::BuildSceneJson(world, scene, "map.json", roots, error, registry)) << error;
  // Roots come in the order of the JSON list, so a node inserted above the store would shift these
  // indexes.
  platform::Node* levels = roots[0].get();
  platform::Node* target = roots[1].get();
  auto* follower = roots[2]->GetComponent<platform::CameraController2D>();
  auto* store = roots[3]->GetComponent<LevelSelectionUnlock>();
  ASSERT_TRUE(follower && store);

  EXPECT_EQ(follower->target.Get(), target);
  EXPECT_EQ(follower->smoothTime, 0.5f);
  EXPECT_EQ(follower->boundsMax, (platform::Vec2{40, 0}));
  EXPECT_EQ(store->fileName, "MapHuruf1");
  EXPECT_EQ(store->playerPrefName, "Huruf Question Index");
  EXPECT_EQ(store->gameType, GameType::Membaca);
  EXPECT_EQ(store->goParentLevelSelection.Get(), levels);
  EXPECT_FALSE(store->flagUsingSvgRenderer);
  EXPECT_TRUE(store->flagUsingImageAsDisplay);
  ASSERT_EQ(store->btnUnlockableColor.size(), 2u);
  // Each hex pair is one byte, so C8 gives 200; the second colour's trailing FF is its alpha and
  // equals the three-byte form.
  EXPECT_EQ(store->btnUnlockableColor[0], platform::Color::FromBytes(0, 200, 0));
  EXPECT_EQ(store->btnUnlockableColor[1], platform::Color::FromBytes(255, 128, 0));
  EXPECT_EQ(store->starLevelUnlockData, std::vector<int32_t>{1});
}

}  // namespace
}  // namespace jejak

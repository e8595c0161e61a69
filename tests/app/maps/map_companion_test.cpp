// The owl of a real map: a tap on the map sends it there with a sparkle; a tap on a level still
// opens the level, and a drag of the map opens nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_registration.h"
#include "award/play_particle_effect.h"
#include "content/content_paths.h"
#include "maps/player/player_move_point_click.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/camera/camera_controller_2d.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/pointer_router.h"
#include "platform/log/log.h"
#include "shell/navigation/load_scene.h"
#include "shell/settings/settings_store.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

using platform::Vec2;
using platform::Vec3;

// The tests play the map through queued pointer events and explicit frame steps, so nothing
// happens between two Step calls. Places are known in world units and pressed in screen pixels,
// which is why they go through Lens().WorldToScreen first.
class MapCompanionTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"jejak_map_companion"};

  // A failed ASSERT in SetUp keeps gtest from running the test body, so the helpers below can
  // dereference the camera and the nodes of the loaded map without a check.
  void SetUp() override {
    platform::SetAssetRoots({content::AssetsRoot(), content::GeneratedRoot()});
    RegisterGameComponents(platform::ComponentRegistry::Global());
    platform::log::SetEcho(false);
    world = std::make_unique<platform::World>();
    world->SetScreenSize({1920, 1080});
    world->SetSceneBuilder(platform::MakeSceneBuilder());
    world->Get<platform::PointerRouter>();
    world->Get<SettingsStore>();
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("Peta Abc Besar", &error)) << error;
    world->StepFrames(90);  // painted, glided to level 1, faded in
  }
  void TearDown() override {
    // The World goes while the echo is still off and the data folder still exists.
    world.reset();
    platform::log::SetEcho(true);
  }
  platform::Camera& Lens() { return *platform::Camera::Main(*world); }
  // The move is queued before the down so that the pointer is already at the spot when pressed.
  // The single Step gives the press a frame of its own, apart from the release.
  void Press(Vec2 at) {
    auto& input = world->Get<platform::Input>();
    input.QueuePointerMove(at);
    input.QueuePointerDown(at);
    world->Step();
  }
  void Release(Vec2 at) {
    world->Get<platform::Input>().QueuePointerUp(at);
    world->StepFrames(2);
  }
  platform::Node& Owl() { return *world->FindByName("Owl"); }
  // Reads the transition node instead of waiting for a scene change, so it can be asked right
  // after a release.
  bool Opening() { return world->FindByName("Canvas")->Find("Transition In")->ActiveSelf(); }

  std::unique_ptr<platform::World> world;
};

TEST_F(MapCompanionTest, ATapOnTheMapSendsTheOwlThereAndATapOnALevelOpensIt) {
  // Above the path, between levels: nothing but sky there.
  const Vec3 sky{5.4f, 3.0f, 0};
  const Vec2 at = Lens().WorldToScreen(sky);
  Press(at);
  Release(at);
  EXPECT_NEAR(PlayParticleEffect::instance->spawnPosition.x, sky.x, 0.02f);
  EXPECT_NEAR(PlayParticleEffect::instance->spawnPosition.y, sky.y, 0.02f);
  EXPECT_FALSE(Opening());
  // 300 frames, five seconds at 60 a second, for the owl to reach the spot.
  world->StepFrames(5 * 60);
  EXPECT_NEAR(Owl().WorldPosition().x, sky.x, 0.02f);
  EXPECT_NEAR(Owl().WorldPosition().y, sky.y, 0.02f);

  // Taken once the owl has arrived: the exact comparison below would fail for an owl still on its
  // way.
  const Vec3 owlBefore = Owl().WorldPosition();
  const Vec2 level = Lens().WorldToScreen(world->FindByName("Levels")->Child(0)->WorldPosition());
  Press(level);
  Release(level);
  EXPECT_TRUE(Opening());
  EXPECT_EQ(LoadScene::instance->sceneName, "tracing");
  EXPECT_EQ(Owl().WorldPosition(), owlBefore);  // the level took the tap
}

TEST_F(MapCompanionTest, ADragThatBeganOnALevelPansTheMapAndOpensNothing) {
  const Vec2 level = Lens().WorldToScreen(world->FindByName("Levels")->Child(0)->WorldPosition());
  const float xBefore = Lens().GetNode().WorldPosition().x;
  Press(level);
  auto& input = world->Get<platform::Input>();
  // One Step per move makes ten separate motions of 40 pixels, from level.x - 40 to level.x - 400,
  // where the release follows. Dragging left must move the camera right.
  for (int i = 1; i <= 10; ++i) {
    input.QueuePointerMove(level - Vec2{40.0f * i, 0});
    world->Step();
  }
  Release(level - Vec2{400, 0});
  EXPECT_FALSE(Opening());
  EXPECT_GT(Lens().GetNode().WorldPosition().x, xBefore + 2);  // the map moved with the finger
  EXPECT_TRUE(Lens().GetNode().GetComponent<platform::CameraController2D>()->LastPressWasDrag());
}

}  // namespace
}  // namespace jejak

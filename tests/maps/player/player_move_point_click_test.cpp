#include "maps/player/player_move_point_click.h"

#include <gtest/gtest.h>

#include <cmath>

#include "award/play_particle_effect.h"
#include "platform/assets/json.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/pointer_router.h"
#include "platform/physics2d/collider_2d.h"

namespace jejak {
namespace {

using platform::Vec3;

// A camera at the origin, the player there too, a tap area over the whole view and the
// particle player whose effect 1 is a small template. One second is 60 frames.
struct Field {
  platform::World world;
  platform::Node& camera = world.CreateNode("Main Camera");
  platform::Node& owl = world.CreateNode("Owl");
  platform::Node& area = world.CreateNode("Tap Area");
  PlayerMovePointClick* steer = nullptr;
  PlayParticleEffect* effects = nullptr;

  Field() {
    world.Get<platform::PointerRouter>();
    world.SetScreenSize({1920, 1080});
    camera.SetLocalPosition({0, 0, -10});
    camera.AddComponent<platform::Camera>().orthographicSize = 5;
    area.AddComponent<platform::BoxCollider2D>().SetSize({40, 20});
    steer = &area.AddComponent<PlayerMovePointClick>();
    steer->playerGo = &owl;
    effects = &world.CreateNode("Effects").AddComponent<PlayParticleEffect>();
    std::string error;
    for (const char* name : {"Confetti", "Sparkle"}) {
      auto t = platform::Template::FromJson(
          platform::Json::parse(std::string(R"({"nodes": [{"name": ")") + name + "\"}]}"), "t.json", error);
      EXPECT_TRUE(t) << error;
      effects->ParticleEffectPrefabs.push_back(t);
      effects->ParticleEffectLifetimes.push_back(0);
      effects->ParticleEffectClip.push_back(nullptr);
    }
    world.Step();
  }
  // A press at a world point, through the pointer routing.
  void Tap(Vec3 at) {
    auto& input = world.Get<platform::Input>();
    platform::Vec2 screen = platform::Camera::Main(world)->WorldToScreen(at);
    input.QueuePointerMove(screen);
    input.QueuePointerDown(screen);
    world.Step();
    input.QueuePointerUp(screen);
  }
  void Seconds(float s) { world.StepFrames(int(s * 60 + 0.5f)); }
  Vec3 At() const { return owl.WorldPosition(); }
};

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 0.06f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(PlayerMovePointClick, ATapTurnsThePlayerItsWayAndSendsItThereAtThreeUnitsASecond) {
  struct Case {
    const char* name;
    Vec3 tap;
    float angle;
    Vec3 rotation;
  };
  const std::vector<Case> cases = {
      {"right and up", {3, 3, 0}, 45, {0, 0, 45}},
      {"straight right", {6, 0, 0}, 0, {0, 0, 0}},
      {"left and up: turned over about x", {-3, 3, 0}, 135, {-180, 0, -135}},
      {"left and down", {-3, -3, 0}, -135, {-180, 0, 135}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Field f;
    f.Tap(c.tap);
    EXPECT_NEAR(f.steer->angle, c.angle, 1e-3);
    ExpectNear(f.owl.LocalEulerAngles(), c.rotation, 1e-3f);
    ExpectNear(f.effects->spawnPosition, c.tap, 1e-3f);  // the sparkle is where the child tapped
    ASSERT_TRUE(f.world.FindByName("Sparkle"));
    const float distance = c.tap.Length();
    f.Seconds(0.5f);
    EXPECT_NEAR(f.At().Length(), 1.5f, 0.06f);  // 3 units a second, whatever the distance
    f.Seconds(distance / 3);
    ExpectNear(f.At(), c.tap);
  }
}

TEST(PlayerMovePointClick, ASecondTapMidMoveStartsTheNewMoveFromWhereThePlayerIs) {
  Field f;
  f.Tap({6, 0, 0});
  f.Seconds(1);
  ExpectNear(f.At(), {3, 0, 0});
  const Vec3 here = f.At();
  f.Tap({3, 4, 0});  // up from where it is now, a little to the left
  EXPECT_NEAR(f.steer->angle, std::atan2(4 - here.y, 3 - here.x) * 57.29578f, 1e-3);
  EXPECT_EQ(f.owl.LocalEulerAngles().x, here.x > 3 ? -180 : 0);
  f.Seconds(1);
  ExpectNear(f.At(), {3, 3, 0});
  f.Seconds(3);
  ExpectNear(f.At(), {3, 4, 0});  // the first move does not come back
  EXPECT_TRUE(platform::tweens::TweensOf(f.owl).empty());
}

}  // namespace
}  // namespace jejak

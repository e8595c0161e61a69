/*
 * Plays the whole star award for three games and checks when each step is first seen, which
 * effects and compliments appear and which button lights up. A small scene is built in code, the
 * award runs as a routine on a host component, and the test looks at the scene after each frame.
 * Times are frame counts divided by 60, so the results do not depend on the machine's speed.
 */
#include "award/star_award.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "award/play_particle_effect.h"
#include "platform/assets/json.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "rewards/wallet/star_manager.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

using platform::Node;
using platform::Vec3;

// Bad template data is recorded as a failed expectation and the null result is still returned, so
// the test goes on.
std::shared_ptr<platform::Template> TemplateOf(const std::string& json) {
  std::string error;
  auto t = platform::Template::FromJson(platform::Json::parse(json), "t.json", error);
  EXPECT_TRUE(t) << error;
  return t;
}

// Has no behaviour of its own; it is there because the routine is started on a component.
struct Host : platform::Component {};

/// The award's scene: a result panel with three star slots, a wallet with its counter, the particle
/// player (effect i tagged "Burst i"), compliments, and both last nodes. One second is 60 frames.
struct AwardWorld {
  // Declared first and so destroyed last: the scene's pointers and the host refer to nodes this
  // world owns.
  platform::World world;
  StarAwardScene scene;
  Host* host = nullptr;

  AwardWorld() {
    Node& panel = world.CreateNode("Result Panel");
    panel.SetActive(false);
    scene.panelGameOver = &panel;
    for (int i = 0; i < 3; ++i) {
      Node& slot = world.CreateNode("Slot " + std::to_string(i + 1), &panel);
      // The slots stand at x = -1, 0 and 1. The third, at (1, 2), is where the flying star of the
      // traced word is expected to start.
      slot.SetLocalPosition({float(i) - 1, 2, 0});
      Node& star = world.CreateNode("Star", &slot);
      star.SetActive(false);
      scene.star.push_back(&star);
    }
    scene.starPrefab =
        TemplateOf(R"({"nodes": [{"name": "Flying Star", "tag": "Flying", "position": [1, 2, 0]}]})");
    for (const char* name : {"Bagus", "Pandai"}) {
      Node& popUp = world.CreateNode(name);
      popUp.SetActive(false);
      scene.compliments.push_back(&popUp);
    }
    for (const char* name : {"NextButton", "Button Home"}) {
      Node& button = world.CreateNode(name);
      // Looks 0 and 1 start on and look 2 off, so the button begins unlit by the rule in Lit.
      for (int c = 0; c < 3; ++c) world.CreateNode("Look " + std::to_string(c), &button).SetActive(c != 2);
    }
    Node& wallet = world.CreateNode("Wallet");
    Node& counter = world.CreateNode("Counter", &wallet);
    counter.SetLocalPosition({6, 4, 0});
    wallet.AddComponent<StarManager>().textStar = &counter.AddComponent<platform::Text>();
    auto& effects = world.CreateNode("Effects").AddComponent<PlayParticleEffect>();
    for (int i = 0; i < 3; ++i) {
      // The raw string ends right after "Burst " and the number is put in before the closing
      // quote: i = 2 gives the tag "Burst 2". The three effect lists are matched by index and must
      // grow together.
      effects.ParticleEffectPrefabs.push_back(
          TemplateOf(R"({"nodes": [{"name": "Burst", "tag": "Burst )" + std::to_string(i) + "\"}]}"));
      effects.ParticleEffectLifetimes.push_back(0);
      effects.ParticleEffectClip.push_back(nullptr);
    }
    host = &world.CreateNode("Host").AddComponent<Host>();
    world.Step();
  }

  // A missing button counts as unlit. Child indexes start at 0, so these are the second and third
  // looks.
  bool Lit(const std::string& name) {
    Node* n = world.FindByName(name);
    return n && !n->Child(1)->ActiveSelf() && n->Child(2)->ActiveSelf();
  }
};

TEST(StarAward, EachGameRunsTheStepsWithItsOwnWaitsAndNumbers) {
  struct Case {
    const char* name;
    StarAwardSteps steps;
    int totalStar;
    int burst;                         // the effect at each panel star
    std::map<std::string, double> at;  // seconds from the start of each step
    Vec3 flyingFrom;
    const char* lit;
    bool compliments;
  };
  // Panel stars come one second apart, so three starting at 0.5 s end at 2.5 s. In the mini games
  // the button lights 0.1 s per panel star after the flight begins: 0.2 s for two, 0.3 s for
  // three.
  const std::vector<Case> cases = {
      {"a traced word, one star new to the level",
       StarAwardSteps::ForTracing(1),
       3,
       2,
       {{"panel", 1}, {"star 1", 2}, {"star 3", 4}, {"flying", 5}, {"lit", 5 + 0.1 + 0.5}},
       {1, 2, 0},
       "NextButton",
       true},
      {"a mini game",
       StarAwardSteps::ForMiniGame(2, 1),
       2,
       1,
       {{"panel", 0}, {"star 1", 0.5}, {"flying", 2.5}, {"lit", 2.5 + 0.2}},
       {0, 0, 0},
       "Button Home",
       false},
      {"the reading game, with all the praise",
       StarAwardSteps::ForMiniGame(3, 1, true),
       3,
       1,
       {{"panel", 0}, {"star 1", 0.5}, {"star 3", 2.5}, {"flying", 3.5}, {"lit", 3.5 + 0.3}},
       {0, 0, 0},
       "Button Home",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDataFolder data{"jejak_award"};
    AwardWorld a;
    platform::World& world = a.world;
    const uint64_t start = world.GetTime().frameCount;
    std::map<std::string, double> at;
    std::vector<Vec3> flyingFrom;  // where each flying star was first seen
    // Keeps only the first sighting, so a step that stays visible does not overwrite its time.
    auto note = [&](const std::string& what, bool now) {
      if (now && !at.count(what)) at[what] = double(world.GetTime().frameCount - start) / 60;
    };
    auto look = [&] {
      note("panel", a.scene.panelGameOver->ActiveSelf());
      note("star 1", a.scene.star[0]->ActiveSelf());
      note("star 3", a.scene.star[2]->ActiveSelf());
      for (Node* f : world.FindAllWithTag("Flying")) {
        note("flying", true);
        if (f->Name() != "Seen") flyingFrom.push_back(f->WorldPosition());
        // Renaming marks the star as recorded while its tag still finds it, so each gives one
        // position however long it flies.
        f->SetName("Seen");
      }
      note("lit", a.Lit(c.lit));
    };
    a.host->StartRoutine(AnimateStarAward(world, a.scene, c.steps, c.totalStar));
    // Looks once before any step, so a panel shown at once is noted at 0 s.
    look();
    // Gives up after 480 frames, 8 s, well past the latest expected 5.6 s; a step that never came
    // is then named below.
    for (int f = 0; f < 60 * 8 && !at.count("lit"); ++f) {
      world.Step();
      look();
    }
    for (auto& [step, seconds] : c.at) {
      ASSERT_TRUE(at.count(step)) << step << " never came";
      EXPECT_NEAR(at[step], seconds, 2.0 / 60) << step;
    }
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(a.scene.star[size_t(i)]->ActiveSelf(), i < c.totalStar) << "star " << i;
    EXPECT_EQ(int(world.FindAllWithTag("Burst " + std::to_string(c.burst)).size()), c.totalStar);
    // 3 - burst turns 1 into 2 and 2 into 1: the other game's effect must not appear.
    EXPECT_TRUE(world.FindAllWithTag("Burst " + std::to_string(3 - c.burst)).empty());
    ASSERT_EQ(int(flyingFrom.size()), c.steps.flyingStars);
    // First seen after a frame of flight towards the counter at (6, 4): a frame of 0.3 s is under 0.5.
    for (Vec3 p : flyingFrom) EXPECT_LT(platform::Distance(p, c.flyingFrom), 0.5f) << p.x << ", " << p.y;
    EXPECT_EQ(a.scene.compliments[0]->ActiveSelf(), c.compliments);
    EXPECT_EQ(a.scene.compliments[1]->ActiveSelf(), c.compliments);
    EXPECT_FALSE(a.Lit(c.lit == std::string("NextButton") ? "Button Home" : "NextButton"));
  }
}

}  // namespace
}  // namespace jejak

/*
 * Plays the star award as one coroutine: the panel, its stars, the flying stars, the praise, then
 * the node that leads on. A caller gets its timings from one of the StarAwardSteps factories and
 * passes them with the scene's nodes to AnimateStarAward, which asks WorldPointOf where a burst
 * belongs. Paying is a separate call, PayStars, because the routine itself adds nothing to the
 * wallet. ShowOneCompliment runs apart from the award, and its overlapping calls share one vector
 * of flags.
 */
#include "award/star_award.h"

#include "audio/play_audio.h"
#include "award/play_particle_effect.h"
#include "platform/anim/animator.h"
#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "rewards/wallet/star_manager.h"

namespace jejak {

using platform::Node;
using platform::Vec3;

StarAwardSteps StarAwardSteps::ForTracing(int flyingStars) {
  StarAwardSteps steps;
  steps.flyingStars = flyingStars;
  return steps;
}

// The 1 s wait after each panel star keeps its default, so with 3 earned stars and 3 panel nodes
// the first flying star leaves after 0.5 + 3 × 1 = 3.5 s.
StarAwardSteps StarAwardSteps::ForMiniGame(int totalStar, int particleIndex, bool showAllCompliments) {
  StarAwardSteps steps;
  steps.waitBeforePanel = 0;
  steps.waitAfterPanel = 0.5f;
  steps.particleIndex = particleIndex;
  steps.flyingStars = totalStar;
  steps.flyFromOrigin = true;
  steps.waitAfterFlyingStars = 0;
  steps.showAllCompliments = showAllCompliments;
  steps.lastNode = "Button Home";
  return steps;
}

platform::Routine AnimateStarAward(platform::World& world, StarAwardScene scene, StarAwardSteps steps,
                                   int totalStar) {
  if (steps.waitBeforePanel > 0) co_await platform::Seconds(steps.waitBeforePanel);
  if (scene.panelGameOver) {
    scene.panelGameOver->SetActive(true);
    platform::tweens::Restart(*scene.panelGameOver, "move in");
  }
  if (steps.waitAfterPanel > 0) co_await platform::Seconds(steps.waitAfterPanel);

  PlayParticleEffect* effects = PlayParticleEffect::instance.Get();
  // The panel may have fewer nodes than totalStar; the surplus is ignored. A null entry uses up
  // its turn but adds no wait.
  for (int i = 0; i < totalStar && size_t(i) < scene.star.size(); ++i) {
    if (!scene.star[size_t(i)]) continue;
    Node& s = *scene.star[size_t(i)];
    s.SetActive(true);
    platform::tweens::Restart(s, "receive star");
    if (Node* parent = s.Parent()) platform::tweens::Restart(*parent, "rotate");
    // The panel star may be a UI element placed in screen units, while the burst needs a world
    // point.
    if (effects) effects->SpawnParticleEffect(WorldPointOf(world, s), steps.particleIndex);
    if (steps.waitAfterEachStar > 0) co_await platform::Seconds(steps.waitAfterEachStar);
  }

  StarManager* wallet = StarManager::instance.Get();
  if (wallet) wallet->UpdateTextStar();
  // Launches overlap, since a flight outlasts the spacing. With 3 stars at the defaults they leave
  // at 0, 0.1 and 0.2 s and the loop ends at 0.3 s, when the last still has 0.2 s to fly; a zero
  // waitAfterFlyingStars lets the praise start over it.
  for (int i = 0; i < steps.flyingStars && scene.starPrefab; ++i) {
    Node& flying = platform::Instantiate(world, *scene.starPrefab, scene.flyingStarParent.Get());
    if (steps.flyFromOrigin) flying.SetWorldPosition({0, 0, 0});
    // Without a counter to aim at, the star stays where it was made and is still removed after
    // flightSeconds.
    if (wallet && wallet->textStar)
      platform::tweens::MoveTo(flying, wallet->textStar->GetNode().WorldPosition(), steps.flightSeconds);
    world.Destroy(flying, steps.flightSeconds);
    if (steps.flyingStarSpacing > 0) co_await platform::Seconds(steps.flyingStarSpacing);
  }
  if (steps.waitAfterFlyingStars > 0) co_await platform::Seconds(steps.waitAfterFlyingStars);

  if (steps.showAllCompliments) ShowAllCompliments(world, scene.compliments, scene.clipAllCompliment);
  if (Node* last = world.FindByName(steps.lastNode)) {
    if (auto* animator = last->GetComponent<platform::Animator>()) animator->SetTrigger("Select");
    if (Node* c = last->Child(1)) c->SetActive(false);
    if (Node* c = last->Child(2)) c->SetActive(true);
  } else {
    platform::log::Write("no node \"" + steps.lastNode + "\" to light up after the stars");
  }
}

void PayStars(int stars) {
  if (StarManager* wallet = StarManager::instance.Get())
    wallet->IncreaseStar(stars);
  else
    platform::log::Write("no star wallet to pay " + std::to_string(stars) + " star(s) into");
}

void ShowAllCompliments(platform::World& world, const std::vector<platform::Ref<Node>>& popUps,
                        const std::shared_ptr<platform::AudioClip>& clip) {
  for (const auto& popUp : popUps) {
    if (!popUp) continue;
    popUp->SetActive(true);
    platform::tweens::Restart(*popUp, "move in");
  }
  PlayEffectClip(world, clip);
}

platform::Routine ShowOneCompliment(const std::vector<platform::Ref<Node>>& popUps,
                                    std::vector<bool>& showing) {
  // With showing = {true, false, false} and three live pop-ups, idle is {1, 2}, so the random pick
  // is an index into idle, not into popUps.
  std::vector<int> idle;
  for (size_t i = 0; i < popUps.size() && i < showing.size(); ++i)
    if (!showing[i] && popUps[i]) idle.push_back(int(i));
  if (idle.empty()) co_return;  // all are up: drop this one rather than wait
  const int id = idle[size_t(platform::random::Range(0, int(idle.size())))];
  // Set before the first wait, so a second call made meanwhile picks another pop-up.
  showing[size_t(id)] = true;
  platform::Ref<Node> popUp = popUps[size_t(id)];
  popUp->SetActive(true);
  platform::tweens::Restart(*popUp, "move in");
  co_await platform::Seconds(1);
  // The pop-up may have been destroyed during the second's wait, so the reference is tested again.
  if (popUp) platform::tweens::Restart(*popUp, "move out");
  co_await platform::Seconds(0.5f);
  showing[size_t(id)] = false;
}

Vec3 WorldPointOf(platform::World& world, const Node& node) {
  // Without a rect, a main camera or a screen-space canvas, the node's own world position is the
  // answer.
  if (auto* rect = node.GetComponent<platform::RectTransform>())
    if (platform::Camera* cam = platform::Camera::Main(world)) {
      // The walk starts at the node itself, and the nearest canvas decides; canvases further up
      // are not asked.
      for (const Node* n = &node; n; n = n->Parent())
        if (auto* canvas = n->GetComponent<platform::Canvas>()) {
          if (!canvas->IsScreenSpace()) break;
          Vec3 p = cam->ScreenToWorld(rect->ScreenRect().Center());
          p.z = 0;
          return p;
        }
    }
  return node.WorldPosition();
}

}  // namespace jejak

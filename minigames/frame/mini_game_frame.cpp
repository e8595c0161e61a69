#include "minigames/frame/mini_game_frame.h"

#include <string>

#include "audio/play_audio.h"
#include "platform/anim/animator.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "rewards/wallet/star_manager.h"

namespace jejak {

namespace {
ParticleSpawner& Spawner() {
  static ParticleSpawner spawner;
  return spawner;
}
}  // namespace

void SetMiniGameParticleSpawner(ParticleSpawner spawner) {
  Spawner() = std::move(spawner);
}

void SpawnMiniGameParticle(platform::World& world, platform::Vec3 position, int index) {
  if (Spawner()) Spawner()(world, position, index);
}

using platform::Node;
using platform::Vec3;

void MiniGameFrame::OnSceneStart() {
  if (gopanelTransition) gopanelTransition->SetActive(true);
  if (clipInstruction) PlayEffectClip(GetWorld(), clipInstruction);
  StartGenerator(1);
}

void MiniGameFrame::StartGenerator(float delay) {
  StartRoutine(IEStartGenerator(delay));
}

platform::Routine MiniGameFrame::IEStartGenerator(float delay) {
  BeforeNextQuestion();
  totalCurrentQuestion += 1;
  if (totalCurrentQuestion > totalQuestion) {
    GameOver();
    co_await platform::Seconds(0);
    co_return;
  }
  co_await platform::Seconds(delay);
  SetUpQuestion();
  co_await platform::Seconds(0);
}

void MiniGameFrame::SetCounterText() {
  if (textCurrentTotalQuestionAnswered)
    textCurrentTotalQuestionAnswered->text =
        std::to_string(totalCurrentQuestion) + " / " + std::to_string(totalQuestion);
}

void MiniGameFrame::DestroyAllChild() {
  platform::World& world = GetWorld();
  for (Node* parent : {parentAnswer.Get(), parentQuestion.Get()}) {
    if (!parent) continue;
    std::vector<Node*> children;
    for (size_t i = 0; i < parent->ChildCount(); ++i) children.push_back(parent->Child(i));
    for (Node* child : children) world.Destroy(*child);
  }
}

Node& MiniGameFrame::SpawnCard(const platform::Template& tmpl, Vec3 worldPosition, Node* parent) {
  Node& card = platform::Instantiate(GetWorld(), tmpl);
  card.SetWorldPosition(worldPosition);
  card.SetLocalEulerAngles(GetNode().LocalEulerAngles());
  if (parent) card.SetParent(parent, false);
  return card;
}

void MiniGameFrame::ShufflePosition(Node& first, Node& second) {
  const Vec3 before = first.WorldPosition();
  first.SetWorldPosition(second.WorldPosition());
  second.SetWorldPosition({before.x, before.y, 0});
}

void MiniGameFrame::ShuffleAnswerPositions(const std::function<void(size_t)>& afterEach) {
  const int n = int(listOfAnswerGo.size());
  for (int i = 0; i < n; ++i) {
    // The partner comes from every card, this one included (not only the ones after it).
    int a = platform::random::Range(0, n);
    Node* card = listOfAnswerGo[size_t(i)].Get();
    Node* partner = listOfAnswerGo[size_t(a)].Get();
    if (card && partner) ShufflePosition(*card, *partner);
    if (afterEach) afterEach(size_t(i));
  }
}

void MiniGameFrame::PlayRandomClip(const std::vector<std::shared_ptr<platform::AudioClip>>& clips) {
  if (clips.empty()) return;
  PlayEffectClip(GetWorld(), clips[size_t(platform::random::Range(0, int(clips.size())))]);
}

void MiniGameFrame::GameOver() {
  platform::log::Write("Game Over");
  gameOver_ = true;
  if (btnRestart) btnRestart->SetActive(true);
  totalStar = StarRule();
  if (StarManager* wallet = StarManager::instance.Get())
    wallet->IncreaseStar(totalStar);
  else
    platform::log::Write("no star wallet to pay " + std::to_string(totalStar) + " star(s) into");
  StartRoutine(AnimateStarCollected(totalStar));
}

Vec3 MiniGameFrame::WorldPointOf(const Node& node) const {
  if (auto* rect = node.GetComponent<platform::RectTransform>())
    if (platform::Camera* cam = platform::Camera::Main(GetWorld()))
      for (const Node* n = &node; n; n = n->Parent())
        if (auto* canvas = n->GetComponent<platform::Canvas>()) {
          if (!canvas->IsScreenSpace()) break;
          Vec3 p = cam->ScreenToWorld(rect->ScreenRect().Center());
          p.z = 0;
          return p;
        }
  return node.WorldPosition();
}

platform::Routine MiniGameFrame::AnimateStarCollected(int stars) {
  platform::World& world = GetWorld();
  if (panelGameOver) {
    panelGameOver->SetActive(true);
    platform::tweens::Restart(*panelGameOver, "move in");
  }
  co_await platform::Seconds(0.5f);

  for (int i = 0; i < stars && size_t(i) < star.size(); ++i) {
    if (!star[size_t(i)]) continue;
    Node& s = *star[size_t(i)];
    s.SetActive(true);
    platform::tweens::Restart(s, "receive star");
    if (Node* parent = s.Parent()) platform::tweens::Restart(*parent, "rotate");
    SpawnMiniGameParticle(world, WorldPointOf(s), AwardParticle());
    co_await platform::Seconds(1);
  }

  StarManager* wallet = StarManager::instance.Get();
  if (wallet) wallet->UpdateTextStar();
  for (int i = 0; i < stars && starPrefab; ++i) {
    Node& flying = platform::Instantiate(world, *starPrefab, goFlyingStarParent.Get());
    // From the middle of the view: the world origin, or the centre of a screen canvas.
    if (auto* rect = flying.GetComponent<platform::RectTransform>())
      rect->SetAnchoredPosition({0, 0});
    else
      flying.SetWorldPosition({0, 0, 0});
    if (wallet && wallet->textStar)
      platform::tweens::MoveTo(flying, wallet->textStar->GetNode().WorldPosition(), 0.3f);
    world.Destroy(flying, 0.3f);
    co_await platform::Seconds(0.1f);
  }

  if (Node* home = world.FindByName("Button Home")) {
    if (auto* animator = home->GetComponent<platform::Animator>()) animator->SetTrigger("Select");
    if (Node* c = home->Child(1)) c->SetActive(false);
    if (Node* c = home->Child(2)) c->SetActive(true);
  }
}

}  // namespace jejak

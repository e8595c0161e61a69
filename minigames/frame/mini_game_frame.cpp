/*
 * Drives a mini game from its first question to the payment of its stars. Each run of the
 * generator counts a question, waits and hands over to the derived game's SetUpQuestion; the game
 * closes the loop by calling StartGenerator again, until the count passes totalQuestion and
 * GameOver takes over. The remaining helpers make, shuffle and remove the cards and play the clips
 * and effects.
 */
#include "minigames/frame/mini_game_frame.h"

#include <string>

#include "audio/play_audio.h"
#include "award/play_particle_effect.h"
#include "award/star_award.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/tween/tweens.h"
#include "rewards/skins/played_games.h"
#include "shell/settings/play_record.h"
#include "shell/settings/settings_store.h"

namespace jejak {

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
  // With totalQuestion 10, starts 1 to 10 each lead to a question; the eleventh counts 11 and ends
  // the game.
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
    // The children are listed first, so the walk does not depend on when Destroy takes one out of
    // its parent.
    std::vector<Node*> children;
    for (size_t i = 0; i < parent->ChildCount(); ++i) children.push_back(parent->Child(i));
    for (Node* child : children) world.Destroy(*child);
  }
}

Node& MiniGameFrame::SpawnCard(const platform::Template& tmpl, Vec3 worldPosition, Node* parent) {
  Node& card = platform::Instantiate(GetWorld(), tmpl);
  // Placed before it gets its parent, whose own offset, rotation or scale then applies on top: the
  // card stays exactly at worldPosition under a parent that has none.
  card.SetWorldPosition(worldPosition);
  card.SetLocalEulerAngles(GetNode().LocalEulerAngles());
  if (parent) card.SetParent(parent, false);
  return card;
}

void MiniGameFrame::ShufflePosition(Node& first, Node& second) {
  // Given the same node twice, x and y stay as they are and z becomes 0.
  const Vec3 before = first.WorldPosition();
  first.SetWorldPosition(second.WorldPosition());
  second.SetWorldPosition({before.x, before.y, 0});
}

void MiniGameFrame::ShuffleAnswerPositions(const std::function<void(size_t)>& afterEach) {
  const int n = int(listOfAnswerGo.size());
  for (int i = 0; i < n; ++i) {
    // The partner comes from every card, this one included (not only the ones after it).
    int a = platform::random::Range(0, n);
    // Positions change hands, the list order does not. With cards 0, 1, 2 at P0, P1, P2 and
    // partners drawn 2, 2, 0, they end at P1, P0, P2.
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
  // Rated once, so that the hooks, the wallet and the animation work with the same number; the
  // payment is done before the animation starts.
  totalStar = StarRule();
  BeforePayment(totalStar);
  PayStars(totalStar);
  AfterPayment(totalStar);
  SuccessWatchAdForPlayedGame(GetWorld());  // the outfits earned by playing count this game
  settings::RecordMiniGamePlayed(GetWorld().Get<SettingsStore>(),
                                 GetWorld().ActiveSceneName());  // the report
  StartRoutine(AnimateStarCollected(totalStar));
}

void MiniGameFrame::SpawnParticle(Vec3 position, int index) {
  if (PlayParticleEffect* effects = PlayParticleEffect::instance.Get())
    effects->SpawnParticleEffect(position, index);
}

platform::Routine MiniGameFrame::AnimateStarCollected(int stars) {
  StarAwardScene scene{panelGameOver, star, starPrefab, goFlyingStarParent, {}, nullptr};
  return AnimateStarAward(GetWorld(), std::move(scene), StarAwardSteps::ForMiniGame(stars, AwardParticle()),
                          stars);
}

}  // namespace jejak

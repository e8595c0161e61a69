/*
 * Plays a guessing round in which a picture's name is picked from several answer cards.
 * SetUpQuestion clears the old cards, sizes listOfAnswerGo and starts IESpawnAnswer, which gives
 * card 0 the right id and moves the cards about once all are dealt. A tapped card reaches the game
 * through the static instance and hands its id and childIndex to CheckAnswer, where the id decides
 * the answer and the index only finds the node.
 */
#include "minigames/siapa_nama_saya/mini_game_siapa_nama_saya.h"

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace jejak {

using platform::Node;

platform::Ref<MiniGameSiapaNamaSaya> MiniGameSiapaNamaSaya::instance;

namespace {
// The answer card's children: 1 the name, 2 the name's picture.
constexpr size_t kName = 1, kNamePicture = 2;
}  // namespace

std::string MiniGameSiapaNamaSaya::CheckContent(const std::vector<std::unique_ptr<Node>>& sceneRoots) const {
  if (std::string problem = NamingGame::CheckContent(sceneRoots); !problem.empty()) return problem;
  size_t points = 0;
  for (auto& point : spawnAnswerPoints) points += point.Get() != nullptr;
  // Three points set for four answer cards end in a refusal reading "3 points for 4 answer cards".
  if (points >= size_t(totalSetOfAnswer)) return {};
  return "MiniGameSiapaNamaSaya.spawnAnswerPoints: " + std::to_string(points) + " points for " +
         std::to_string(totalSetOfAnswer) + " answer cards";
}

int MiniGameSiapaNamaSaya::CardId(const Node& card) const {
  auto* flash = card.GetComponent<FlashCardSiapaNamaSaya>();
  return flash ? flash->id : -1;
}

void MiniGameSiapaNamaSaya::SetUpQuestion() {
  DestroyAllChild();
  // Must come before IESpawnAnswer starts, because that loop runs over this list's size; a
  // negative total gives no cards.
  listOfAnswerGo.assign(size_t(std::max(totalSetOfAnswer, 0)), {});
  SpawnQuestion();
  StartRoutine(IESpawnAnswer());
  SetCounterText();
}

void MiniGameSiapaNamaSaya::SpawnAnswer() {
  StartRoutine(IESpawnAnswer());
}

platform::Routine MiniGameSiapaNamaSaya::IESpawnAnswer() {
  for (size_t i = 0; i < listOfAnswerGo.size() && flashCardAnswerPrefabs; ++i) {
    if (i >= spawnAnswerPoints.size() || !spawnAnswerPoints[i]) break;  // refused at load
    // Card 0 is the right name; each other card a name drawn apart from it, on its own.
    const int id = i == 0 ? questionId : DrawWrongId();
    Node& card =
        SpawnCard(*flashCardAnswerPrefabs, spawnAnswerPoints[i]->WorldPosition(), parentAnswer.Get());
    if (auto* flash = card.GetComponent<FlashCardSiapaNamaSaya>()) {
      flash->id = id;
      // CheckAnswer uses this number with parentAnswer->Child, so card i has to be child i of that
      // parent.
      flash->childIndex = int(i);
    }
    FillAnswerCard(card, id, kName, kNamePicture, -1);
    listOfAnswerGo[i] = &card;
  }
  co_await platform::Seconds(0);
  ShuffleAnswerPositions();
}

void MiniGameSiapaNamaSaya::CheckAnswer(int answerId, int childIndex) {
  Node* card = parentAnswer && childIndex >= 0 ? parentAnswer->Child(size_t(childIndex)) : nullptr;
  // AnswerRight takes a reference, so the card test must stay beside the id test.
  if (answerId == questionId && card)
    AnswerRight(*card, answerId, false);
  else
    AnswerWrong(card);
}

void FlashCardSiapaNamaSaya::OnPointerDown(const platform::PointerEvent&) {
  MiniGameSiapaNamaSaya* game = MiniGameSiapaNamaSaya::instance.Get();
  if (!game || game->IsGameOver()) return;
  game->SayName(id);
  game->CheckAnswer(id, childIndex);
}

void RegisterSiapaNamaSayaComponents(platform::ComponentRegistry& registry) {
  registry.Register<MiniGameSiapaNamaSaya>("MiniGameSiapaNamaSaya")
      .Operation("StartGenerator", &MiniGameSiapaNamaSaya::StartGenerator)
      .Operation("SpawnQuestion", &MiniGameSiapaNamaSaya::SpawnQuestion)
      .Operation("SpawnAnswer", &MiniGameSiapaNamaSaya::SpawnAnswer)
      .Operation("DestroyAllChild", &MiniGameSiapaNamaSaya::DestroyAllChild)
      .Operation("GameOver", &MiniGameSiapaNamaSaya::GameOver);
  registry.Register<FlashCardSiapaNamaSaya>("FlashCardSiapaNamaSaya");
}

}  // namespace jejak

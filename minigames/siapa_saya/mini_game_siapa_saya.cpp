/*
 * Plays a guessing round whose answer cards pass by in an endless stream. SetUpQuestion clears the
 * cards, reorders the catalogue, shows the question and starts IESpawnAnswer, which places the
 * right card at a random turn and gives each card a looping move. QuestionShown and NameRevealed
 * darken and restore the question picture, while a tapped card reports its index and id to
 * CheckAnswer through the static instance.
 */
#include "minigames/siapa_saya/mini_game_siapa_saya.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/random/random.h"
#include "platform/tween/tweens.h"

namespace jejak {

using platform::Node;

platform::Ref<MiniGameSiapaSayaController> MiniGameSiapaSayaController::instance;

namespace {
// The answer card's children: 1 the picture's slot, 2 the name, 3 the name's picture.
constexpr size_t kPicture = 1, kName = 2, kNamePicture = 3;
}  // namespace

int MiniGameSiapaSayaController::CardId(const Node& card) const {
  auto* flash = card.GetComponent<FlashCardSiapaSaya>();
  return flash ? flash->id : -1;
}

void MiniGameSiapaSayaController::SetUpQuestion() {
  DestroyAllChild();
  // The reorder comes before the cards are filled, since moving entries afterwards would make a
  // card's id stand for a different entry.
  Shuffle();
  SpawnQuestion();
  StartRoutine(IESpawnAnswer());
  SetCounterText();
}

void MiniGameSiapaSayaController::Shuffle() {
  const int n = int(Catalogue().Size());
  // The partner comes from the whole list, so an entry can move twice: entry 0 sent to place 2 is
  // exchanged again when i reaches 2.
  for (int i = 0; i < n; ++i) Catalogue().Exchange(size_t(i), size_t(platform::random::Range(0, n)));
}

void MiniGameSiapaSayaController::QuestionShown() {
  if (currentQuestionGo) TintPictures(*currentQuestionGo, {0, 0, 0, 1});
}

void MiniGameSiapaSayaController::NameRevealed() {
  if (currentQuestionGo) TintPictures(*currentQuestionGo, {1, 1, 1, 1});
}

void MiniGameSiapaSayaController::SpawnAnswer() {
  StartRoutine(IESpawnAnswer());
}

platform::Routine MiniGameSiapaSayaController::IESpawnAnswer() {
  const int n = std::max(totalSetOfAnswer, 0);
  const int a = platform::random::Range(0, n);  // where the right card comes in the stream
  // The list is sized here, so SpawnAnswer can deal a stream without SetUpQuestion.
  listOfAnswerGo.assign(size_t(n), {});
  const platform::Vec3 start = startPoint ? startPoint->WorldPosition() : platform::Vec3{};
  const float endX = endPoint ? endPoint->WorldPosition().x : start.x;
  for (int i = 0; i < n && flashCardAnswerPrefabs; ++i) {
    const int id = i == a ? questionId : DrawWrongId();
    Node& card = SpawnCard(*flashCardAnswerPrefabs, start, parentAnswer.Get());
    if (auto* flash = card.GetComponent<FlashCardSiapaSaya>()) {
      flash->index = i;
      flash->id = id;
    }
    FillAnswerCard(card, id, kName, kNamePicture, int(kPicture));
    // The glide: to the end point's x at 2 units a second, card i after i x 1.5 s, again and again
    // from the start.
    const float distance = std::fabs(endX - start.x);
    // From x -6 to x 6 the distance is 12 and the move takes 6 s; card 2 waits 3 s. All cards
    // share one duration, which keeps their spacing from loop to loop.
    platform::tweens::MoveTo(card, {endX, start.y, start.z}, distance / kStreamSpeed)
        .SetDelay(float(i) * kStreamSpacing)
        .SetLoops(-1, platform::LoopType::Restart);
    listOfAnswerGo[size_t(i)] = &card;
  }
  co_await platform::Seconds(0);
}

// The index comes first here and the id second; both are int, so swapped arguments would still
// compile.
void MiniGameSiapaSayaController::CheckAnswer(int index, int answerId) {
  Node* card = parentAnswer && index >= 0 ? parentAnswer->Child(size_t(index)) : nullptr;
  if (answerId == questionId && card)
    AnswerRight(*card, answerId, true);
  else
    AnswerWrong(card);
}

void FlashCardSiapaSaya::OnPointerDown(const platform::PointerEvent&) {
  MiniGameSiapaSayaController* game = MiniGameSiapaSayaController::instance.Get();
  if (!game || game->IsGameOver()) return;
  game->SayName(id);
  game->CheckAnswer(index, id);
}

void RegisterSiapaSayaComponents(platform::ComponentRegistry& registry) {
  registry.Register<MiniGameSiapaSayaController>("MiniGameSiapaSayaController")
      .Operation("StartGenerator", &MiniGameSiapaSayaController::StartGenerator)
      .Operation("SpawnQuestion", &MiniGameSiapaSayaController::SpawnQuestion)
      .Operation("SpawnAnswer", &MiniGameSiapaSayaController::SpawnAnswer)
      .Operation("DestroyAllChild", &MiniGameSiapaSayaController::DestroyAllChild)
      .Operation("GameOver", &MiniGameSiapaSayaController::GameOver);
  registry.Register<FlashCardSiapaSaya>("FlashCardSiapaSaya");
}

}  // namespace jejak

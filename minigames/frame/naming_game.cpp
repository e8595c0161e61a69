/*
 * Turns a catalogue of pictures and names into questions and carries out the result of an answer.
 * OnSceneStart completes the catalogue before the frame starts the generator; SpawnQuestion,
 * DrawWrongId and FillAnswerCard then give a derived game the parts of a question. They share
 * questionId, which SpawnQuestion draws, so wrong ids have to be drawn after it. AnswerRight leads
 * on to the next question, while AnswerWrong leaves the present one open.
 */
#include "minigames/frame/naming_game.h"

#include <algorithm>

#include "audio/play_audio.h"
#include "content/libraries/words_library.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/random/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tweens.h"

namespace jejak {

using platform::Node;

namespace {

// The question card's children: 1 the picture's slot, 2 the name ("?" until answered), 3 its picture.
constexpr size_t kQuestionPicture = 1, kQuestionName = 2, kQuestionNamePicture = 3;

// Null when the child or its component is missing; callers then skip that part of the card.
template <class T>
T* Part(Node& card, size_t index) {
  Node* n = card.Child(index);
  return n ? n->GetComponent<T>() : nullptr;
}

}  // namespace

void TintPictures(Node& node, platform::Color color) {
  // An inactive node ends the walk for everything below it too, so active children of a hidden
  // node keep their colour.
  if (!node.ActiveSelf()) return;
  if (auto* sprite = node.GetComponent<platform::SpriteRenderer>()) sprite->color = color;
  for (size_t i = 0; i < node.ChildCount(); ++i) TintPictures(*node.Child(i), color);
}

void NamingGame::OnSceneStart() {
  // Catalogue() holds references to this game's own lists, so filling the temporary fills them.
  // This comes before the frame's start, which sets the generator going.
  if (Node* node = GetWorld().FindByName(WordsLibrary::kNodeName))
    if (auto* library = node->GetComponent<WordsLibrary>()) Catalogue().FillFrom(*library);
  MiniGameFrame::OnSceneStart();
}

std::string NamingGame::CheckContent(const std::vector<std::unique_ptr<Node>>& sceneRoots) const {
  // Catalogue() binds non-const references and so needs a non-const object; just the sizes are
  // read through it.
  auto& self = const_cast<NamingGame&>(*this);
  const size_t entries = SceneCatalogueSize(self.Catalogue(), sceneRoots);
  // One answer card still needs two names, and 4 cards need 4: a catalogue of 3 is then refused.
  // An empty result means the scene is accepted.
  const size_t needed = size_t(std::max(2, totalSetOfAnswer));
  if (totalSetOfAnswer < 1)
    return std::string(GameName()) + ".totalSetOfAnswer: " + std::to_string(totalSetOfAnswer) +
           " answer cards (at least 1)";
  if (entries >= needed) return {};
  return std::string(GameName()) + ": the catalogue holds " + std::to_string(entries) + " names; " +
         std::to_string(totalSetOfAnswer) + " answer cards need " + std::to_string(needed) +
         " (each wrong name differs from the right one)";
}

void NamingGame::SpawnQuestion() {
  const int entries = int(Catalogue().Size());
  if (!flashCardQuestionPrefabs || entries == 0) return;
  Node& card =
      SpawnCard(*flashCardQuestionPrefabs, questionPoint ? questionPoint->WorldPosition() : platform::Vec3{},
                parentQuestion.Get());
  // Drawn afresh for each question, so a picture can come up again in the same game.
  questionId = platform::random::Range(0, entries);
  if (auto* name = Part<platform::TextMesh>(card, kQuestionName)) name->text = "?";
  currentQuestionGo = card.Child(kQuestionPicture);
  if (auto* picture = Part<platform::SpriteRenderer>(card, kQuestionPicture))
    picture->sprite = questionPrefabs[size_t(questionId)].Get();
  QuestionShown();
}

void NamingGame::SayName(int id) {
  // The clip list may be shorter than the others, so an id valid for the catalogue can lie past
  // its end.
  if (id >= 0 && size_t(id) < clipQuestionNames.size())
    PlayEffectClip(GetWorld(), clipQuestionNames[size_t(id)].Get());
}

int NamingGame::DrawWrongId() const {
  const int entries = int(std::min({questionPrefabs.size(), questionNames.size(), svgQuestionNames.size()}));
  if (entries < 2) return questionId;  // refused at load; nothing else to draw
  // A draw repeated while it is the right one, without the loop: one of the others, each as likely.
  const int draw = platform::random::Range(0, entries - 1);
  // Draws from questionId upwards move up by one to step over it: with 5 entries and questionId 2,
  // draws 0, 1, 2, 3 give 0, 1, 3, 4.
  return draw >= questionId ? draw + 1 : draw;
}

void NamingGame::FillAnswerCard(Node& card, int id, size_t nameChild, size_t namePictureChild,
                                int pictureChild) {
  // The id is used unchecked and must be below the catalogue's size.
  if (auto* text = Part<platform::TextMesh>(card, nameChild)) text->text = questionNames[size_t(id)];
  if (auto* name = Part<platform::SpriteRenderer>(card, namePictureChild))
    name->sprite = svgQuestionNames[size_t(id)].Get();
  // Tested while still an int: as a size_t, -1 would become a huge child index.
  if (pictureChild >= 0)
    if (auto* picture = Part<platform::SpriteRenderer>(card, size_t(pictureChild)))
      picture->sprite = questionPrefabs[size_t(id)].Get();
}

void NamingGame::AnswerRight(Node& chosen, int answerId, bool stopAll) {
  platform::log::Write("correct");
  totalCorrectAnswer += 1;
  if (Node* question = parentQuestion ? parentQuestion->Child(0) : nullptr) {
    if (auto* name = Part<platform::TextMesh>(*question, kQuestionName))
      name->text = questionNames[size_t(answerId)];
    if (auto* picture = Part<platform::SpriteRenderer>(*question, kQuestionNamePicture))
      picture->sprite = svgQuestionNames[size_t(answerId)].Get();
  }
  // The other cards react; in a stream every card stops where it is first.
  if (parentAnswer)
    for (size_t i = 0; i < parentAnswer->ChildCount(); ++i) {
      Node& card = *parentAnswer->Child(i);
      // Pausing comes before the reactions and the chosen card's flight are started, so that it
      // stops the stream's movement and not these.
      if (stopAll) platform::tweens::Pause(card);
      if (CardId(card) != questionId) {
        platform::tweens::Restart(card, "wrong answer");
        SpawnParticle(card.WorldPosition(), kReactEffect);
      }
    }
  // The generator starts when the flight ends, so the next question is set up about 1 + 0.3 + 2 =
  // 3.3 s after the tap; without a middle point it is 2 s.
  if (middlePoint)
    platform::tweens::MoveTo(chosen, middlePoint->WorldPosition(), kFlightSeconds)
        .SetDelay(kFlightDelay)
        .OnComplete([this] { StartGenerator(2); });
  else
    StartGenerator(2);
  platform::tweens::Restart(chosen, "correct answer");
  // Keeps the chosen card from being hit again while it waits and flies.
  if (auto* collider = chosen.GetComponent<platform::Collider2D>()) collider->SetEnabled(false);
  NameRevealed();
  PlayEffectClip(GetWorld(), clipCorrect);
  PlayRandomClip(clipCompliment);
}

void NamingGame::AnswerWrong(Node* card) {
  platform::log::Write("wrong");
  // Counted even without a card to shake; by the default star rule the third wrong answer brings
  // the rating down to 1.
  totalWrongAnswer += 1;
  if (card) platform::tweens::Restart(*card, "select");
  PlayRandomClip(clipCubaLagi);
}

}  // namespace jejak

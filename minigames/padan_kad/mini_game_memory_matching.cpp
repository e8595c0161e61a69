/*
 * Deals pairs of picture cards face down in two rows and lets the child turn them over two at a
 * time, with one more pair on each level. A tap passes from the card to CheckAnswer, which opens
 * the first card at once and hands the second to the CheckCardIsMatching routine. From that tap
 * until the comparison ends `flagIsChecking` makes the cards refuse taps. Cards are known by two
 * numbers: `id`, the picture, which a pair shares, and `childIndex`, the place in
 * `listOfMemoryMatchingGo`, which is each card's own. The catalogue must be filled before the
 * first deal, since the deal draws from it.
 */
#include "minigames/padan_kad/mini_game_memory_matching.h"

#include <cmath>

#include "audio/play_audio.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/random/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tweens.h"

namespace jejak {

using platform::Node;
using platform::Vec3;

platform::Ref<MiniGameMemoryMatching> MiniGameMemoryMatching::instance;

namespace {

// The card's children: 0 face, 1 picture, 2 name, 3 the name's Jawi picture, 4 the cover (face down).
constexpr size_t kPicture = 1, kName = 2, kNamePicture = 3, kCover = 4;

// Null when the child or its component is missing; callers then leave that part of the card as the
// template has it.
template <class T>
T* Part(Node& card, size_t index) {
  Node* n = card.Child(index);
  return n ? n->GetComponent<T>() : nullptr;
}

}  // namespace

// The catalogue is filled before the deal, which takes its number of pictures from it. With no
// word library in the scene, it keeps the entries it already has.
void MiniGameMemoryMatching::OnSceneStart() {
  if (Node* node = GetWorld().FindByName(WordsLibrary::kNodeName))
    if (auto* library = node->GetComponent<WordsLibrary>()) Catalogue().FillFrom(*library);
  if (gopanelTransition) gopanelTransition->SetActive(true);
  if (clipInstruction) PlayEffectClip(GetWorld(), clipInstruction);
  GenerateMemoryMatching(totalMatch);
}

// Each level adds a pair and no picture comes twice within a level, so the last level decides:
// starting at 3 pairs with 4 levels, the levels have 3, 4, 5 and 6 pairs, and 3 + 4 - 1 = 6
// pictures are needed.
std::string MiniGameMemoryMatching::CheckContent(const std::vector<std::unique_ptr<Node>>& sceneRoots) const {
  if (totalMatch < 1 || maxMatchLevel < 1)
    return "MiniGameMemoryMatching: totalMatch " + std::to_string(totalMatch) + " and maxMatchLevel " +
           std::to_string(maxMatchLevel) + " must be at least 1";
  // The cast is there only to reach Catalogue() from a const method.
  auto& self = const_cast<MiniGameMemoryMatching&>(*this);
  const size_t entries = SceneCatalogueSize(self.Catalogue(), sceneRoots);
  const size_t needed = size_t(totalMatch + maxMatchLevel - 1);
  if (entries >= needed) return {};
  return "MiniGameMemoryMatching: the catalogue holds " + std::to_string(entries) +
         " pictures; the last level needs " + std::to_string(needed) + " (a picture per pair)";
}

// Null for an index outside the deal as well as for a card that no longer exists, so callers need
// one test.
Node* MiniGameMemoryMatching::Card(int index) const {
  return index >= 0 && size_t(index) < listOfMemoryMatchingGo.size()
             ? listOfMemoryMatchingGo[size_t(index)].Get()
             : nullptr;
}

void MiniGameMemoryMatching::DestroyAllChild() {
  if (!parent) return;
  std::vector<Node*> children;
  for (size_t i = 0; i < parent->ChildCount(); ++i) children.push_back(parent->Child(i));
  for (Node* child : children) GetWorld().Destroy(*child);
}

// Clears the old cards and deals `num` pairs. Pair p takes places 2p and 2p + 1, so pair 2 is
// cards 4 and 5; both get the same picture index as `id`, which is what the comparison goes by.
void MiniGameMemoryMatching::GenerateMemoryMatching(int num) {
  DestroyAllChild();
  numberIndex.clear();  // a deal is a new level, whoever asks for it
  // Two places per pair; a negative `num` counts as none.
  listOfMemoryMatchingGo.assign(size_t(2 * std::max(num, 0)), {});
  const int entries = int(Catalogue().Size());
  for (int p = 0; p < num && flashCardPrefabs; ++p) {
    // A picture not dealt yet in this level, each as likely (a draw repeated until it is a new one,
    // without the wait that never ends when none is left).
    std::vector<int> unused;
    for (int t = 0; t < entries; ++t)
      if (!numberIndex.count(t)) unused.push_back(t);
    if (unused.empty()) {
      platform::log::Write("MiniGameMemoryMatching: " + std::to_string(entries) + " pictures for " +
                           std::to_string(num) + " pairs");
      // Cut to the pairs really dealt: if the pictures run out at p = 3, six places stay. Empty
      // places left at the end would make RepositionMemory give up on the whole deal.
      listOfMemoryMatchingGo.resize(size_t(2 * p));
      break;
    }
    const int t = unused[size_t(platform::random::Range(0, int(unused.size())))];
    numberIndex.insert(t);
    for (int k = 2 * p; k <= 2 * p + 1; ++k) {
      Node& card = SpawnCard(*flashCardPrefabs, {0, 0, 0}, parent.Get());
      if (auto* flash = card.GetComponent<FlashCardMemoryMatching>()) {
        flash->id = t;
        flash->childIndex = k;
        flash->flagSelected = false;
      }
      // The names, name pictures, pictures and clips are parallel lists, all read with the same
      // picture index.
      if (auto* text = Part<platform::TextMesh>(card, kName)) text->text = questionNames[size_t(t)];
      if (auto* name = Part<platform::SpriteRenderer>(card, kNamePicture))
        name->sprite = svgQuestionNames[size_t(t)].Get();
      if (auto* picture = Part<platform::SpriteRenderer>(card, kPicture))
        picture->sprite = memoryMatchingPrefabs[size_t(t)].Get();
      listOfMemoryMatchingGo[size_t(k)] = &card;
    }
  }
  RepositionMemory();
  SetCounter();
}

// Shows the level being played, not those done: with 0 completed out of 5 it reads "1 / 5".
void MiniGameMemoryMatching::SetCounter() {
  if (textCurrentTotalQuestionAnswered)
    textCurrentTotalQuestionAnswered->text =
        std::to_string(totalLevelCompleted + 1) + " / " + std::to_string(maxMatchLevel);
}

// Places the cards by their index, then shuffles them. Six cards make three columns, with cards 0
// to 2 in the upper row and 3 to 5 in the lower.
void MiniGameMemoryMatching::RepositionMemory() {
  const size_t n = listOfMemoryMatchingGo.size();
  const size_t columns = n / 2;
  if (columns == 0) return;
  // The steps below dereference every card, so a single missing one, as when there is no template,
  // leaves the layout undone.
  for (auto& ref : listOfMemoryMatchingGo)
    if (!ref) return;
  // Must be read before the cards are shrunk to nothing further down, as the spacing is a multiple
  // of this scale.
  const Vec3 s = listOfMemoryMatchingGo[0]->LocalScale();
  const float dx = s.x * xPosMultiplier, dy = s.y * yPosMultiplier;
  // Two rows of `columns` cards, dx apart, the second row dy below the first.
  paddingX = paddingY = 0;
  size_t c = 0;
  for (size_t k = 0; k < n; ++k) {
    Node& card = *listOfMemoryMatchingGo[k];
    paddingX += dx;
    // A new row starts: the step just added is dropped again, and each row but the first goes down
    // by dy. With three columns this happens at k = 0 and k = 3.
    if (c % columns == 0) {
      c = 0;
      paddingX = 0;
      if (k != 0) paddingY -= dy;
    }
    const Vec3 p = card.WorldPosition();
    card.SetWorldPosition({p.x + paddingX, p.y + paddingY, 0});
    ++c;
  }
  // Centred across on where they were made, and half a card's scale above it.
  const float hx = (listOfMemoryMatchingGo[columns - 1]->WorldPosition().x -
                    listOfMemoryMatchingGo[0]->WorldPosition().x) /
                   2;
  // Half the distance between the rows: with dy = 4 they stand at 0 and -4, hy is 2, and they move
  // to 2 and -2 before the half scale is added.
  const float hy = std::fabs(listOfMemoryMatchingGo[0]->WorldPosition().y -
                             listOfMemoryMatchingGo[columns]->WorldPosition().y) /
                   2;
  for (auto& ref : listOfMemoryMatchingGo) {
    const Vec3 p = ref->WorldPosition();
    ref->SetWorldPosition({p.x - hx, p.y + hy + s.y / 2, 0});
  }
  // The shuffle gets its own list; `listOfMemoryMatchingGo` keeps its order, so `childIndex` still
  // finds the right card wherever it ends up.
  listOfAnswerGo = listOfMemoryMatchingGo;
  ShuffleAnswerPositions();
  for (auto& ref : listOfMemoryMatchingGo) {
    // Each card grows from nothing after its own random delay, so they do not all appear at the
    // same moment.
    ref->SetLocalScale({0, 0, 0});
    platform::tweens::ScaleTo(*ref, {kDealtScale, kDealtScale, kDealtScale}, 0.3f)
        .SetDelay(platform::random::Range(0.3f, 0.7f));
  }
}

// The first card of a turn is only remembered and opened; the second starts the comparison.
void MiniGameMemoryMatching::CheckAnswer(int id, int childIndex) {
  Node* card = Card(childIndex);
  if (!card || IsGameOver()) return;
  if (!flagFirstCardSelected) {
    platform::log::Write("First Card Selected");
    currentSelectedId = id;
    flagFirstCardSelected = true;
    tempFirstChildIndex = childIndex;
    PlayFlipCardOpen(*card);
  } else {
    // Set here and not in the routine, so that a third card is refused from this tap on.
    flagIsChecking = true;
    tempSecondChildIndex = childIndex;
    StartRoutine(CheckCardIsMatching(currentSelectedId, id));
  }
}

void MiniGameMemoryMatching::PlayFlipCardOpen(Node& card) {
  StartRoutine(IEPlayFlipCardOpen(&card));
}

void MiniGameMemoryMatching::PlayFlipCardClose(Node& first, Node& second) {
  StartRoutine(IEPlayFlipCardClose(&first, &second));
}

// Holds the card as a Ref, because it may be destroyed during the wait; it is tested again
// afterwards. A negative `id` becomes a huge size_t and fails the range check, so no clip is
// played for it.
platform::Routine MiniGameMemoryMatching::IEPlayFlipCardOpen(platform::Ref<Node> card) {
  if (!card) co_return;
  platform::tweens::Restart(*card, "flip in");
  // The name is said as the card turns: the child hears what the picture is.
  if (auto* flash = card->GetComponent<FlashCardMemoryMatching>())
    if (size_t(flash->id) < clipQuestionNames.size())
      PlayEffectClip(GetWorld(), clipQuestionNames[size_t(flash->id)].Get());
  // The cover goes between the two halves of the turn, after "flip in" and before "flip out", so
  // the face comes up on the second half.
  co_await platform::Seconds(kTurnHalfSeconds);
  if (!card) co_return;
  if (Node* cover = card->Child(kCover)) cover->SetActive(false);
  platform::tweens::Restart(*card, "flip out");
}

// The same turn the other way for both cards at once, with the cover put back in the middle.
platform::Routine MiniGameMemoryMatching::IEPlayFlipCardClose(platform::Ref<Node> first,
                                                              platform::Ref<Node> second) {
  for (Node* card : {first.Get(), second.Get()})
    if (card) platform::tweens::Restart(*card, "flip in");
  co_await platform::Seconds(kTurnHalfSeconds);
  for (Node* card : {first.Get(), second.Get()})
    if (card) {
      if (Node* cover = card->Child(kCover)) cover->SetActive(true);
      platform::tweens::Restart(*card, "flip out");
    }
}

// Both cards are looked up before the wait, and the ids come as arguments, so the comparison does
// not hang on the members staying unchanged meanwhile.
platform::Routine MiniGameMemoryMatching::CheckCardIsMatching(int firstId, int secondId) {
  platform::Ref<Node> first = Card(tempFirstChildIndex), second = Card(tempSecondChildIndex);
  if (second) PlayFlipCardOpen(*second);
  // Leaves the second card open for a moment before the pair is judged.
  co_await platform::Seconds(kCompareSeconds);
  if (firstId == secondId) {
    platform::log::Write("Matching");
    for (Node* card : {first.Get(), second.Get()})
      if (card) SpawnParticle(card->WorldPosition(), kMatchEffect);
    PlayEffectClip(GetWorld(), clipCorrect);
    PlayRandomClip(clipCompliment);
    // Hidden, not destroyed: the list keeps its places and the other cards their indices until the
    // next deal clears them all.
    for (Node* card : {first.Get(), second.Get()})
      if (card) card->SetActive(false);
    totalCorrectAnswer += 1;
    // A level is done when its pairs are found. Starting at 3 pairs with 2 levels, the third match
    // deals 4 pairs, and the fourth match of that level makes 2 levels completed and ends the game
    // with no further deal.
    if (totalCorrectAnswer == totalMatch) {
      totalCorrectAnswer = 0;
      totalMatch += 1;
      numberIndex.clear();
      totalLevelCompleted += 1;
      if (totalLevelCompleted == maxMatchLevel) {
        platform::log::Write("The winner is you!");
        GameOver();
      } else {
        GenerateMemoryMatching(totalMatch);
      }
    }
  } else {
    platform::log::Write("Not Matching");
    totalWrongAnswer += 1;
    // Frees both cards to be tapped again; matched cards keep the flag set.
    for (Node* card : {first.Get(), second.Get()})
      if (auto* flash = card ? card->GetComponent<FlashCardMemoryMatching>() : nullptr)
        flash->flagSelected = false;
    PlayRandomClip(clipCubaLagi);
    if (first && second) PlayFlipCardClose(*first, *second);
  }
  // Reached after a match and a miss alike, and only here do taps count again, with the next one
  // as a first card.
  flagIsChecking = false;
  flagFirstCardSelected = false;
}

// `flagSelected` is set before the call, so a second tap on an open card is ignored and a card
// cannot be matched with itself.
void FlashCardMemoryMatching::OnPointerDown(const platform::PointerEvent&) {
  MiniGameMemoryMatching* game = MiniGameMemoryMatching::instance.Get();
  if (!game || flagSelected || game->flagIsChecking) return;
  flagSelected = true;
  game->CheckAnswer(id, childIndex);
}

void RegisterMemoryMatchingComponents(platform::ComponentRegistry& registry) {
  registry.Register<MiniGameMemoryMatching>("MiniGameMemoryMatching")
      .Operation("DestroyAllChild", &MiniGameMemoryMatching::DestroyAllChild)
      .Operation("GameOver", &MiniGameMemoryMatching::GameOver);
  registry.Register<FlashCardMemoryMatching>("FlashCardMemoryMatching");
}

}  // namespace jejak

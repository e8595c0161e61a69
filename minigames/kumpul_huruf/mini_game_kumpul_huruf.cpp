/*
 * Has the player collect a word's letters in order by touching letter cards. SpawnQuestion draws a
 * word, fills the letter lists and lays out a slot per letter; IESpawnAnswer makes the matching
 * cards and shuffles them. A touched card reports through the shared instance to CheckAnswer,
 * which sends a right card to its slot and, after the last letter, starts the generator again.
 * Index i means the same letter in all these lists and in a card's childIndex, so cards may change
 * places but the lists must keep their order.
 */
#include "minigames/kumpul_huruf/mini_game_kumpul_huruf.h"

#include <functional>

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

// The way from a letter card to the running game; while it is null, touches have no effect.
platform::Ref<MiniGameKumpulHuruf> MiniGameKumpulHuruf::instance;

namespace {

const platform::Color kSlotGrey{0.5f, 0.5f, 0.5f, 1};

// The drawing at child `a` (and its child `b` when given) of a card.
template <class T>
T* Part(Node& card, size_t a, int b = -1) {
  // Without `b` the component is looked for on child `a` itself, with it one level further down.
  Node* n = card.Child(a);
  if (n && b >= 0) n = n->Child(size_t(b));
  return n ? n->GetComponent<T>() : nullptr;
}

void SetColliderEnabled(Node& card, bool enabled) {
  if (auto* collider = card.GetComponent<platform::Collider2D>()) collider->SetEnabled(enabled);
}

}  // namespace

void MiniGameKumpulHuruf::OnSceneStart() {
  // Looked up before the frame's start, which leads to the first question. When no node has the
  // name, the reference keeps what it held.
  if (Node* node = GetWorld().FindByName(WordsLibrary::kNodeName))
    wordsLibrary = node->GetComponent<WordsLibrary>();
  MiniGameFrame::OnSceneStart();
}

std::string MiniGameKumpulHuruf::CheckContent(const std::vector<std::unique_ptr<Node>>& sceneRoots) const {
  size_t points = 0;
  // Empty references in the list do not count as points.
  for (auto& point : spawnAnswerPoints) points += point.Get() != nullptr;
  std::function<const WordsLibrary*(const Node&)> find = [&](const Node& node) -> const WordsLibrary* {
    if (node.Name() == WordsLibrary::kNodeName)
      if (auto* library = node.GetComponent<WordsLibrary>()) return library;
    for (size_t i = 0; i < node.ChildCount(); ++i)
      if (auto* library = find(*node.Child(i))) return library;
    return nullptr;
  };
  const WordsLibrary* library = nullptr;
  for (auto& root : sceneRoots)
    if (!library) library = find(*root);
  if (!library) return {};  // a library kept from an earlier scene serves; it is checked where it came from
  // The longest word decides, since any word may be drawn: with 6 points a word of 7 letters is
  // reported and one of 6 passes.
  const Words* longest = nullptr;
  for (const Words& w : library->setOfWords)
    if (!longest || w.jawiLetters.size() > longest->jawiLetters.size()) longest = &w;
  if (!longest || longest->jawiLetters.size() <= points) return {};
  return "MiniGameKumpulHuruf.spawnAnswerPoints: " + std::to_string(points) + " points for the word \"" +
         longest->word + "\" of " + std::to_string(longest->jawiLetters.size()) +
         " letters (one point per letter card)";
}

const Words* MiniGameKumpulHuruf::CurrentWord() const {
  WordsLibrary* library = wordsLibrary.Get();
  // Before the first question is counted there is no current word, whatever the index holds. The
  // pointer returned leads into the library's own list.
  if (!library || totalCurrentQuestion == 0 || currentQuestionIndex < 0 ||
      size_t(currentQuestionIndex) >= library->setOfWords.size())
    return nullptr;
  return &library->setOfWords[size_t(currentQuestionIndex)];
}

void MiniGameKumpulHuruf::SetUpQuestion() {
  SetCounterText();
  // Removal has to come first: it takes the children present at the call, and would take the new
  // slots as well if they were already made.
  DestroyAllChild();
  SpawnQuestion();
}

void MiniGameKumpulHuruf::SpawnQuestion() {
  // Hides the whole word that CheckAnswer showed when the previous one was complete.
  if (flashCardAnswerWord) flashCardAnswerWord->SetActive(false);
  WordsLibrary* library = wordsLibrary.Get();
  if (!library || library->setOfWords.empty()) {
    platform::log::Write("MiniGameKumpulHuruf: no words in the \"Word Library\"");
    return;
  }
  currentQuestionIndex = platform::random::Range(0, int(library->setOfWords.size()));
  const Words& word = library->setOfWords[size_t(currentQuestionIndex)];
  const size_t n = word.jawiLetters.size();
  // Resized and cleared together, so nothing of the previous word remains where a letter is not
  // found in the library.
  questionLetters.assign(n, {});
  questionLettersSvg.assign(n, nullptr);
  clipAnswerLetters.assign(n, nullptr);
  listOfQuestionGo.assign(n, {});
  JawiLibrary* letters = JawiLibrary::Instance();
  for (size_t i = 0; i < n; ++i) {
    const JawiLibrary::Letter* entry = letters ? letters->Find(word.jawiLetters[i]) : nullptr;
    if (!entry) continue;  // the slot stays empty
    questionLetters[i] = entry->word;
    questionLettersSvg[i] = entry->svgJawi.Get();
    clipAnswerLetters[i] = entry->clipWord.Get();
  }
  if (n == 0) {  // nothing to collect: on to the next word
    // The restart counts as a question of its own, so a word without letters uses up one of
    // totalQuestion.
    StartGenerator(2);
    return;
  }
  // Collecting begins at letter 0; CheckAnswer moves this on with each right card.
  currentQuestionLetter = questionLetters[0];

  const Vec3 at = questionPoint ? questionPoint->WorldPosition() : Vec3{};
  for (size_t i = 0; i < n && flashCardQuestionPrefabs; ++i) {
    // The slots are all made at the same point; RepositionQuestion spreads them afterwards.
    Node& slot = SpawnCard(*flashCardQuestionPrefabs, at, parentQuestion.Get());
    if (auto* text = Part<platform::TextMesh>(slot, 1)) text->text = questionLetters[i];
    if (auto* picture = Part<platform::SpriteRenderer>(slot, 2)) picture->sprite = questionLettersSvg[i];
    if (auto* background = Part<platform::SpriteRenderer>(slot, 0, 0)) background->color = kSlotGrey;
    listOfQuestionGo[i] = &slot;
  }
  RepositionQuestion();
  StartRoutine(IESpawnAnswer());
}

void MiniGameKumpulHuruf::RepositionQuestion() {
  const size_t n = listOfQuestionGo.size();
  for (size_t i = 0; i < n; ++i)
    if (Node* slot = listOfQuestionGo[i].Get()) {
      Vec3 p = slot->WorldPosition();
      // Each slot moves left from where it stands, which gives even gaps because all start at one
      // point; a second call would widen them.
      slot->SetWorldPosition({p.x - kSlotSpacing * float(i), p.y, 0});
    }
  // The outer two slots are the measure for centring, so without either of them the row stays as
  // it is.
  if (n == 0 || !listOfQuestionGo.front() || !listOfQuestionGo.back()) return;
  // Centred on the question point: the first letter at the right end, as Jawi is written.
  const float shift =
      (listOfQuestionGo.back()->WorldPosition().x - listOfQuestionGo.front()->WorldPosition().x) / 2;
  for (auto& ref : listOfQuestionGo)
    if (Node* slot = ref.Get()) {
      Vec3 p = slot->WorldPosition();
      // For four slots made at x 0 with spacing s, the row is 0, -s, -2s, -3s and the shift -1.5s,
      // which gives 1.5s, 0.5s, -0.5s, -1.5s.
      slot->SetWorldPosition({p.x - shift, p.y, p.z});
    }
}

void MiniGameKumpulHuruf::SpawnAnswer() {
  StartRoutine(IESpawnAnswer());
}

platform::Routine MiniGameKumpulHuruf::IESpawnAnswer() {
  // The number of cards follows the word, replacing whatever was set before.
  totalSetOfAnswer = int(questionLetters.size());
  listOfAnswerGo.assign(size_t(totalSetOfAnswer), {});
  for (size_t i = 0; i < size_t(totalSetOfAnswer) && flashCardAnswerPrefabs; ++i) {
    if (i >= spawnAnswerPoints.size() || !spawnAnswerPoints[i]) {
      platform::log::Write("MiniGameKumpulHuruf: no spawn point " + std::to_string(i) + " for a letter card");
      // Cut to the cards really made: if point 3 is missing, cards 0 to 2 remain and the shuffle
      // draws partners among these.
      listOfAnswerGo.resize(i);
      break;
    }
    Node& card =
        SpawnCard(*flashCardAnswerPrefabs, spawnAnswerPoints[i]->WorldPosition(), parentAnswer.Get());
    if (auto* flash = card.GetComponent<FlashCardKumpulHuruf>()) {
      flash->letter = questionLetters[i];
      flash->childIndex = int(i);
    }
    if (auto* picture = Part<platform::SpriteRenderer>(card, 2)) picture->sprite = questionLettersSvg[i];
    // Off until the shuffle, because the cards are made in letter order and could otherwise be
    // touched before they change places.
    SetColliderEnabled(card, false);
    if (auto* background = Part<platform::SpriteRenderer>(card, 0, 0);
        background && !questionFlashColor.empty())
      background->color =
          questionFlashColor[size_t(platform::random::Range(0, int(questionFlashColor.size())))].ToColor();
    listOfAnswerGo[i] = &card;
  }
  co_await platform::Seconds(0);
  // The exchanges run without a wait between them, so a card made live here may still be moved by
  // a later exchange in the same pass.
  ShuffleAnswerPositions([this](size_t i) {
    if (Node* card = listOfAnswerGo[i].Get()) SetColliderEnabled(*card, true);
  });
  // Lets CheckAnswer pass over a wrong touch in this same frame; a right one still counts.
  cardsLiveFrame_ = GetWorld().GetTime().frameCount;
}

void MiniGameKumpulHuruf::CheckAnswer(const std::string& letter, int childIndex) {
  Node* card = childIndex >= 0 && size_t(childIndex) < listOfAnswerGo.size()
                   ? listOfAnswerGo[size_t(childIndex)].Get()
                   : nullptr;
  // Letters are compared by their text, so of two cards with the same letter either will do. The
  // count is tested as well because it picks the slot below: with 4 letters collected there is no
  // fifth slot.
  if (letter != currentQuestionLetter || size_t(totalCorrectAnswer) >= questionLetters.size()) {
    // A card that comes alive under a fish resting where it landed was not swum into.
    if (GetWorld().GetTime().frameCount == cardsLiveFrame_) return;
    platform::log::Write("wrong");
    totalWrongAnswer += 1;
    // Said without words: the card's face shakes its head. Only the face: a collider that turned
    // would touch the fish again at its edge.
    if (card)
      for (size_t i = 0; i < card->ChildCount(); ++i) platform::tweens::Restart(*card->Child(i), "wrong");
    return;
  }
  platform::log::Write("correct");
  totalCorrectAnswer += 1;
  if (!card) return;
  platform::tweens::Restart(*card, "correct answer");
  // The card goes to the slot of the letter now due, whatever its own index. This must precede
  // StartGenerator, whose first step resets the letter count. The card lands 0.5 + 0.5 = 1 s after
  // the touch, before the 2 s wait for the next question is over.
  if (Node* slot = listOfQuestionGo[size_t(totalCorrectAnswer - 1)].Get())
    platform::tweens::MoveTo(*card, slot->WorldPosition(), 0.5f).SetDelay(0.5f);
  // A collected card must not report again while it waits and flies.
  SetColliderEnabled(*card, false);
  if (size_t(totalCorrectAnswer) < questionLetters.size()) {
    // The count has already gone up, so it is the index of the next letter: after the first right
    // card it is 1.
    currentQuestionLetter = questionLetters[size_t(totalCorrectAnswer)];
  } else {
    if (flashCardAnswerWord) {
      flashCardAnswerWord->SetActive(true);
      if (const Words* word = CurrentWord())
        if (auto* picture = Part<platform::SpriteRenderer>(*flashCardAnswerWord, 1))
          picture->sprite = word->svgJawi.Get();
    }
    // On the last question this call runs GameOver before it returns, so the finished word is
    // shown ahead of it.
    StartGenerator(2);
    PlayRandomClip(clipCompliment);
  }
  // The flight is still in its delay, so the effect appears where the card was touched.
  SpawnParticle(card->WorldPosition(), kLetterEffect);
  // The shuffle left the lists alone, so the card's own index still finds its letter's clip.
  PlayEffectClip(GetWorld(), clipAnswerLetters[size_t(childIndex)]);
  PlayEffectClip(GetWorld(), clipCollect);
}

void FlashCardKumpulHuruf::OnTriggerEnter(platform::Collider2D& other) {
  platform::log::Write("Collide!");
  // Contacts with anything not tagged as the player, such as another card, are not answers.
  if (!other.GetNode().CompareTag("Player")) return;
  platform::log::Write("Collide ikan!");
  if (MiniGameKumpulHuruf* game = MiniGameKumpulHuruf::instance.Get()) game->CheckAnswer(letter, childIndex);
}

void RegisterKumpulHurufComponents(platform::ComponentRegistry& registry) {
  // The strings are the names the registry knows the class and its operations by; renaming a C++
  // method does not change them.
  registry.Register<MiniGameKumpulHuruf>("MiniGameKumpulHuruf")
      .Operation("StartGenerator", &MiniGameKumpulHuruf::StartGenerator)
      .Operation("SpawnQuestion", &MiniGameKumpulHuruf::SpawnQuestion)
      .Operation("SpawnAnswer", &MiniGameKumpulHuruf::SpawnAnswer)
      .Operation("DestroyAllChild", &MiniGameKumpulHuruf::DestroyAllChild)
      .Operation("GameOver", &MiniGameKumpulHuruf::GameOver);
  registry.Register<FlashCardKumpulHuruf>("FlashCardKumpulHuruf");
}

}  // namespace jejak

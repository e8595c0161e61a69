/*
 * Takes the level's content from the hand-off, builds the row of cards from it and walks the child
 * through them one tap at a time. Scene start reads the level id first, then the hand-off, and
 * starts the frame only when both letter and word are there. Cards find the controller through the
 * static `instance`; a tap goes to CheckAnswer, which closes the tapped card, opens the following
 * one and moves `nextCard_` on. The order of reading is kept by the colliders alone, as
 * CheckAnswer does not compare the index with `nextCard_`. After the last card the level is
 * recorded around the payment, in BeforePayment and AfterPayment.
 */
#include "minigames/membaca/membaca_huruf_jawi.h"

#include "audio/play_audio.h"
#include "award/star_award.h"
#include "content/handoff/word_pass_info.h"
#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tweens.h"
#include "shell/settings/level_settings.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/scene_settings.h"
#include "shell/settings/settings_store.h"

namespace jejak {

using platform::Node;

// Set when the controller is loaded and read at each tap; the tap components do nothing while it
// is null.
platform::Ref<MembacaHurufJawi> MembacaHurufJawi::instance;

namespace {

// Every card: child 0 the background holder (its child 0 tinted by the card's state), child 1 the
// letter's or the word's picture. The word card's child 2 is the word joined with the letter marked;
// the picture card's child 1 holds the word's picture, child 2 the word's text, child 3 its Jawi.
constexpr size_t kContent = 1, kMarkedWord = 2, kPictureText = 2, kPictureJawi = 3;
// U+200D in UTF-8: it draws nothing, but makes the Arabic-script letter beside it take its joining
// form.
constexpr const char* kZeroWidthJoiner = "\xE2\x80\x8D";

// Null when the card has no such child or the child lacks the component, so callers test the
// result and simply leave that part of the card unfilled.
template <class T>
T* Part(Node& card, size_t index) {
  Node* n = card.Child(index);
  return n ? n->GetComponent<T>() : nullptr;
}

platform::Collider2D* Collider(Node& card) {
  return card.GetComponent<platform::Collider2D>();
}

}  // namespace

MembacaHurufJawi::Card MembacaHurufJawi::CardAt(size_t index) {
  if (index == 4 || index == 6) return Card::Word;
  if (index >= 7) return Card::Picture;
  return Card::Letter;
}

// Clears `instance` only if it still points here: a controller loaded before this one goes has
// already put itself there and must stay.
void MembacaHurufJawi::OnDestroyed() {
  if (instance.Get() == this) instance = nullptr;
}

std::string MembacaHurufJawi::CheckContent(const std::vector<std::unique_ptr<Node>>&) const {
  // Only points that are set count; an empty entry in the list gives no place for a card.
  size_t points = 0;
  for (auto& point : spawnAnswerPoints) points += point.Get() != nullptr;
  if (listOfAnswerGo.empty())
    return "MembacaHurufJawi.listOfAnswerGo: no cards (its length is the sequence's)";
  if (points < listOfAnswerGo.size())
    return "MembacaHurufJawi.spawnAnswerPoints: " + std::to_string(points) + " points for " +
           std::to_string(listOfAnswerGo.size()) + " cards (listOfAnswerGo)";
  // Just the templates the sequence's length calls for are required: four cards are all letters
  // and need only `hurufPrefabs`, while eight need all three.
  for (size_t i = 0; i < listOfAnswerGo.size(); ++i) {
    const Card kind = CardAt(i);
    const auto& tmpl = kind == Card::Letter ? hurufPrefabs
                       : kind == Card::Word ? wordPrefabs
                                            : flashCardPrefabs;
    if (!tmpl)
      return std::string("MembacaHurufJawi.") +
             (kind == Card::Letter ? "hurufPrefabs"
              : kind == Card::Word ? "wordPrefabs"
                                   : "flashCardPrefabs") +
             ": no template for card " + std::to_string(i);
  }
  return {};
}

// The id is read before InitWordPass because BackToMap names it in the log line. The frame's own
// start comes last, so a level without content goes back to the map with no card laid out.
void MembacaHurufJawi::OnSceneStart() {
  auto& settings = GetWorld().Get<SettingsStore>();
  if (isNewUnlockStructure) {
    LevelSelectionUnlock* store = LevelSelectionUnlock::Instance();
    questionIndex = store ? settings.GetInt(store->playerPrefName) : 0;
  } else {
    questionIndex = settings.GetInt(keys::kCurrentMembacaLevelId);
    platform::log::Write("Current Membaca Level Id = " + std::to_string(questionIndex));
  }
  if (!InitWordPass()) return;
  // One flag per compliment, none playing; sized here since ShowRandomCompliment and
  // CloseCompliment use the flags by the same index as the nodes.
  flagComplimentIsPlaying.assign(goComplimentAnimation.size(), false);
  MiniGameFrame::OnSceneStart();
}

// Copies all fields first and checks afterwards, so one log line can name everything that is
// missing. Only the two pictures and the word are required: a hand-off without sounds, letters or
// `hurufPrefab` still starts the level.
bool MembacaHurufJawi::InitWordPass() {
  WordPassInfo* carrier = WordPassInfo::Find(GetWorld());
  if (!carrier) {
    BackToMap("no hand-off (WordPassInfo)");
    return false;
  }
  hurufPrefab = carrier->imageWordPrefab;
  clipWord = carrier->clipWord;
  word = carrier->strWord;
  svgWord = carrier->svgImageWord;
  clipLetter = carrier->clipLetter;
  svgLetter = carrier->svgImageLetter;
  wordLetters = carrier->wordLetters;
  letterIndex = carrier->letterIndex;
  letterForm = carrier->letterForm;
  // Collects the gaps with commas between them: no letter picture and an empty word give "no
  // letter picture, no word".
  std::string missing;
  if (!svgLetter) missing = "no letter picture";
  if (!svgWord) missing += std::string(missing.empty() ? "" : ", ") + "no word picture";
  if (word.empty()) missing += std::string(missing.empty() ? "" : ", ") + "no word";
  if (missing.empty()) return true;
  BackToMap(missing);
  return false;
}

// Leaves for the map the settings name as current, or for "home" when they name none, so the child
// is not left in a level that did not start.
void MembacaHurufJawi::BackToMap(const std::string& missing) {
  std::string map = settings::CurrentScene(GetWorld().Get<SettingsStore>());
  if (map.empty()) map = "home";
  platform::log::Error("reading level " + std::to_string(questionIndex) + " of \"" + map + "\": " + missing +
                       "; back to the map");
  GetWorld().LoadScene(map);
}

// Empty when `letterIndex` is outside the word, which leaves the word card showing its picture.
// With index 1 in a word of four letters it gives letters 0 and 1, and a joiner after them if the
// form is initial or medial.
std::string MembacaHurufJawi::WordThroughLetter() const {
  if (letterIndex < 0 || size_t(letterIndex) >= wordLetters.size()) return {};
  std::string text;
  for (int i = 0; i <= letterIndex; ++i) text += wordLetters[size_t(i)];
  // Measured as in the whole word: a letter that joins the next one keeps its joined form.
  if ((letterForm == "initial" || letterForm == "medial") && size_t(letterIndex) + 1 < wordLetters.size())
    text += kZeroWidthJoiner;
  return text;
}

// Empty also for index 0, as nothing stands before the first letter. With index 1 it gives letter
// 0 alone.
std::string MembacaHurufJawi::WordBeforeLetter() const {
  if (letterIndex <= 0 || size_t(letterIndex) >= wordLetters.size()) return {};
  std::string text;
  for (int i = 0; i < letterIndex; ++i) text += wordLetters[size_t(i)];
  // A medial or final letter is joined to the one before it, so that one must keep its joined form
  // although the text ends there.
  if (letterForm == "medial" || letterForm == "final") text += kZeroWidthJoiner;
  return text;
}

void MembacaHurufJawi::SpawnAnswer() {
  StartRoutine(IESpawnAnswer());
}

// Colours the background two levels down (child 0 of child 0); a card built otherwise keeps its
// colour.
void MembacaHurufJawi::Paint(Node& card, platform::Color color) {
  Node* holder = card.Child(0);
  Node* background = holder ? holder->Child(0) : nullptr;
  if (auto* sprite = background ? background->GetComponent<platform::SpriteRenderer>() : nullptr)
    sprite->color = color;
}

// Lays out the cards in sequence order, fills each by its kind and leaves just card 0 ready to
// tap. `listOfAnswerGo` sets the length and receives the new nodes, so its indices are the
// `childIndex` values CheckAnswer gets.
platform::Routine MembacaHurufJawi::IESpawnAnswer() {
  std::string whole;
  for (auto& letter : wordLetters) whole += letter;
  const std::string through = WordThroughLetter();
  for (size_t i = 0; i < listOfAnswerGo.size(); ++i) {
    if (i >= spawnAnswerPoints.size() || !spawnAnswerPoints[i]) break;  // refused at load
    const Card kind = CardAt(i);
    const auto& tmpl = kind == Card::Letter ? hurufPrefabs
                       : kind == Card::Word ? wordPrefabs
                                            : flashCardPrefabs;
    if (!tmpl) break;
    Node& card = SpawnCard(*tmpl, {0, 0, 0}, spawnAnswerPoints[i].Get());
    listOfAnswerGo[i] = &card;
    auto* clickable = card.GetComponent<ClickableMembacaHuruf>();
    if (kind == Card::Letter) {
      if (auto* picture = Part<platform::SpriteRenderer>(card, kContent)) picture->sprite = svgLetter;
    } else if (kind == Card::Word) {
      // The picture is set even when the marked text will replace it: it is what shows if the card
      // has no text mesh or the letter has no place in the word.
      if (auto* picture = Part<platform::SpriteRenderer>(card, kContent)) picture->sprite = svgWord;
      // The word joined, its letter marked: the picture gives way to it.
      if (auto* marked = Part<platform::TextMesh>(card, kMarkedWord); marked && !through.empty()) {
        marked->text = whole;
        // Two leads over the same beginning of the word: the longer in the mark colour, the
        // shorter in the text's own. With index 1 that is letters 0 and 1 marked and letter 0 set
        // back, which leaves only letter 1 coloured.
        marked->leads = {{through, markColor}, {WordBeforeLetter(), marked->color}};
        if (Node* picture = card.Child(kContent)) picture->SetActive(false);
      }
    } else {
      if (hurufPrefab && card.Child(kContent)) {
        Node& picture = platform::Instantiate(GetWorld(), *hurufPrefab);
        picture.SetParent(card.Child(kContent), false);
      }
      if (auto* text = Part<platform::TextMesh>(card, kPictureText)) text->text = word;
      if (auto* jawi = Part<platform::SpriteRenderer>(card, kPictureJawi)) jawi->sprite = svgWord;
    }
    if (clickable) {
      // The clip travels with the card, so CheckAnswer can say it without knowing the card's kind.
      clickable->clipAudio = kind == Card::Letter ? clipLetter : clipWord;
      clickable->childIndex = int(i);
    }
    // This is what fixes the order of reading: the other colliders stay off until CheckAnswer
    // switches them on one by one.
    const bool next = i == 0;
    if (auto* collider = Collider(card)) collider->SetEnabled(next);
    Paint(card, next ? kNextColor : kWaitingColor);
    if (next) platform::tweens::Restart(card, "pulse");
  }
  nextCard_ = 0;
  // The only suspension in the body; without a co_await the function would not be a coroutine and
  // would have no Routine to hand to StartRoutine.
  co_await platform::Seconds(0);
}

// Counts the card as read and opens the one after it. It relies on the cards being read in order
// from 0: after card 3 the count is 4 and card 4 comes next. A call after the end, or for a card
// that is not there, changes nothing.
void MembacaHurufJawi::CheckAnswer(int childIndex, const std::shared_ptr<platform::AudioClip>& clip) {
  if (IsGameOver()) return;
  if (childIndex < 0 || size_t(childIndex) >= listOfAnswerGo.size() || !listOfAnswerGo[size_t(childIndex)])
    return;
  totalCorrectAnswer += 1;
  Node& card = *listOfAnswerGo[size_t(childIndex)];
  // The pulse is halted and set back to its start before "select" plays, so the two do not run on
  // the card together.
  platform::tweens::Pause(card, "pulse");
  platform::tweens::Rewind(card, "pulse");
  platform::tweens::Restart(card, "select");
  Paint(card, kReadColor);
  // Off for good, or a second tap on a read card would count again and end the level early.
  if (auto* collider = Collider(card)) collider->SetEnabled(false);
  PlayEffectClip(GetWorld(), clip);
  // With eight cards the tap on card 7 brings the count to 8. The return matters: `childIndex + 1`
  // would be 8, past the end of the list.
  if (size_t(totalCorrectAnswer) >= listOfAnswerGo.size()) {
    nextCard_ = -1;
    GameOver();
    return;
  }
  nextCard_ = childIndex + 1;
  if (Node* following = listOfAnswerGo[size_t(nextCard_)].Get()) {
    if (auto* collider = Collider(*following)) collider->SetEnabled(true);
    Paint(*following, kNextColor);
    platform::tweens::Restart(*following, "pulse");
  }
}

// `nextCard_` is -1 once the last card is read, so a late tap beside the cards starts no pulse.
void MembacaHurufJawi::PulseNextCard() {
  if (IsGameOver() || nextCard_ < 0 || size_t(nextCard_) >= listOfAnswerGo.size()) return;
  if (Node* card = listOfAnswerGo[size_t(nextCard_)].Get()) platform::tweens::Restart(*card, "pulse");
}

// The children are gathered first, so the walk by index does not depend on what Destroy does to
// the parent's list.
void MembacaHurufJawi::DestroyAllChild() {
  if (!parentGameplay) return;
  std::vector<Node*> children;
  for (size_t i = 0; i < parentGameplay->ChildCount(); ++i) children.push_back(parentGameplay->Child(i));
  for (Node* child : children) GetWorld().Destroy(*child);
}

// The two schemes differ in when they write: the key scheme records everything here, the store
// scheme only notes the stars and writes its files in AfterPayment.
void MembacaHurufJawi::BeforePayment(int stars) {
  auto& settings = GetWorld().Get<SettingsStore>();
  if (isNewUnlockStructure) {
    // The payment is noted with the wallet, so a stop before the files are written cannot lose it.
    if (LevelSelectionUnlock* store = LevelSelectionUnlock::Instance())
      store->NoteStarsPaid(questionIndex, stars);
  } else {
    // The completion, the next level, the level's stars and the payment in one commit (the wallet
    // saves the store as it is paid), so a stop keeps all of them or none.
    settings::SetMembacaLevelCompleted(settings, questionIndex);
    // Finishing level 4 opens level 5; no upper limit is checked here.
    settings::SetMembacaLevelOpen(settings, questionIndex + 1);
    settings::SetMembacaLevelTotalStars(settings, questionIndex, stars);
  }
  PlayRandomClip(clipCompliment);
}

// Nothing is left to do for the key scheme, whose records were set before the payment.
void MembacaHurufJawi::AfterPayment(int stars) {
  if (isNewUnlockStructure) {
    // The payment and its note are committed before the files change: a stop between them leaves the
    // files behind the payment, which the map's next start brings up to it.
    GetWorld().Get<SettingsStore>().Save();
    if (LevelSelectionUnlock* store = LevelSelectionUnlock::Instance()) {
      store->AddStarLevelUnlockData(questionIndex, stars);
      store->AddLevelUnlockData(questionIndex);
    } else {
      platform::log::Error("reading level " + std::to_string(questionIndex) +
                           ": no level-unlock store registered; the level is not recorded");
    }
  }
}

platform::Routine MembacaHurufJawi::AnimateStarCollected(int stars) {
  StarAwardScene scene{panelGameOver,    star, starPrefab, goFlyingStarParent, goComplimentAnimation,
                       clipAllCompliment};
  return AnimateStarAward(GetWorld(), std::move(scene),
                          StarAwardSteps::ForMiniGame(stars, AwardParticle(), /*showAllCompliments=*/true),
                          stars);
}

void MembacaHurufJawi::ShowRandomCompliment() {
  StartRoutine(ShowOneCompliment(goComplimentAnimation, flagComplimentIsPlaying));
}

// The flags are checked apart from the nodes, because they are a list of their own that stays
// empty until the scene has started.
void MembacaHurufJawi::CloseCompliment(int id) {
  if (id < 0 || size_t(id) >= goComplimentAnimation.size() || !goComplimentAnimation[size_t(id)]) return;
  platform::tweens::Restart(*goComplimentAnimation[size_t(id)], "move out");
  if (size_t(id) < flagComplimentIsPlaying.size()) flagComplimentIsPlaying[size_t(id)] = false;
}

void MembacaHurufJawi::ShowAllCompliment() {
  ShowAllCompliments(GetWorld(), goComplimentAnimation, clipAllCompliment);
}

void ClickableMembacaHuruf::OnPointerDown(const platform::PointerEvent&) {
  if (MembacaHurufJawi* game = MembacaHurufJawi::instance.Get()) game->CheckAnswer(childIndex, clipAudio);
}

// Counts nothing as an answer; it only draws the eye back to the card that is due.
void MembacaMissedTap::OnPointerDown(const platform::PointerEvent&) {
  if (MembacaHurufJawi* game = MembacaHurufJawi::instance.Get()) game->PulseNextCard();
}

void RegisterMembacaComponents(platform::ComponentRegistry& registry) {
  registry.Register<MembacaHurufJawi>("MembacaHurufJawi")
      .Operation("StartGenerator", &MembacaHurufJawi::StartGenerator)
      .Operation("SpawnAnswer", &MembacaHurufJawi::SpawnAnswer)
      .Operation("DestroyAllChild", &MembacaHurufJawi::DestroyAllChild)
      .Operation("GameOver", &MembacaHurufJawi::GameOver)
      .Operation("ShowRandomCompliment", &MembacaHurufJawi::ShowRandomCompliment)
      .Operation("CloseCompliment", &MembacaHurufJawi::CloseCompliment)
      .Operation("ShowAllCompliment", &MembacaHurufJawi::ShowAllCompliment);
  registry.Register<ClickableMembacaHuruf>("ClickableMembacaHuruf");
  registry.Register<MembacaMissedTap>("MembacaMissedTap");
}

}  // namespace jejak

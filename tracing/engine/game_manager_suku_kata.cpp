#include "tracing/engine/game_manager_suku_kata.h"

#include <algorithm>
#include <cmath>

#include "audio/play_audio.h"
#include "award/play_particle_effect.h"
#include "award/star_award.h"
#include "content/content_paths.h"
#include "content/handoff/level_road.h"
#include "content/handoff/word_pass_info.h"
#include "content/letter_code_text.h"
#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "shell/settings/level_keys.h"
#include "shell/settings/level_settings.h"
#include "shell/settings/play_record.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/scene_settings.h"
#include "shell/settings/settings_store.h"
#include "tracing/shapes/letter_glyph.h"

namespace jejak {
namespace {
constexpr int kLargestLevelId = 1 << 20;  // far more levels than any map holds
}  // namespace

using platform::Node;
using platform::Vec3;

// ---- Start-up -------------------------------------------------------------------------

void GameManagerSukuKata::OnSceneStart() {
  platform::World& world = GetWorld();
  auto& settings = world.Get<SettingsStore>();

  if (gopanelTransition) gopanelTransition->SetActive(true);

  int props = settings::PropsEnvironmentId(settings);
  if (props == keys::kRandomPropsEnvironment)
    props = platform::random::Range(0, int(goPropsEnvironment.size()));
  if (props >= 0 && size_t(props) < goPropsEnvironment.size()) {
    if (goPropsEnvironment[size_t(props)]) goPropsEnvironment[size_t(props)]->SetActive(true);
  } else if (!goPropsEnvironment.empty()) {
    platform::log::Write("no scenery " + std::to_string(props) + " among " +
                         std::to_string(goPropsEnvironment.size()));
  }

  StartTracing(true);

  wordsIndex = settings::WordsIndex(settings);
  if (wordsIndex < 0 || size_t(wordsIndex) >= words.size()) wordsIndex = 0;

  if (WordPassInfo* carrier = WordPassInfo::Find(world)) {
    if (carrier->clipWord) clipWord = carrier->clipWord;
    if (carrier->clipSecondWord) clipSecondWord = carrier->clipSecondWord;
  }

  if (isNewUnlockStructure) {
    platform::log::Write("isNewUnlockStructure do new unlock level using persistent database.........");
    LevelSelectionUnlock* store = LevelSelectionUnlock::Instance();
    currentLevelId = store ? store->QuestionIndex() : 0;
  } else {
    currentLevelId = settings::CurrentLevelId(settings);
    platform::log::Write("current level id = " + std::to_string(currentLevelId));
  }
  // A stored id no map has (a damaged key) is kept in range: the next level's id is this one's plus 1.
  currentLevelId = std::clamp(currentLevelId, 0, kLargestLevelId);

  ReadWord(settings::WordToTrace(settings));
  countLetter = 1;
  CreateShape();
  for (size_t i = 1; i < word.size(); ++i) {
    countDummyLetter += 1;
    size_t pos = alphabets.find(word[i]);
    CreateDummyShape(pos == std::string::npos ? -1 : int(pos));
  }
  WriteSignsInRow();

  totalError = 0;
  flagComplimentIsPlaying.assign(goComplimentAnimation.size(), false);

  // The word as it is written: its letters as the row holds them, the first one being traced.
  if (joinedWord && shapeParent) {
    wordLetters_.clear();
    float right = -1e9f, top = -1e9f;
    for (size_t i = 0; i < word.size(); ++i) {
      Node* child = shapeParent->Child(i);
      auto* glyph = child ? child->GetComponent<LetterGlyph>() : nullptr;
      if (!glyph) {
        wordLetters_.clear();
        break;
      }
      wordLetters_.push_back({glyph->text, glyph->joinsNext});
      if (i < signAfter_.size() && !signAfter_[i].empty()) {  // ٢, a hyphen, the space before a word
        wordLetters_.back().text += signAfter_[i];
        wordLetters_.back().joinsNext = false;
      }
      if (auto* rect = child->GetComponent<platform::RectTransform>()) {
        const Vec3 at = child->WorldPosition(), scale = child->LossyScale();
        const platform::Rect r = rect->LocalRect();
        right = std::max(right, at.x + r.width / 2 * scale.x);
        top = std::max(top, at.y + r.height / 2 * scale.y);
      }
    }
    if (!wordLetters_.empty()) {
      const float size = joinedWord->word ? joinedWord->word->fontSize : 1.0f;
      const float y = top + joinedWord->gapAboveRow + size * 0.6f;
      joinedWord->PlaceAt({ClearOfScenery(right, y, size), 0}, y);
      ShowJoinedWord();
    }
  }
}

void GameManagerSukuKata::ReadWord(const std::string& codes) {
  wordCodes_ = codes;
  word.clear();
  gapBefore_.clear();
  signAfter_.clear();
  repeatAfter_.clear();
  bool gap = false;
  for (char c : codes) {
    // Signs are written, never traced: a phrase's gap and a kept hyphen part the row, a ٢ takes room.
    if (const char* sign = content::SignText(c)) {
      if (word.empty()) continue;
      signAfter_.back() += sign;
      gap = gap || c == content::kWordGapCode || c == content::kHyphenCode;
      if (c == content::kRepeatCode) repeatAfter_.back() = true;
      continue;
    }
    word += c;
    gapBefore_.push_back(gap);
    signAfter_.emplace_back();
    repeatAfter_.push_back(false);
    gap = false;
  }
}

// ---- Strokes --------------------------------------------------------------------------

bool GameManagerSukuKata::OnLetterComplete() {
  OnShapeComplete();
  return true;
}

void GameManagerSukuKata::OnStrokeComplete(bool audioPath, bool /*letterComplete*/) {
  if (correctSFX && audioPath && effectsAudioSource && !correctSFXTest.empty()) {
    const auto& clip = correctSFXTest[size_t(platform::random::Range(0, int(correctSFXTest.size())))];
    PlayEffectClip(GetWorld(), clip);
    ShowRandomCompliment();
  }
}

void GameManagerSukuKata::OnShapeComplete() {
  DisableHand();
  if (auto* animator = shape->GetAnimator()) {
    animator->SetBool(shape->GetNode().Name(), false);
    animator->SetTrigger("Completed");
  }
  countLetterComplete += 1;
  RecordLetterForReport();
  if (size_t(countLetterComplete) < word.size()) {
    platform::log::Write("Shape Complete");
    countLetter += 1;
    NextShapeLetter();
    return;
  }
  ShowJoinedWord();  // every letter done
  if (timer) timer->Stop();
  CalculateStarCollected();
  // A word finished again (its last letter reset and traced anew) starts the sequence afresh.
  if (completion_) StopRoutine(completion_);
  completionCount += 1;
  flagCelebrationDone = false;
  completion_ = StartRoutine(CompleteAndWin());
}

void GameManagerSukuKata::ResetPath(int /*id*/) {
  ResetPath();
  if (shape) tracer.ResetLetter();
}

float GameManagerSukuKata::ClearOfScenery(float right, float y, float height) {
  Node* scenery = GetWorld().FindByName("Scenery");
  if (!scenery) return right;
  for (auto* sprite : scenery->GetComponentsInChildren<platform::SpriteRenderer>()) {
    Node& node = sprite->GetNode();
    if (!node.ActiveInHierarchy() || !sprite->sprite) continue;
    const Vec3 at = node.WorldPosition(), scale = node.LossyScale();
    const platform::Vec2 drawn = sprite->DrawSize();
    const float w = std::fabs(drawn.x * scale.x), h = std::fabs(drawn.y * scale.y);
    // The sky and the ground behind everything are no obstacle; a sun or a cloud beside the word is.
    if (w > kPlainSkyWidth || std::fabs(at.y - y) > (h + height) / 2) continue;
    if (at.x - w / 2 > 0) right = std::min(right, at.x - w / 2 - kSceneryGap);
  }
  return right;
}

void GameManagerSukuKata::ShowJoinedWord() {
  if (joinedWord && !wordLetters_.empty()) joinedWord->Show(wordLetters_, countLetterComplete);
}

// ---- Completion -----------------------------------------------------------------------

// Opened without a level button (a trial trace from the command line, --scene) the word is traced,
// rated and paid for, but no map's progress is touched, whatever level an earlier run left stored.
bool GameManagerSukuKata::LevelHandedOver() const {
  const auto& settings = GetWorld().Get<SettingsStore>();
  if (!isNewUnlockStructure) return settings::CurrentLevelIdHandedOver(settings);
  const LevelSelectionUnlock* store = LevelSelectionUnlock::Instance();
  return store && store->QuestionIndexHandedOver();
}

void GameManagerSukuKata::RecordFinishedWord() {
  if (!LevelHandedOver()) {
    platform::log::Write("no level handed over: the word's level progress is not recorded");
    return;
  }
  if (isNewUnlockStructure) {
    platform::log::Write(
        "isNewUnlockStructure Unlock next level, unlock id using persistent database.........");
    if (LevelSelectionUnlock* store = LevelSelectionUnlock::Instance())
      store->AddLevelUnlockData(currentLevelId);
    else
      platform::log::Write("no level-unlock store to record level " + std::to_string(currentLevelId));
    return;
  }
  auto& settings = GetWorld().Get<SettingsStore>();
  settings::SetLevelCompleted(settings, currentLevelId);
  settings.SetInt(keys::LevelKey(currentLevelId + 1), 1);
}

platform::Routine GameManagerSukuKata::CompleteAndWin() {
  platform::World& world = GetWorld();
  if (timer) timer->Stop();
  platform::log::Write("Word complete: " + word);
  co_await platform::Seconds(1);

  // The carrier is gone after the first completion: a word finished again in the same scene
  // says its word again (the clip was kept) and leaves the picture as it is.
  WordPassInfo* carrier = WordPassInfo::Find(world);
  if (carrier && carrier->clipWord) clipWord = carrier->clipWord;
  if (clipWord && (carrier ? bool(carrier->clipWord) : completionCount > 1)) {
    if (clipSecondWord) {
      StartRoutine(IEPlayAudioHurufandWord());
      if (goAudioButtonHurufandWord) goAudioButtonHurufandWord->SetActive(true);
    } else {
      PlayAudioWord();
    }
    if (goAudioButton) goAudioButton->SetActive(true);
    co_await platform::Seconds(clipWord->Length() + 0.05f);
  }
  if (carrier = WordPassInfo::Find(world); carrier) {
    if (carrier->imageWordPrefab) ShowWordPicture(*carrier);
    world.Destroy(carrier->GetNode());
  }
  if (PlayParticleEffect* effects = PlayParticleEffect::instance.Get())
    effects->SpawnParticleEffect({0, 5, 0}, 0);
  // What the award shows was kept when the last stroke ended.
  if (award_) StopRoutine(award_);
  award_ = StartRoutine(AnimateStarCollected(starsEarned));
}

void GameManagerSukuKata::ShowWordPicture(const WordPassInfo& carrier) {
  if (!wordImageParent) return;
  Node& panel = *wordImageParent;
  panel.SetActive(true);
  if (Node* backdrop = panel.Child(0); backdrop && backdrop->Child(0)) {
    const platform::Color tint = carrier.imageWordColor.ToColor();
    if (auto* image = backdrop->Child(0)->GetComponent<platform::Image>())
      image->color = tint;
    else if (auto* sprite = backdrop->Child(0)->GetComponent<platform::SpriteRenderer>())
      sprite->color = tint;
  }
  platform::tweens::Restart(panel, "move in");
  if (Node* holder = panel.Child(1)) {
    Node& copy = platform::Instantiate(GetWorld(), *carrier.imageWordPrefab, holder);
    copy.SetLocalPosition(copy.LocalPosition());  // under the holder with the template's own local values
  }
  if (Node* caption = panel.Child(2)) {
    // The word is letter codes; the caption shows their letters, shaped right to left.
    const std::string jawi = content::JawiTextOfCodes(wordCodes_, content::AssetsRoot());
    if (auto* text = caption->GetComponent<platform::Text>())
      text->text = jawi.empty() ? word : jawi;
    else if (auto* mesh = caption->GetComponent<platform::TextMesh>())
      mesh->text = jawi.empty() ? word : jawi;
  }
  if (Node* picture = panel.Child(3)) {
    if (auto* image = picture->GetComponent<platform::Image>())
      image->sprite = carrier.svgImageWord;
    else if (auto* sprite = picture->GetComponent<platform::SpriteRenderer>())
      sprite->sprite = carrier.svgImageWord;
  }
  if (Node* rumi = panel.Child(4))
    if (auto* text = rumi->GetComponent<platform::Text>()) text->text = carrier.strWord;
}

void GameManagerSukuKata::CalculateStarCollected() {
  auto& settings = GetWorld().Get<SettingsStore>();
  LevelSelectionUnlock* store = isNewUnlockStructure ? LevelSelectionUnlock::Instance() : nullptr;
  const bool level = LevelHandedOver();
  int previous = 0;
  if (!level) {
    // no level: nothing earlier to beat, nothing to keep
  } else if (isNewUnlockStructure) {
    if (store && currentLevelId >= 0 && store->starLevelUnlockData.size() > size_t(currentLevelId))
      previous = store->starLevelUnlockData[size_t(currentLevelId)];
  } else {
    previous = settings::LevelTotalStars(settings, currentLevelId);
  }
  previous = std::clamp(previous, 0, 3);  // what a level can hold, whatever was stored
  platform::log::Write("total star " + std::to_string(previous));
  platform::log::Write("total error " + std::to_string(totalError));

  const int earned = totalError == 0 ? 3 : totalError <= 3 ? 2 : 1;
  starsEarned = earned;
  RecordWordForReport(earned);
  additionalStarReceive = previous < earned ? earned - previous : 0;
  platform::log::Write("get additional star = " + std::to_string(additionalStarReceive));

  if (isNewUnlockStructure && level && store) {
    // Three places cannot change in one step, so the order makes every stop between them whole
    // again: the payment with a note of it in one commit, then the star file, then the
    // completion; the map's next start brings the files up to what was paid.
    store->NoteStarsPaid(currentLevelId, std::max(earned, previous));
    PayStars(additionalStarReceive);
    settings.Save();
    if (earned >= previous) {
      platform::log::Write(
          "isNewUnlockStructure  total unlock Star,  total unlock Star using persistent database.........");
      store->AddStarLevelUnlockData(currentLevelId, earned);
    }
    RecordFinishedWord();
    return;
  }
  // The settings store alone: the completion, the stars and the payment go in one commit.
  RecordFinishedWord();
  if (earned >= previous && level && !isNewUnlockStructure)
    settings::SetLevelTotalStars(settings, currentLevelId, earned);
  PayStars(additionalStarReceive);
  settings.Save();
}

void GameManagerSukuKata::RecordLetterForReport() {
  if (countLetterComplete == 1) reportLetters_.clear();
  if (totalError < reportErrorsFrom_) reportErrorsFrom_ = 0;  // the letter was begun again
  if (!shape) return;
  reportLetters_.push_back(shape->GetTitle());
  settings::RecordLetterTraced(GetWorld().Get<SettingsStore>(), reportLetters_.back(),
                               totalError - reportErrorsFrom_);
  reportErrorsFrom_ = totalError;
}

void GameManagerSukuKata::RecordWordForReport(int stars) {
  auto& store = GetWorld().Get<SettingsStore>();
  std::string codes = settings::WordToTrace(store);
  settings::RecordWordTraced(store, codes.empty() ? word : codes);
  for (const std::string& letter : reportLetters_) settings::RecordLetterStars(store, letter, stars);
}

platform::Routine GameManagerSukuKata::AnimateStarCollected(int totalStar) {
  flagCelebrationDone = false;
  // Made before it is awaited: no temporary of the call lives across the award's waits.
  StarAwardScene scene{panelGameOver,    star, starPrefab, goFlyingStarParent, goComplimentAnimation,
                       clipAllCompliment};
  platform::Routine award = AnimateStarAward(GetWorld(), std::move(scene),
                                             StarAwardSteps::ForTracing(additionalStarReceive), totalStar);
  co_await award;
  flagCelebrationDone = true;
}

void GameManagerSukuKata::ShowAllCompliment() {
  ShowAllCompliments(GetWorld(), goComplimentAnimation, clipAllCompliment);
}

void GameManagerSukuKata::CloseCompliment(int id) {
  if (id >= 0 && size_t(id) < goComplimentAnimation.size() && goComplimentAnimation[size_t(id)])
    platform::tweens::Restart(*goComplimentAnimation[size_t(id)], "move out");
}

void GameManagerSukuKata::PlayAudioWord() {
  PlayEffectClip(GetWorld(), clipWord);
}

void GameManagerSukuKata::PlayAudioHurufandWord() {
  StartRoutine(IEPlayAudioHurufandWord());
}

platform::Routine GameManagerSukuKata::IEPlayAudioHurufandWord() {
  // The second word starts 0.1 s after the first clip ends, or at once when there is no first
  // clip.
  if (clipWord) {
    PlayAudioWord();
    co_await platform::Seconds(clipWord->Length() + 0.1f);
  }
  PlayEffectClip(GetWorld(), clipSecondWord);
}

void GameManagerSukuKata::NextWords() {
  auto& road = GetWorld().Get<LevelRoad>();
  if (!road.Map().empty()) {  // a map's level: the map's next level comes next
    road.RequestNextLevel();
    GetWorld().LoadScene(road.Map());
    return;
  }
  wordsIndex += 1;
  settings::SetWordsIndex(GetWorld().Get<SettingsStore>(), wordsIndex);
  GetWorld().LoadScene(GetWorld().ActiveSceneIndex());
}

void GameManagerSukuKata::ShowRandomCompliment() {
  StartRoutine(IEShowRandomCompliment());
}

platform::Routine GameManagerSukuKata::IEShowRandomCompliment() {
  return ShowOneCompliment(goComplimentAnimation, flagComplimentIsPlaying);
}

}  // namespace jejak

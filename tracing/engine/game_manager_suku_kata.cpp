#include "tracing/engine/game_manager_suku_kata.h"

#include <algorithm>
#include <cmath>

#include "audio/play_audio.h"
#include "award/play_particle_effect.h"
#include "award/star_award.h"
#include "content/content_paths.h"
#include "content/handoff/word_pass_info.h"
#include "content/letter_code_text.h"
#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/pointer_router.h"
#include "platform/log/log.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/random/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "rewards/wallet/star_manager.h"
#include "shell/settings/settings_keys.h"
#include "shell/settings/settings_store.h"
#include "tracing/dialogs/area.h"
#include "tracing/engine/stroke_tracer.h"
#include "tracing/shapes/common_util.h"
#include "tracing/shapes/letter_glyph.h"

namespace jejak {

using platform::Collider2D;
using platform::Node;
using platform::Vec3;

// ---- Start-up -------------------------------------------------------------------------

void GameManagerSukuKata::OnSceneStart() {
  platform::World& world = GetWorld();
  auto& settings = world.Get<SettingsStore>();

  if (gopanelTransition) gopanelTransition->SetActive(true);

  int props = settings.GetInt(keys::kPropsEnvironmentId);
  if (props == keys::kRandomPropsEnvironment)
    props = platform::random::Range(0, int(goPropsEnvironment.size()));
  if (props >= 0 && size_t(props) < goPropsEnvironment.size()) {
    if (goPropsEnvironment[size_t(props)]) goPropsEnvironment[size_t(props)]->SetActive(true);
  } else if (!goPropsEnvironment.empty()) {
    platform::log::Write("no scenery " + std::to_string(props) + " among " +
                         std::to_string(goPropsEnvironment.size()));
  }

  if (hand) {
    cursorDefaultSize = hand->LocalScale();
    cursorClickSize = cursorDefaultSize / 1.2f;
  }

  if (!effectsAudioSource)
    if (Node* sources = world.FindByName("AudioSources")) {
      auto all = sources->GetComponents<platform::AudioSource>();
      if (all.size() > 1) {
        effectsAudioSource = all[1];
        all[1]->SetVolume(settings.GetFloat(keys::kSfxVolume));
      }
    }

  // A pencil reads its ink when its own scene start runs, which never happens while its
  // panel is hidden: the starting pencil's ink is read here so strokes take its colour.
  if (currentPencil && !currentPencil->HasStarted()) currentPencil->value = currentPencil->PictureColor();
  if (currentPencil) currentPencil->EnableSelection();
  SetShapeOrderColor();
  targetQuarter = 90;

  wordsIndex = settings.GetInt(keys::kWordsIndex);
  if (wordsIndex < 0 || size_t(wordsIndex) >= words.size()) wordsIndex = 0;

  if (WordPassInfo* carrier = WordPassInfo::Find(world)) {
    if (carrier->clipWord) clipWord = carrier->clipWord;
    if (carrier->clipSecondWord) clipSecondWord = carrier->clipSecondWord;
  }

  if (isNewUnlockStructure) {
    platform::log::Write("isNewUnlockStructure do new unlock level using persistent database.........");
    LevelSelectionUnlock* store = LevelSelectionUnlock::Instance();
    currentLevelId = store ? settings.GetInt(store->playerPrefName) : 0;
  } else {
    currentLevelId = settings.GetInt(keys::kCurrentLevelId);
    platform::log::Write("current level id = " + std::to_string(currentLevelId));
  }

  word = settings.GetString(keys::kWordToTrace);
  countLetter = 1;
  CreateShape();
  for (size_t i = 1; i < word.size(); ++i) {
    countDummyLetter += 1;
    size_t pos = alphabets.find(word[i]);
    CreateDummyShape(pos == std::string::npos ? -1 : int(pos));
  }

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
      if (auto* rect = child->GetComponent<platform::RectTransform>()) {
        const Vec3 at = child->WorldPosition(), scale = child->LossyScale();
        const platform::Rect r = rect->LocalRect();
        right = std::max(right, at.x + r.width / 2 * scale.x);
        top = std::max(top, at.y + r.height / 2 * scale.y);
      }
    }
    if (!wordLetters_.empty()) {
      const float size = joinedWord->word ? joinedWord->word->fontSize : 1.0f;
      joinedWord->PlaceAt({right, 0}, top + joinedWord->gapAboveRow + size * 0.6f);
      ShowJoinedWord();
    }
  }
}

// ---- Pointer, hand and glow -----------------------------------------------------------

Vec3 GameManagerSukuKata::GetCurrentPlatformClickPosition(platform::World& world,
                                                          const platform::Camera* cam) {
  if (!cam) cam = platform::Camera::Main(world);
  platform::Vec2 screen = world.Get<platform::Input>().PointerPosition();
  Vec3 p = cam ? cam->ScreenToWorld(screen) : Vec3(screen.x, screen.y, 0);
  p.z = 0;
  return p;
}

Vec3 GameManagerSukuKata::PointerWorld() const {
  Vec3 p = GetWorld().Get<platform::Input>().PointerWorldPosition();
  p.z = 0;
  return p;
}

void GameManagerSukuKata::DrawHand(Vec3 position) {
  if (hand) hand->SetWorldPosition({position.x, position.y, 0});
}

void GameManagerSukuKata::DrawBrightEffect(Vec3 position) {
  if (brightEffect) brightEffect->SetWorldPosition({position.x, position.y, 0});
}

void GameManagerSukuKata::EnableHand() {
  if (hand)
    if (auto* sprite = hand->GetComponent<platform::SpriteRenderer>()) sprite->SetEnabled(true);
}

void GameManagerSukuKata::DisableHand() {
  if (hand)
    if (auto* sprite = hand->GetComponent<platform::SpriteRenderer>()) sprite->SetEnabled(false);
}

void GameManagerSukuKata::SetHandDefaultSize() {
  if (hand) hand->SetLocalScale(cursorDefaultSize);
}

void GameManagerSukuKata::SetHandClickSize() {
  if (hand) hand->SetLocalScale(cursorClickSize);
}

Collider2D* GameManagerSukuKata::QueryPoint(Vec3 point) {
  Collider2D* hit = GetWorld().Get<platform::Physics2D>().OverlapPoint(point.XY());
  hit2d = hit;
  return hit;
}

// ---- Frame step -----------------------------------------------------------------------

void GameManagerSukuKata::OnFrame() {
  platform::World& world = GetWorld();
  const Vec3 pointer = GetCurrentPlatformClickPosition(world, nullptr);
  DrawHand(pointer);
  DrawBrightEffect(pointer);

  if (!shape || shape->completed) return;

  auto& input = world.Get<platform::Input>();
  if (input.PointerDown() || input.PointerUp() || path) idleSeconds_ = 0;
  if (demonstrateWholeLetter && !demonstrating_) {
    idleSeconds_ += world.GetTime().deltaTime + float(world.GetTime().sleptBefore);
    if (idleSeconds_ >= hesitationSeconds)
      DemonstrateWholeLetter();  // a child who does not know how
    else
      world.WakeWithin(hesitationSeconds - idleSeconds_);
  }
  if (input.PointerDown()) {
    lastPointer_ = pointer;
    travelSincePress_ = 0;
    wrongWayNoted_ = false;
    if (Collider2D* hit = QueryPoint(pointer)) {
      Node& node = hit->GetNode();
      if (node.CompareTag("Start")) {
        StopDemonstration();
        OnStartHitCollider(*hit);
        if (shape) {
          shape->CancelInvoke();
          shape->DisableTracingHand();
        }
        EnableHand();
      } else if (node.CompareTag("Collider")) {
        shape->DisableTracingHand();
        EnableHand();
        if (answerMissesWithoutWords) Miss();  // on the letter, but not where it starts
      }
    } else if (answerMissesWithoutWords && !world.Get<platform::PointerRouter>().PressedNode()) {
      Miss();  // off the letter, and not on a control either
    }
  } else if (input.PointerUp()) {
    DisableHand();
    platform::Ref<Shape> letter = shape;
    shape->Invoke(
        [letter] {
          if (letter) letter->EnableTracingHand();
        },
        1.0f);
    ResetPath();
    ResetCombinationPath();
  }

  if (!isRunning || !path || !pathFillImage || path->completed) return;

  if (!QueryPoint(pointer)) {
    if (effectsAudioSource) PlayEffectClip(world, wrongSFX);
    ResetPath();
    ResetCombinationPath();
    totalError += 1;
    return;
  }

  switch (path->fillMethod) {
    case FillMethod::Point:
      PointFill();
      break;
    case FillMethod::Linear:
      LinearFill();
      break;
    case FillMethod::Radial:
      RadialFill();
      break;
  }

  // Traced the wrong way: the finger has gone a good way over the letter (further than across the start
  // target it may have pressed at the back of) and nothing has filled.
  travelSincePress_ += platform::Distance(pointer.XY(), lastPointer_.XY());
  lastPointer_ = pointer;
  if (answerMissesWithoutWords && !wrongWayNoted_ && path && pathFillImage &&
      pathFillImage->fillAmount < 0.02f && shape &&
      travelSincePress_ > kWrongWayTravel * shape->GetNode().LossyScale().x) {
    wrongWayNoted_ = true;
    Miss();
  }
}

void GameManagerSukuKata::Miss() {
  if (!shape || shape->completed) return;
  platform::World& world = GetWorld();
  missesInARow_ += 1;
  const int current = shape->GetCurrentPathIndex();
  if (current >= 0 && shape->paths[size_t(current)])
    for (Node* number :
         CommonUtil::FindChildrenByTag(shape->paths[size_t(current)]->GetNode().Find("Numbers"), "Number"))
      platform::tweens::Restart(*number, "attention");  // the start calls
  StopDemonstration();
  shape->CancelInvoke();
  shape->EnableTracingHand();  // and the hand shows the stroke
  if (missesInARow_ >= 2) {
    missesInARow_ = 0;
    if (effectsAudioSource) PlayEffectClip(world, clipTryAgain);
  }
}

void GameManagerSukuKata::DemonstrateWholeLetter() {
  if (!shape || shape->completed) return;
  StopDemonstration();
  StartRoutine(DemonstrateLetter(demoGeneration_));
}

void GameManagerSukuKata::StopDemonstration() {
  if (demonstrating_ && shape)
    if (auto* animator = shape->GetAnimator()) animator->SetBool(shape->GetNode().Name(), false);
  ++demoGeneration_;
  demonstrating_ = false;
}

platform::Routine GameManagerSukuKata::DemonstrateLetter(int generation) {
  platform::Ref<Shape> letter = shape;
  demonstrating_ = true;
  co_await platform::Seconds(0.3f);  // after the letter's own start, which shows its first hint
  for (size_t k = 0; letter && k < letter->paths.size(); ++k) {
    if (generation != demoGeneration_ || path) break;
    if (!letter->paths[k] || letter->paths[k]->completed) continue;
    letter->CancelInvoke();
    const float seconds = letter->ShowStrokeHint(k);
    co_await platform::Seconds(seconds);
    if (letter && generation == demoGeneration_) letter->HideStrokeHint(k);
  }
  if (generation != demoGeneration_) co_return;
  demonstrating_ = false;
  idleSeconds_ = 0;
  if (letter && !letter->completed && !path) letter->EnableTracingHand();
}

void GameManagerSukuKata::ShowJoinedWord() {
  if (joinedWord && !wordLetters_.empty()) joinedWord->Show(wordLetters_, countLetterComplete);
}

// ---- Strokes --------------------------------------------------------------------------

void GameManagerSukuKata::OnStartHitCollider(Collider2D& hit) {
  Path* stroke = hit.GetNode().GetComponentInParent<Path>();
  path = stroke;
  pathFillImage = stroke ? stroke->FillImage() : nullptr;
  if (stroke && !stroke->completed && shape && shape->IsCurrentPath(stroke)) {
    stroke->StopAllRoutines();
    travelSincePress_ = 0;  // the wrong way is judged stroke by stroke
    if (pathFillImage && currentPencil) pathFillImage->color = currentPencil->value;
    return;
  }
  path = nullptr;
  pathFillImage = nullptr;
}

void GameManagerSukuKata::RadialFill() {
  if (Tracer().Radial(*path, *pathFillImage, PointerWorld())) CheckPathComplete();
}

void GameManagerSukuKata::LinearFill() {
  Tracer().Linear(*path, *pathFillImage, PointerWorld());
  CheckPathComplete();
}

void GameManagerSukuKata::PointFill() {
  Tracer().Point(*pathFillImage);
  CheckPathComplete();
}

StrokeTracer GameManagerSukuKata::Tracer() {
  return {clickPostion, direction, angle, angleOffset, fillAmount, clockWiseSign, targetQuarter};
}

void GameManagerSukuKata::CheckPathComplete() {
  if (!path || fillAmount < path->completeOffset) return;
  platform::World& world = GetWorld();

  if (path->isNextCombinePath) {
    for (size_t i = firstFlagged_; i < wordStrokes_.size(); ++i)
      if (Path* p = wordStrokes_[i].Get(); InScene(p)) p->flagCombine = false;
    SkipUnflagged();
  }

  Path& done = *path;
  done.completed = true;
  done.AutoFill();
  done.SetNumbersVisibility(false);
  const bool audio = done.audioPath;
  path = nullptr;
  pathFillImage = nullptr;

  if (CheckShapeComplete() && shape) {
    shape->completed = true;
    OnShapeComplete();
  }

  if (correctSFX && audio && effectsAudioSource && !correctSFXTest.empty()) {
    const auto& clip = correctSFXTest[size_t(platform::random::Range(0, int(correctSFXTest.size())))];
    PlayEffectClip(world, clip);
    ShowRandomCompliment();
  }

  missesInARow_ = 0;
  if (!shape) return;
  shape->ShowPathNumbers(shape->GetCurrentPathIndex());

  // A finger resting on the next stroke's start point carries on without lifting.
  if (Collider2D* hit = QueryPoint(GetCurrentPlatformClickPosition(world, nullptr)))
    if (hit->GetNode().CompareTag("Start") &&
        shape->IsCurrentPath(hit->GetNode().GetComponentInParent<Path>()))
      OnStartHitCollider(*hit);
}

bool GameManagerSukuKata::InScene(const Path* p) {
  return p && !p->IsDestroyed() && p->GetNode().ActiveInHierarchy() && p->GetNode().IsInWorld();
}

void GameManagerSukuKata::SkipUnflagged() const {
  while (firstFlagged_ < wordStrokes_.size()) {
    const Path* p = wordStrokes_[firstFlagged_].Get();
    if (p && p->flagCombine) return;
    ++firstFlagged_;
  }
}

bool GameManagerSukuKata::CheckShapeComplete() const {
  // The letter's own strokes first: while one of them is open the answer is no.
  if (shape)
    for (const auto& p : shape->paths)
      if (InScene(p.Get()) && !p->completed) return false;
  // Then every stroke of the word. Those of earlier letters outside any open combination are never
  // reset again (resets reach the current letter and the flagged strokes), so once seen completed
  // they need no second look.
  SkipUnflagged();
  const size_t settled = std::min(firstFlagged_, letterStrokesAt_);
  for (size_t i = completedUpTo_; i < wordStrokes_.size(); ++i) {
    const Path* p = wordStrokes_[i].Get();
    if (InScene(p) && !p->completed) return false;
    // A stroke switched off and open may come back open; a destroyed one never comes back.
    if (i == completedUpTo_ && i < settled && (!p || p->completed)) ++completedUpTo_;
  }
  return true;
}

void GameManagerSukuKata::OnShapeComplete() {
  DisableHand();
  if (auto* animator = shape->GetAnimator()) {
    animator->SetBool(shape->GetNode().Name(), false);
    animator->SetTrigger("Completed");
  }
  countLetterComplete += 1;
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

void GameManagerSukuKata::ResetPath() {
  if (path) path->Reset();
  path = nullptr;
  pathFillImage = nullptr;
  targetQuarter = 90;
}

void GameManagerSukuKata::ReleasePath() {
  path = nullptr;
  pathFillImage = nullptr;
}

void GameManagerSukuKata::ResetCombinationPath() {
  // The position is the stroke's place among the word's strokes: its place in a search of the scene.
  SkipUnflagged();
  for (size_t i = firstFlagged_; i < wordStrokes_.size(); ++i) {
    Path* p = wordStrokes_[i].Get();
    if (InScene(p) && p->flagCombine) {
      p->Reset();
      completedUpTo_ = std::min(completedUpTo_, i);
      platform::log::Write("reset path " + std::to_string(i) + " path name = " + p->GetNode().Name());
    }
  }
  if (!shape) return;
  platform::Ref<Shape> letter = shape;
  shape->Invoke(
      [letter] {
        if (letter) letter->EnableTracingHand();
      },
      2.0f);
  shape->ShowPathNumbers(shape->GetCurrentPathIndex());
}

void GameManagerSukuKata::ResetCurrentLetter() {
  Shape& letter = *shape;
  letter.completed = false;
  if (auto* animator = letter.GetAnimator()) animator->SetBool("Completed", false);
  letter.CancelInvoke();
  letter.DisableTracingHand();
  for (auto& p : letter.paths)
    if (p) p->Reset();
  platform::Ref<Shape> self = shape;
  letter.Invoke(
      [self] {
        if (self) self->EnableTracingHand();
      },
      2.0f);
  letter.ShowPathNumbers(letter.GetCurrentPathIndex());
}

void GameManagerSukuKata::ResetShape() {
  if (!shape) return;
  if (Node* next = GetWorld().FindByName("NextButton"))
    if (auto* animator = next->GetComponent<platform::Animator>()) animator->SetBool("Select", false);
  Area::Hide();
  if (winDialog) winDialog->Hide();
  ResetCurrentLetter();
  if (timer) timer->Reset();
  shape->Spell();
}

void GameManagerSukuKata::ResetPath(int /*id*/) {
  ResetPath();
  if (shape) ResetCurrentLetter();
}

platform::Routine GameManagerSukuKata::SpellDelay(float delay) {
  co_await platform::Seconds(delay);
  if (!shape) co_return;
  if (speakInstruction && shape->clipInstruction)
    shape->SpellInstruction();
  else
    shape->Spell();
}

// ---- Pencils --------------------------------------------------------------------------

void GameManagerSukuKata::SetShapeOrderColor() {
  if (currentPencil && shapeOrder) shapeOrder->color = currentPencil->value;
}

void GameManagerSukuKata::ShowHideColorPanel() {
  if (goPanelColor) goPanelColor->SetActive(!flagColorPanel);
  flagColorPanel = !flagColorPanel;
}

// ---- Completion -----------------------------------------------------------------------

// Opened without a level button (a trial trace from the command line, --scene) the word is traced,
// rated and paid for, but no map's progress is touched, whatever level an earlier run left stored.
bool GameManagerSukuKata::LevelHandedOver() const {
  const auto& settings = GetWorld().Get<SettingsStore>();
  if (!isNewUnlockStructure) return settings.WrittenThisRun(keys::kCurrentLevelId);
  const LevelSelectionUnlock* store = LevelSelectionUnlock::Instance();
  return store && settings.WrittenThisRun(store->playerPrefName);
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
  settings.SetString(keys::LevelCompletedKey(currentLevelId), keys::kCompletedMarker);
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
    const std::string jawi = content::JawiTextOfCodes(word, content::AssetsRoot());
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
    previous = settings.GetInt(keys::LevelTotalStarKey(currentLevelId));
  }
  previous = std::clamp(previous, 0, 3);  // what a level can hold, whatever was stored
  platform::log::Write("total star " + std::to_string(previous));
  platform::log::Write("total error " + std::to_string(totalError));

  const int earned = totalError == 0 ? 3 : totalError <= 3 ? 2 : 1;
  starsEarned = earned;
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
    settings.SetInt(keys::LevelTotalStarKey(currentLevelId), earned);
  PayStars(additionalStarReceive);
  settings.Save();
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
  if (clipWord) {
    PlayAudioWord();
    co_await platform::Seconds(clipWord->Length() + 0.1f);
  }
  PlayEffectClip(GetWorld(), clipSecondWord);
}

void GameManagerSukuKata::NextWords() {
  wordsIndex += 1;
  GetWorld().Get<SettingsStore>().SetInt(keys::kWordsIndex, wordsIndex);
  GetWorld().LoadScene(GetWorld().ActiveSceneIndex());
}

void GameManagerSukuKata::ShowRandomCompliment() {
  StartRoutine(IEShowRandomCompliment());
}

platform::Routine GameManagerSukuKata::IEShowRandomCompliment() {
  return ShowOneCompliment(goComplimentAnimation, flagComplimentIsPlaying);
}

}  // namespace jejak

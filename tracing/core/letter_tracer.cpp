#include "tracing/core/letter_tracer.h"

#include <algorithm>
#include <cmath>

#include "audio/play_audio.h"
#include "platform/anim/animator.h"
#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/pointer_router.h"
#include "platform/log/log.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tweens.h"
#include "tracing/shapes/common_util.h"

namespace jejak {

using platform::Collider2D;
using platform::Node;
using platform::Vec3;

platform::World& LetterTracer::GetWorld() const {
  return owner_.GetWorld();
}

Vec3 LetterTracer::PointerInWorld(platform::World& world, const platform::Camera* cam) {
  if (!cam) cam = platform::Camera::Main(world);
  platform::Vec2 screen = world.Get<platform::Input>().PointerPosition();
  Vec3 p = cam ? cam->ScreenToWorld(screen) : Vec3(screen.x, screen.y, 0);
  p.z = 0;
  return p;
}

Vec3 LetterTracer::PointerWorld() const {
  Vec3 p = GetWorld().Get<platform::Input>().PointerWorldPosition();
  p.z = 0;
  return p;
}

Collider2D* LetterTracer::QueryPoint(Vec3 point) {
  Collider2D* hit = GetWorld().Get<platform::Physics2D>().OverlapPoint(point.XY());
  hit2d = hit;
  return hit;
}

void LetterTracer::PlayEffect(const std::shared_ptr<platform::AudioClip>& clip) {
  if (effectsAudioSource) PlayEffectClip(GetWorld(), clip);
}

// ---- Frame step -----------------------------------------------------------------------

void LetterTracer::Step(Vec3 pointer) {
  platform::World& world = GetWorld();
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
  if (lifted_) {
    liftedFor_ += world.GetTime().deltaTime;
    if (liftedFor_ > liftForgiveSeconds) DropLifted();
  }
  if (input.PointerDown() && lifted_) {
    // Put down again near where the fill stood: the stroke goes on from there.
    if (auto from = follower_.ResumeAt(*lifted_, pointer, lifted_->tolerance)) {
      Path& stroke = *lifted_;
      lifted_ = nullptr;
      path = &stroke;
      pathFillImage = stroke.FillImage();
      follower_.Begin(stroke, pointer, 0, *from);
      shape->CancelInvoke();
      shape->DisableTracingHand();
      EnableHand();
    } else {
      DropLifted();
    }
  }
  if (input.PointerDown() && !path) {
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
      } else if (Collider2D* start = StartUnder(pointer); node.CompareTag("Collider") && start) {
        // On the first part of the current stroke's line, ahead of its start: that starts it too.
        StopDemonstration();
        OnStartHitCollider(*start);
        shape->CancelInvoke();
        shape->DisableTracingHand();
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
    HideWayOn();
    if (path && !path->completed && follower_.Active() && follower_.OnOtherPart()) {
      // Lifted on another part of the letter, where the finger had gone: an error.
      PlayEffect(wrongSFX);
      ResetPath();
      if (rules.combinedStrokes) ResetCombinationPath();
      totalError += 1;
    } else if (path && !path->completed && path->fillMethod != FillMethod::Point && follower_.Active() &&
               (follower_.Progress() > 0 || !pressed_)) {
      lifted_ = path;  // kept a moment: a finger put down again near here goes on
      liftedFor_ = 0;
      follower_.Lift(pointer);
      path = nullptr;
      pathFillImage = nullptr;
    } else {
      ResetPath();
      if (rules.combinedStrokes) ResetCombinationPath();
    }
  } else if (rules.carryOnWhileHeld && input.PointerHeld() && !path) {
    // A stroke finishes a little before its end, where the finger may not be on the next stroke's
    // start point yet (or where the body of the finished stroke covers it): the held finger carries
    // on into the next stroke once it is over that start point.
    const int current = shape->GetCurrentPathIndex();
    Path* next = current >= 0 ? shape->paths[size_t(current)].Get() : nullptr;
    Collider2D* start = next ? next->StartCollider() : nullptr;
    if (start && start->IsLive() && start->OverlapPoint(pointer.XY())) OnStartHitCollider(*start);
  }

  if (!isRunning || !path || !pathFillImage || path->completed) return;

  if (follower_.Active() && path->fillMethod != FillMethod::Point) {
    FollowBand(pointer);
    return;
  }
  if (!QueryPoint(pointer)) {
    PlayEffect(wrongSFX);
    ResetPath();
    if (rules.combinedStrokes) ResetCombinationPath();
    totalError += 1;
    return;
  }
  FillActiveStroke(pointer);
}

void LetterTracer::FillActiveStroke(Vec3 pointer) {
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

// ---- The band ---------------------------------------------------------------------------

bool LetterTracer::FollowsBand() {
  if (!shape) return false;
  return follower_.HasLetter(*shape) || follower_.UseLetter(*shape, maxBand);
}

Collider2D* LetterTracer::StartUnder(Vec3 pointer) {
  const int current = shape ? shape->GetCurrentPathIndex() : -1;
  Path* stroke = current >= 0 ? shape->paths[size_t(current)].Get() : nullptr;
  if (!stroke || stroke->completed || stroke->fillMethod == FillMethod::Point || !FollowsBand())
    return nullptr;
  Collider2D* start = stroke->StartCollider();
  return start && follower_.LandsOnStart(*stroke, pointer, stroke->tolerance) ? start : nullptr;
}

void LetterTracer::BeginFollowing(Path& stroke, Vec3 pointer, float reach) {
  if (stroke.fillMethod != FillMethod::Point && FollowsBand()) follower_.Begin(stroke, pointer, reach);
}

void LetterTracer::FollowBand(Vec3 pointer) {
  const float seconds = GetWorld().GetTime().deltaTime;
  const StrokeFollower::Outcome outcome = follower_.Follow(pointer, seconds);
  travelSincePress_ += platform::Distance(pointer.XY(), lastPointer_.XY());
  lastPointer_ = pointer;
  if (pressed_ && follower_.FillAmount() < 0.02f) {
    // Nothing filled yet since the press: a stroke begun the wrong way round (or at its other end) is a
    // miss once the finger has gone a good way over the letter, and while the finger is on the letter
    // it fills nothing but is no error.
    if (answerMissesWithoutWords && !wrongWayNoted_ && shape &&
        travelSincePress_ > kWrongWayTravel * shape->GetNode().LossyScale().x) {
      wrongWayNoted_ = true;
      Miss();
    }
    if (outcome != StrokeFollower::Outcome::Filling && QueryPoint(pointer)) return;
  }
  if (outcome != StrokeFollower::Outcome::Filling) {
    HideWayOn();
    PlayEffect(wrongSFX);
    ResetPath();
    if (rules.combinedStrokes) ResetCombinationPath();
    totalError += 1;
    return;
  }
  fillAmount = follower_.FillAmount();
  pathFillImage->fillAmount = fillAmount;
  if (follower_.SecondsWithoutAdvance() >= stallSeconds)
    ShowWayOn();
  else if (follower_.SecondsWithoutAdvance() == 0)
    HideWayOn();
  if (wayOnShown_) {
    // The hand goes on from where the fill stands, a stretch at a child's pace, again and again.
    wayOnFor_ += seconds;
    const float stretch = 0.8f, pace = 1.2f;
    const Vec3 at = follower_.WorldPointAhead(std::fmod(wayOnFor_ * pace, stretch));
    if (Node* hint = shape ? shape->StrokeHint(follower_.Stroke()) : nullptr)
      if (Node* handNode = HintHand(*hint)) {
        // The picture's fingertip on the point: the hand keeps its own offset from its parent.
        const Node& parent = *handNode->Parent();
        const platform::Vec2 tip = parent.TransformPoint(handRest_.XY()) - parent.WorldPosition().XY();
        handNode->SetWorldPosition({at.x + tip.x, at.y + tip.y, handNode->WorldPosition().z});
      }
  }
  CheckPathComplete();
}

void LetterTracer::ShowWayOn() {
  if (wayOnShown_ || !shape) return;
  Node* hint = shape->StrokeHint(follower_.Stroke());
  if (!hint) return;
  StopDemonstration();
  shape->CancelInvoke();
  shape->DisableTracingHand();
  wayOnShown_ = true;
  wayOnFor_ = 0;
  if (Node* handNode = HintHand(*hint)) handRest_ = handNode->LocalPosition();
  hint->SetActive(true);
}

void LetterTracer::HideWayOn() {
  if (!wayOnShown_) return;
  wayOnShown_ = false;
  if (!shape) return;
  if (Node* hint = shape->StrokeHint(follower_.Stroke())) {
    hint->SetActive(false);
    // The hand back where the hint's own showing has it.
    if (Node* handNode = HintHand(*hint)) handNode->SetLocalPosition(handRest_);
  }
}

Node* LetterTracer::HintHand(Node& hint) {
  if (Node* h = hint.Find("Hand")) return h;
  return hint.Find("Finger/Hand");
}

void LetterTracer::DropLifted() {
  if (!lifted_) return;
  lifted_->Reset();
  lifted_ = nullptr;
  follower_.Forget();
  if (rules.combinedStrokes) ResetCombinationPath();
}

// ---- Helps ----------------------------------------------------------------------------

void LetterTracer::PulseStart() {
  if (!shape || shape->completed) return;
  const int current = shape->GetCurrentPathIndex();
  if (current >= 0 && shape->paths[size_t(current)])
    for (Node* number :
         CommonUtil::FindChildrenByTag(shape->paths[size_t(current)]->GetNode().Find("Numbers"), "Number"))
      platform::tweens::Restart(*number, "attention");
}

void LetterTracer::Miss() {
  if (!shape || shape->completed) return;
  missesInARow_ += 1;
  PulseStart();  // the start calls
  StopDemonstration();
  shape->CancelInvoke();
  shape->EnableTracingHand();  // and the hand shows the stroke
  if (missesInARow_ >= 2) {
    missesInARow_ = 0;
    PlayEffect(clipTryAgain);
  }
}

void LetterTracer::DemonstrateWholeLetter() {
  if (!shape || shape->completed) return;
  StopDemonstration();
  owner_.StartRoutine(DemonstrateLetter(demoGeneration_));
}

void LetterTracer::StopDemonstration() {
  if (demonstrating_ && shape)
    if (auto* animator = shape->GetAnimator()) animator->SetBool(shape->GetNode().Name(), false);
  ++demoGeneration_;
  demonstrating_ = false;
}

platform::Routine LetterTracer::DemonstrateLetter(int generation) {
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

// ---- The letter -----------------------------------------------------------------------

void LetterTracer::BeginLetter(Shape& letter, bool forgetEarlier) {
  if (forgetEarlier) {
    StopDemonstration();
    strokes_.clear();
    firstFlagged_ = completedUpTo_ = 0;
    missesInARow_ = 0;
    idleSeconds_ = 0;
  }
  HideWayOn();
  lifted_ = nullptr;
  shape = &letter;
  letterStrokesAt_ = strokes_.size();
  for (Path* p : letter.GetNode().GetComponentsInChildren<Path>(true)) strokes_.emplace_back(p);
  if (leftHanded_) MirrorHints(letter);
}

void LetterTracer::SetLeftHanded(bool on) {
  leftHanded_ = on;
  if (on && shape) MirrorHints(*shape);
}

void LetterTracer::MirrorHints(Shape& letter) {
  for (size_t k = 0; k < letter.paths.size(); ++k) {
    Node* hint = letter.StrokeHint(k);
    Node* handNode = hint ? HintHand(*hint) : nullptr;
    if (!handNode || handNode->LocalScale().x < 0) continue;
    // The picture mirrored about its fingertip, which stays on the hint's point.
    Vec3 at = handNode->LocalPosition(), scale = handNode->LocalScale();
    handNode->SetLocalPosition({-at.x, at.y, at.z});
    handNode->SetLocalScale({-scale.x, scale.y, scale.z});
  }
}

void LetterTracer::IntroduceLetter(float delay) {
  if (delay > 0)
    owner_.StartRoutine(IntroduceAfter(delay));
  else
    Introduce();
  if (demonstrateWholeLetter) DemonstrateWholeLetter();
}

platform::Routine LetterTracer::IntroduceAfter(float delay) {
  co_await platform::Seconds(delay);
  Introduce();
}

void LetterTracer::Introduce() {
  if (!shape) return;
  if (speakInstruction && shape->clipInstruction)
    shape->SpellInstruction();
  else
    shape->Spell();
}

void LetterTracer::ResetLetter() {
  HideWayOn();
  lifted_ = nullptr;
  follower_.Forget();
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

// ---- Strokes --------------------------------------------------------------------------

void LetterTracer::OnStartHitCollider(Collider2D& hit) {
  Path* stroke = hit.GetNode().GetComponentInParent<Path>();
  path = stroke;
  pathFillImage = stroke ? stroke->FillImage() : nullptr;
  if (stroke && !stroke->completed && shape && shape->IsCurrentPath(stroke)) {
    stroke->StopAllRoutines();
    travelSincePress_ = 0;  // the wrong way is judged stroke by stroke
    if (pathFillImage && currentPencil) pathFillImage->color = currentPencil->value;
    // The fill begins where the press lands on the first part of the line.
    BeginFollowing(*stroke, PointerInWorld(GetWorld(), nullptr), stroke->tolerance);
    pressed_ = true;
    return;
  }
  path = nullptr;
  pathFillImage = nullptr;
}

StrokeTracer LetterTracer::Tracer() {
  return {clickPostion, direction, angle, angleOffset, fillAmount, clockWiseSign, targetQuarter};
}

void LetterTracer::RadialFill() {
  if (Tracer().Radial(*path, *pathFillImage, PointerWorld())) CheckPathComplete();
}

void LetterTracer::LinearFill() {
  Tracer().Linear(*path, *pathFillImage, PointerWorld());
  CheckPathComplete();
}

void LetterTracer::PointFill() {
  Tracer().Point(*pathFillImage);
  CheckPathComplete();
}

void LetterTracer::CheckPathComplete() {
  if (!path || fillAmount < path->completeOffset) return;

  if (path->isNextCombinePath) {
    for (size_t i = firstFlagged_; i < strokes_.size(); ++i)
      if (Path* p = strokes_[i].Get(); InScene(p)) p->flagCombine = false;
    SkipUnflagged();
  }

  Path& done = *path;
  done.completed = true;
  done.AutoFill();
  done.SetNumbersVisibility(false);
  const bool audio = done.audioPath;
  const bool pointStroke = done.fillMethod == FillMethod::Point;
  const bool goesOn = done.combineWithNextPath && !done.isNextCombinePath;
  path = nullptr;
  pathFillImage = nullptr;

  const bool letterComplete = CheckShapeComplete() && shape;
  bool goOn = true;
  if (letterComplete) {
    shape->completed = true;
    goOn = listener_.OnLetterComplete();
  }
  listener_.OnStrokeComplete(audio, letterComplete);
  if (!goOn) return;

  missesInARow_ = 0;
  HideWayOn();
  follower_.End();
  if (!shape) return;
  shape->ShowPathNumbers(shape->GetCurrentPathIndex());

  // A tap places one dot: the next dot is a tap of its own. A new letter begins with a press of its own.
  if (pointStroke || letterComplete) return;
  // A stroke that goes on in the same touch: the next begins where the finger is.
  const int next = shape->GetCurrentPathIndex();
  Path* on = next >= 0 ? shape->paths[size_t(next)].Get() : nullptr;
  if (goesOn && on && on != &done && !on->completed && on->fillMethod != FillMethod::Point && FollowsBand()) {
    path = on;
    pathFillImage = on->FillImage();
    if (pathFillImage && currentPencil) pathFillImage->color = currentPencil->value;
    BeginFollowing(*on, PointerInWorld(GetWorld(), nullptr), on->tolerance);
    pressed_ = false;
    return;
  }
  // A finger resting on the next stroke's start point carries on without lifting.
  if (Collider2D* hit = QueryPoint(PointerInWorld(GetWorld(), nullptr)))
    if (hit->GetNode().CompareTag("Start") &&
        shape->IsCurrentPath(hit->GetNode().GetComponentInParent<Path>()))
      OnStartHitCollider(*hit);
}

bool LetterTracer::InScene(const Path* p) {
  return p && !p->IsDestroyed() && p->GetNode().ActiveInHierarchy() && p->GetNode().IsInWorld();
}

void LetterTracer::SkipUnflagged() const {
  while (firstFlagged_ < strokes_.size()) {
    const Path* p = strokes_[firstFlagged_].Get();
    if (p && p->flagCombine) return;
    ++firstFlagged_;
  }
}

bool LetterTracer::CheckShapeComplete() const {
  // The letter's own strokes first: while one of them is open the answer is no.
  if (shape)
    for (const auto& p : shape->paths)
      if (InScene(p.Get()) && !p->completed) return false;
  // Then every stroke of the scene's letters. Those of earlier letters outside any open combination
  // are never reset again (resets reach the current letter and the flagged strokes), so once seen
  // completed they need no second look.
  SkipUnflagged();
  const size_t settled = std::min(firstFlagged_, letterStrokesAt_);
  for (size_t i = completedUpTo_; i < strokes_.size(); ++i) {
    const Path* p = strokes_[i].Get();
    if (InScene(p) && !p->completed) return false;
    // A stroke switched off and open may come back open; a destroyed one never comes back.
    if (i == completedUpTo_ && i < settled && (!p || p->completed)) ++completedUpTo_;
  }
  return true;
}

void LetterTracer::ResetPath() {
  HideWayOn();
  follower_.End();
  if (path) path->Reset();
  path = nullptr;
  pathFillImage = nullptr;
  targetQuarter = 90;
}

void LetterTracer::ReleasePath() {
  path = nullptr;
  pathFillImage = nullptr;
}

void LetterTracer::ResetCombinationPath() {
  // The position is the stroke's place among the scene's strokes: its place in a search of the scene.
  SkipUnflagged();
  for (size_t i = firstFlagged_; i < strokes_.size(); ++i) {
    Path* p = strokes_[i].Get();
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

// ---- Hand and glow --------------------------------------------------------------------

void LetterTracer::DrawHand(Vec3 position) {
  if (hand) hand->SetWorldPosition({position.x, position.y, 0});
}

void LetterTracer::DrawBrightEffect(Vec3 position) {
  if (brightEffect) brightEffect->SetWorldPosition({position.x, position.y, 0});
}

void LetterTracer::EnableHand() {
  if (hand)
    if (auto* sprite = hand->GetComponent<platform::SpriteRenderer>()) sprite->SetEnabled(true);
}

void LetterTracer::DisableHand() {
  if (hand)
    if (auto* sprite = hand->GetComponent<platform::SpriteRenderer>()) sprite->SetEnabled(false);
}

}  // namespace jejak

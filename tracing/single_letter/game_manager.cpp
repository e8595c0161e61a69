/*
 * Runs the tracing of one letter at a time. CreateShape builds the selected card's letter, OnFrame
 * turns the pointer into a stroke start, a fill step or a reset, and CheckPathComplete closes
 * strokes until the letter is done and NextShape follows. path and pathFillImage carry the active
 * stroke from frame to frame and are cleared together; a null path means nothing is being filled.
 * The selection itself is the static TableShape::selectedShape, so moving to another letter means
 * changing that and calling CreateShape again.
 */
#include "tracing/single_letter/game_manager.h"

#include <algorithm>
#include <cmath>

#include "audio/play_audio.h"
#include "platform/anim/animator.h"
#include "platform/assets/template.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/render/composite_layers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect_transform.h"
#include "shell/navigation/dialog.h"
#include "shell/navigation/scene_loader.h"
#include "shell/settings/settings_store.h"
#include "tracing/album/album_catalogue.h"
#include "tracing/album/data_manager.h"
#include "tracing/album/shapes_table.h"
#include "tracing/album/table_shape.h"
#include "tracing/dialogs/area.h"
#include "tracing/engine/game_manager_suku_kata.h"
#include "tracing/engine/stroke_tracer.h"
#include "tracing/shapes/common_util.h"
#include "tracing/timer/progress.h"

namespace jejak {

using platform::Collider2D;
using platform::Node;
using platform::Vec3;

namespace {

int CatalogueCount() {
  return int(AlbumCatalogue::Entries().size());
}

platform::Animator* NextButtonAnimator(platform::World& world) {
  Node* next = world.FindByName("NextButton");
  return next ? next->GetComponent<platform::Animator>() : nullptr;
}

}  // namespace

// ---- Start-up and the letter ----------------------------------------------------------

void GameManager::OnSceneStart() {
  platform::World& world = GetWorld();
  if (hand) {
    cursorDefaultSize = hand->LocalScale();
    // A resting scale of 1.2 gives a pressed scale of 1.
    cursorClickSize = cursorDefaultSize / 1.2f;
  }
  if (!effectsAudioSource)
    if (Node* sources = world.FindByName("AudioSources")) {
      auto all = sources->GetComponents<platform::AudioSource>();
      // The effects source is the second one on the node; with fewer than two the field stays
      // empty and PlayEffect does nothing.
      if (all.size() > 1) effectsAudioSource = all[1];
    }
  // A pencil on a hidden panel has not read its ink yet (see GameManagerSukuKata).
  if (currentPencil && !currentPencil->HasStarted()) currentPencil->value = currentPencil->PictureColor();
  if (currentPencil) currentPencil->EnableSelection();
  targetQuarter = 90;
  // Copies the pencil's value, so it has to come after the value is filled in above.
  SetShapeOrderColor();
  CreateShape();
}

int GameManager::SelectedId() {
  return TableShape::selectedShape ? TableShape::selectedShape->ID : -1;
}

int GameManager::CardCount() const {
  return ShapesTable::shapes.empty() ? CatalogueCount() : int(ShapesTable::shapes.size());
}

void GameManager::CreateShape() {
  platform::World& world = GetWorld();
  if (timer) timer->Reset();
  if (Node* node = world.FindByName("ResetConfirmDialog"))
    if (auto* dialog = node->GetComponent<Dialog>()) dialog->Hide();
  Area::Hide();
  if (winDialog) winDialog->Hide();
  if (auto* animator = NextButtonAnimator(world)) animator->SetBool("Select", false);

  // The old letter must be gone before the new one is traced: CheckShapeComplete and ResetShape go
  // through every Path in the world, not just those of the current letter.
  if (shape) world.DestroyNow(shape->GetNode());
  shape = nullptr;
  path = nullptr;
  pathFillImage = nullptr;

  const int id = SelectedId();
  const auto& catalogue = AlbumCatalogue::Entries();
  // Album ids start at 1 and the entries at 0, so id 3 reads entry 2; -1, meaning no card, leaves
  // letter null.
  const platform::Template* letter =
      id >= 1 && id <= CatalogueCount() ? catalogue[size_t(id - 1)].gamePrefab.Get().get() : nullptr;
  // shape is already null here, so after a failure OnFrame only moves the hand and the glow.
  if (!letter) {
    platform::log::Write("----- Failed to create new shape ------");
    platform::log::Write(id < 1 ? "no letter chosen in the album"
                                : "no letter " + std::to_string(id) + " in the catalogue");
    return;
  }
  if (shapeOrder) shapeOrder->text = std::to_string(id) + "/" + std::to_string(CatalogueCount());

  Node& copy = platform::Instantiate(world, *letter, shapeParent.Get());
  // While it is still its layers are drawn as one picture.
  if (!copy.GetComponent<platform::CompositeLayers>()) copy.AddComponent<platform::CompositeLayers>();
  shape = copy.GetComponent<Shape>();
  if (!shape) return;
  shape->Spell();
  const std::string title = shape->GetTitle();
  if (writeText) {
    std::string label = shapeLabel;
    // tolower is defined only for unsigned char values and EOF, hence the unsigned parameter.
    std::transform(label.begin(), label.end(), label.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    writeText->text = "Write the " + label + " '" + title + "'";
  }
  if (Node* dialog = world.FindByName("ResetConfirmDialog"))
    if (Node* message = CommonUtil::FindChildByTag(dialog, "Message"))
      if (auto* text = message->GetComponent<platform::Text>())
        text->text = "Reset " + shapeLabel + " " + title + " ?";
  // A fresh letter can be filled even if DisableGameManager was called during the previous one.
  isRunning = true;
}

// With 10 cards, id 10 opens the closing scene, id 9 goes to 10 unless that is locked, and -1 only
// plays the locked sound. For a letter just finished, RecordFinishedShape has stored the unlock of
// the next one before this runs.
void GameManager::NextShape() {
  const int id = SelectedId();
  const int cards = CardCount();
  if (id == cards && id >= 1) {
    StartRoutine(SceneLoader::LoadSceneAsync(GetWorld(), kLastLetterSceneName));
    return;
  }
  if (id >= 1 && id < cards) {
    if (id < CatalogueCount() && DataManager::IsShapeLocked(GetWorld().Get<SettingsStore>(), id + 1)) {
      PlayEffect(lockedSFX);
      return;
    }
    TableShape::selectedShape = AlbumCard{id + 1};
    CreateShape();
    return;
  }
  PlayEffect(lockedSFX);
}

// Going back asks for no lock; id 1 has nothing before it and gets the locked sound.
void GameManager::PreviousShape() {
  const int id = SelectedId();
  if (id >= 2 && id <= CardCount()) {
    TableShape::selectedShape = AlbumCard{id - 1};
    CreateShape();
    return;
  }
  PlayEffect(lockedSFX);
}

// ---- Pointer, hand and glow -----------------------------------------------------------

Vec3 GameManager::GetCurrentPlatformClickPosition(platform::World& world) {
  return GameManagerSukuKata::GetCurrentPlatformClickPosition(world, nullptr);
}

Vec3 GameManager::PointerWorld() const {
  Vec3 p = GetWorld().Get<platform::Input>().PointerWorldPosition();
  p.z = 0;
  return p;
}

void GameManager::DrawHand(Vec3 position) {
  if (hand) hand->SetWorldPosition({position.x, position.y, 0});
}

void GameManager::DrawBrightEffect(Vec3 position) {
  if (brightEffect) brightEffect->SetWorldPosition({position.x, position.y, 0});
}

void GameManager::EnableHand() {
  if (hand)
    if (auto* sprite = hand->GetComponent<platform::SpriteRenderer>()) sprite->SetEnabled(true);
}

void GameManager::DisableHand() {
  if (hand)
    if (auto* sprite = hand->GetComponent<platform::SpriteRenderer>()) sprite->SetEnabled(false);
}

void GameManager::SetHandDefaultSize() {
  if (hand) hand->SetLocalScale(cursorDefaultSize);
}

void GameManager::SetHandClickSize() {
  if (hand) hand->SetLocalScale(cursorClickSize);
}

Collider2D* GameManager::QueryPoint(Vec3 point) {
  Collider2D* hit = GetWorld().Get<platform::Physics2D>().OverlapPoint(point.XY());
  hit2d = hit;
  return hit;
}

void GameManager::PlayEffect(const std::shared_ptr<platform::AudioClip>& clip) {
  // The source only decides whether there is sound at all; the clip is handed to PlayEffectClip
  // without it.
  if (effectsAudioSource) PlayEffectClip(GetWorld(), clip);
}

// ---- Frame step -----------------------------------------------------------------------

void GameManager::OnFrame() {
  platform::World& world = GetWorld();
  const Vec3 pointer = GetCurrentPlatformClickPosition(world);
  DrawHand(pointer);
  DrawBrightEffect(pointer);
  if (!shape || shape->completed) return;

  auto& input = world.Get<platform::Input>();
  if (input.PointerDown()) {
    if (Collider2D* hit = QueryPoint(pointer)) {
      Node& node = hit->GetNode();
      if (node.CompareTag("Start")) {
        OnStartHitCollider(*hit);
        if (shape) {
          // Drops a hint still waiting from the scene start or the last lift, which would
          // otherwise appear in the middle of the stroke.
          shape->CancelInvoke();
          shape->DisableTracingHand();
        }
        EnableHand();
      } else if (node.CompareTag("Collider")) {
        shape->DisableTracingHand();
        EnableHand();
      }
    }
  } else if (input.PointerUp()) {
    DisableHand();
    // The lambda holds a Ref and tests it when it runs, because the letter may have been replaced
    // by then.
    platform::Ref<Shape> letter = shape;
    shape->Invoke(
        [letter] {
          if (letter) letter->EnableTracingHand();
        },
        1.0f);
    // Lifting the finger in mid-stroke empties that stroke. A finished stroke was already
    // released, so then only targetQuarter is restored.
    ResetPath();
  } else if (input.PointerHeld() && !path) {
    // A stroke finishes a little before its end, where the finger may not be on the next
    // stroke's start point yet (or where the body of the finished stroke covers it): the held
    // finger carries on into the next stroke once it is over that start point.
    const int current = shape->GetCurrentPathIndex();
    Path* next = current >= 0 ? shape->paths[size_t(current)].Get() : nullptr;
    Collider2D* start = next ? next->StartCollider() : nullptr;
    if (start && start->IsLive() && start->OverlapPoint(pointer.XY())) OnStartHitCollider(*start);
  }

  // A press on a start point falls through to here and takes its first fill step in the same
  // frame. isRunning holds back only the filling; a stroke can still be started while it is false.
  if (!isRunning || !path || !pathFillImage || path->completed) return;

  // Any collider under the pointer will do, not just the active stroke's. ResetPath clears path,
  // so the sound plays once per slip and not on each frame.
  if (!QueryPoint(pointer)) {
    PlayEffect(wrongSFX);
    ResetPath();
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
}

// ---- Strokes (the fills are StrokeTracer's, as in the word manager) ------------------

void GameManager::OnStartHitCollider(Collider2D& hit) {
  Path* stroke = hit.GetNode().GetComponentInParent<Path>();
  path = stroke;
  pathFillImage = stroke ? stroke->FillImage() : nullptr;
  if (stroke && !stroke->completed && shape && shape->IsCurrentPath(stroke)) {
    stroke->StopAllRoutines();
    // RecordFinishedShape later reads the stroke's colour back from this image.
    if (pathFillImage && currentPencil) pathFillImage->color = currentPencil->value;
    return;
  }
  path = nullptr;
  pathFillImage = nullptr;
}

void GameManager::RadialFill() {
  // The completion check depends on Radial's result here, while linear and point strokes are
  // checked after each step.
  if (Tracer().Radial(*path, *pathFillImage, PointerWorld())) CheckPathComplete();
}

void GameManager::LinearFill() {
  Tracer().Linear(*path, *pathFillImage, PointerWorld());
  CheckPathComplete();
}

void GameManager::PointFill() {
  Tracer().Point(*pathFillImage);
  CheckPathComplete();
}

StrokeTracer GameManager::Tracer() {
  // The tracer works on this manager's own fields, and CheckPathComplete reads fillAmount right
  // after the step. Five floats stand side by side, so swapping two of them would still compile.
  return {clickPostion, direction, angle, angleOffset, fillAmount, clockWiseSign, targetQuarter};
}

void GameManager::CheckPathComplete() {
  // With completeOffset at 0.85, a fill of 0.8 goes on and 0.9 finishes the stroke; AutoFill then
  // covers the rest.
  if (!path || fillAmount < path->completeOffset) return;
  Path& done = *path;
  done.completed = true;
  done.AutoFill();
  done.SetNumbersVisibility(false);
  path = nullptr;
  pathFillImage = nullptr;

  if (CheckShapeComplete() && shape) {
    // From here OnFrame returns early, until ResetShape clears the flag or CreateShape brings a
    // new letter.
    shape->completed = true;
    OnShapeComplete();
    platform::log::Write("Shape Complete");
    if (nextShapeDelay > 0)
      StartRoutine(NextShapeAfter(nextShapeDelay, SelectedId()));
    else
      NextShape();
    return;
  }
  PlayEffect(correctSFX);
  if (!shape) return;
  // Has to come before the point query below, since it makes the next stroke's start point
  // reachable.
  shape->ShowPathNumbers(shape->GetCurrentPathIndex());
  // A finger resting on the next stroke's start point carries on without lifting.
  if (Collider2D* hit = QueryPoint(GetCurrentPlatformClickPosition(GetWorld())))
    if (hit->GetNode().CompareTag("Start") &&
        shape->IsCurrentPath(hit->GetNode().GetComponentInParent<Path>()))
      OnStartHitCollider(*hit);
}

platform::Routine GameManager::NextShapeAfter(float seconds, int finishedId) {
  co_await platform::Seconds(seconds);
  // The next button may have moved on already.
  if (SelectedId() == finishedId) NextShape();
}

// Scans the whole world and not shape->paths, and returns true when there are no strokes at all.
bool GameManager::CheckShapeComplete() const {
  for (Path* p : GetWorld().FindComponents<Path>())
    if (!p->completed) return false;
  return true;
}

// Uses shape without a test, so the caller makes sure it is set.
void GameManager::OnShapeComplete() {
  platform::World& world = GetWorld();
  DisableHand();
  if (auto* animator = shape->GetAnimator()) {
    animator->SetBool(shape->GetNode().Name(), false);
    animator->SetTrigger("Completed");
  }
  // Must run before the dialog is shown, because it passes the dialog its number of stars.
  RecordFinishedShape(SelectedId());
  if (timer) timer->Stop();
  Area::Show();
  if (winDialog) winDialog->Show();
  if (auto* animator = NextButtonAnimator(world)) animator->SetTrigger("Select");
  PlayEffect(completedSFX);
}

void GameManager::RecordFinishedShape(int id) {
  auto& settings = GetWorld().Get<SettingsStore>();
  if (Progress* progress = GetWorld().FindComponent<Progress>()) {
    // The band shown now replaces what was stored, also when it is lower.
    DataManager::SaveShapeStars(settings, id, TableShape::FromDialogStars(progress->starsNumber));
    if (winDialog) winDialog->starsNumber = progress->starsNumber;
  } else {
    platform::log::Write("no Progress in the scene: the stars of letter " + std::to_string(id) +
                         " are not stored");
  }
  // Finishing letter 3 unlocks letter 4; the last letter of the catalogue has nothing to unlock.
  if (id + 1 <= CatalogueCount()) DataManager::SaveShapeLockedStatus(settings, id + 1, false);
  if (Node* paths = shape->GetNode().Find("Paths"))
    for (Node* stroke : CommonUtil::FindChildrenByTag(paths, "Path")) {
      int from = 0, to = 0;
      // The colour is stored under the two numbers read from the stroke's name; a stroke whose
      // name does not yield them is left out and the others are still stored.
      if (!DataManager::ReadPathName(stroke->Name(), from, to)) continue;
      Node* fill = CommonUtil::FindChildByTag(stroke, "Fill");
      auto* image = fill ? fill->GetComponent<platform::Image>() : nullptr;
      if (image) DataManager::SaveShapePathColor(settings, id, from, to, image->color);
    }
}

void GameManager::ResetPath() {
  if (path) path->Reset();
  path = nullptr;
  pathFillImage = nullptr;
  targetQuarter = 90;
}

// Unlike ResetPath, leaves the stroke's fill and targetQuarter as they are.
void GameManager::ReleasePath() {
  path = nullptr;
  pathFillImage = nullptr;
}

void GameManager::ResetShape() {
  if (!shape) return;
  platform::World& world = GetWorld();
  if (auto* animator = NextButtonAnimator(world)) animator->SetBool("Select", false);
  Area::Hide();
  if (winDialog) winDialog->Hide();
  Shape& letter = *shape;
  letter.completed = false;
  if (auto* animator = letter.GetAnimator()) animator->SetBool("Completed", false);
  // Clears any waiting hint first, so that only the one scheduled below is pending.
  letter.CancelInvoke();
  // Comes before the strokes are reset, because it finds the hint to hide from their completed
  // flags.
  letter.DisableTracingHand();
  for (Path* p : world.FindComponents<Path>()) p->Reset();
  platform::Ref<Shape> self = shape;
  letter.Invoke(
      [self] {
        if (self) self->EnableTracingHand();
      },
      2.0f);
  // Path::Reset shows the numbers of each stroke, so the strokes after the first have to be dimmed
  // again.
  letter.ShowPathNumbers(letter.GetCurrentPathIndex());
  if (timer) timer->Reset();
  letter.Spell();
}

void GameManager::SetShapeOrderColor() {
  if (currentPencil && shapeOrder) shapeOrder->color = currentPencil->value;
}

void GameManager::ShowHideColorPanel() {
  // The flag decides, not the panel's own state, so it must start out matching the panel in the
  // scene.
  if (goPanelColor) goPanelColor->SetActive(!flagColorPanel);
  flagColorPanel = !flagColorPanel;
}

}  // namespace jejak

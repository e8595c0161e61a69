/*
 * Runs the tracing of one album letter after another, with the selected card in TableShape as the
 * shared state that says which letter is current. NextShape and PreviousShape move that selection
 * and call CreateShape, which swaps the old letter for a fresh copy and hands it to the tracer. A
 * finished letter comes back through OnLetterComplete, which stores the results first and moves on
 * second, since moving on destroys the letter the results are read from.
 */
#include "tracing/single_letter/game_manager.h"

#include <algorithm>

#include "audio/play_audio.h"
#include "platform/anim/animator.h"
#include "platform/assets/template.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/render/composite_layers.h"
#include "shell/navigation/scene_loader.h"
#include "shell/settings/play_record.h"
#include "shell/settings/settings_store.h"
#include "tracing/album/album_catalogue.h"
#include "tracing/album/data_manager.h"
#include "tracing/album/shapes_table.h"
#include "tracing/album/table_shape.h"
#include "tracing/dialogs/area.h"
#include "tracing/shapes/common_util.h"
#include "tracing/timer/progress.h"

namespace jejak {

using platform::Node;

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
  StartTracing(false);
  CreateShape();
}

// Ids count from 1, so -1 can't match a card and fails the range checks of the callers that step
// or load.
int GameManager::SelectedId() {
  return TableShape::selectedShape ? TableShape::selectedShape->ID : -1;
}

int GameManager::CardCount() const {
  return ShapesTable::shapes.empty() ? CatalogueCount() : int(ShapesTable::shapes.size());
}

// The old letter goes before the new one is looked up, so when no template is found the scene is
// left without a letter.
void GameManager::CreateShape() {
  platform::World& world = GetWorld();
  ClearForNewLetter();

  if (shape) world.DestroyNow(shape->GetNode());
  // Cleared here so that the early returns below don't leave references to the destroyed letter.
  shape = nullptr;
  path = nullptr;
  pathFillImage = nullptr;

  // Ids start at 1 and the catalogue at 0: id 3 reads catalogue[2]. The range test comes first, so
  // -1 or an id past the end never reaches the index.
  const int id = SelectedId();
  const auto& catalogue = AlbumCatalogue::Entries();
  const platform::Template* letter =
      id >= 1 && id <= CatalogueCount() ? catalogue[size_t(id - 1)].gamePrefab.Get().get() : nullptr;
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
  auto* letterShape = copy.GetComponent<Shape>();
  if (!letterShape) return;
  tracer.BeginLetter(*letterShape, true);  // the album's letters are traced one by one
  tracer.IntroduceLetter(0);
  NameNewLetter();
}

// With 5 cards, id 5 opens the album scene, id 4 moves to 5 if that is unlocked, and no selection
// only plays the locked sound.
void GameManager::NextShape() {
  const int id = SelectedId();
  const int cards = CardCount();
  if (id == cards && id >= 1) {
    StartRoutine(SceneLoader::LoadSceneAsync(GetWorld(), kLastLetterSceneName));
    return;
  }
  if (id >= 1 && id < cards) {
    // The lock is looked up only when id + 1 is still a catalogue id; an album with more cards
    // than the catalogue skips the test for the extra ones.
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

// Going back asks for no lock; at id 1 or without a selection the letter stays and the locked
// sound plays.
void GameManager::PreviousShape() {
  const int id = SelectedId();
  if (id >= 2 && id <= CardCount()) {
    TableShape::selectedShape = AlbumCard{id - 1};
    CreateShape();
    return;
  }
  PlayEffect(lockedSFX);
}

// The audio source only decides whether sound is played at all; the clip itself goes through
// PlayEffectClip.
void GameManager::PlayEffect(const std::shared_ptr<platform::AudioClip>& clip) {
  if (effectsAudioSource) PlayEffectClip(GetWorld(), clip);
}

// ---- A finished stroke and letter -----------------------------------------------------

bool GameManager::OnLetterComplete() {
  OnShapeComplete();
  platform::log::Write("Shape Complete");
  // The id is taken now, before the wait, so the routine can tell later whether the selection has
  // changed.
  if (nextShapeDelay > 0)
    StartRoutine(NextShapeAfter(nextShapeDelay, SelectedId()));
  else
    NextShape();
  return false;  // the next letter starts afresh
}

// The last stroke stays silent here because OnShapeComplete plays completedSFX for the whole
// letter.
void GameManager::OnStrokeComplete(bool /*audioPath*/, bool letterComplete) {
  if (!letterComplete) PlayEffect(correctSFX);
}

// If letter 3 was finished and the selection is 4 when the wait ends, nothing happens; without the
// test, letter 4 would be skipped.
platform::Routine GameManager::NextShapeAfter(float seconds, int finishedId) {
  co_await platform::Seconds(seconds);
  // The next button may have moved on already.
  if (SelectedId() == finishedId) NextShape();
}

// Needs a current letter, as shape is used without a null test.
void GameManager::OnShapeComplete() {
  platform::World& world = GetWorld();
  DisableHand();
  if (auto* animator = shape->GetAnimator()) {
    animator->SetBool(shape->GetNode().Name(), false);
    animator->SetTrigger("Completed");
  }
  // Must run before the dialog is shown, because it copies the star band into the dialog.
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
  // Finishing letter 4 of 5 unlocks 5; finishing 5 unlocks nothing. This is stored before
  // NextShape runs, whose lock test would otherwise refuse the next letter.
  if (id + 1 <= CatalogueCount()) DataManager::SaveShapeLockedStatus(settings, id + 1, false);
  // For the parents' report: the letter, its slips and the stars of this play.
  settings::RecordLetterTraced(settings, shape->GetTitle(), totalError);
  if (winDialog) settings::RecordLetterStars(settings, shape->GetTitle(), int(winDialog->starsNumber) + 1);
  if (Node* paths = shape->GetNode().Find("Paths"))
    for (Node* stroke : CommonUtil::FindChildrenByTag(paths, "Path")) {
      int from = 0, to = 0;
      // The two numbers read from the stroke's name form the key its colour is stored under, so a
      // stroke whose name can't be read is passed over.
      if (!DataManager::ReadPathName(stroke->Name(), from, to)) continue;
      Node* fill = CommonUtil::FindChildByTag(stroke, "Fill");
      auto* image = fill ? fill->GetComponent<platform::Image>() : nullptr;
      if (image) DataManager::SaveShapePathColor(settings, id, from, to, image->color);
    }
}

}  // namespace jejak

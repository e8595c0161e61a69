#include "tracing/engine/ui_events.h"

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "shell/navigation/dialog.h"
#include "shell/settings/settings_store.h"
#include "tracing/album/data_manager.h"
#include "tracing/core/tracing_manager.h"
#include "tracing/engine/game_manager_suku_kata.h"
#include "tracing/pencils/pencil.h"

namespace jejak {

namespace {

// The handlers serve the word scene and the single-letter scene alike, through their tracing core.
template <class F>
bool WithManager(platform::World& world, F&& f) {
  TracingManager* manager = TracingManager::Find(world);
  if (manager) f(*manager);
  return manager != nullptr;
}

}  // namespace

void UIEvents::ResetShape() {
  WithManager(GetWorld(), [this](auto& manager) {
    // A completed shape is reset at once, without asking; an unfinished or absent one goes on to
    // the dialog.
    if (manager.shape && manager.shape->completed) {
      manager.ResetShape();
      return;
    }
    manager.isRunning = false;
    if (platform::Node* node = GetWorld().FindByName("ResetConfirmDialog"))
      if (auto* dialog = node->GetComponent<Dialog>()) dialog->Show();
  });
}

void UIEvents::ResetConfirmDialogEvent(platform::Node* button) {
  if (!button) return;
  WithManager(GetWorld(), [button](auto& manager) {
    if (button->Name() == "YesButton") {
      platform::log::Write("Reset Confirm Dialog : Yes button clicked");
      manager.ResetShape();
    } else if (button->Name() == "NoButton") {
      platform::log::Write("Reset Confirm Dialog : No button clicked");
    }
    // Hiding and resuming happen for either answer, so No simply continues the tracing with the
    // shape as it was.
    if (auto* dialog = button->GetComponentInParent<Dialog>()) dialog->Hide();
    manager.isRunning = true;
  });
}

void UIEvents::SpeechClickEvent() {
  // The letter being traced: in a word the letters already done are Shapes of the scene too.
  TracingManager* manager = TracingManager::Find(GetWorld());
  Shape* letter = manager && manager->shape ? manager->shape.Get() : GetWorld().FindComponent<Shape>();
  if (letter) letter->Spell();
  if (manager && manager->demonstrateWholeLetter) manager->DemonstrateWholeLetter();
}

void UIEvents::NextClickEvent() {
  auto* manager = GetWorld().FindComponent<GameManagerSukuKata>();
  if (!manager) return;
  // Next goes on only once it is lit (the word done and celebrated): before that a tap would throw the
  // letters traced so far away, so it only shows where to start.
  if (manager->flagCelebrationDone)
    manager->NextWords();
  else
    manager->tracer.PulseStart();
}

void UIEvents::ResetGame() {
  DataManager::ResetGame(GetWorld().Get<SettingsStore>());
}

void UIEvents::LeaveApp() {
  GetWorld().RequestQuit();
}

void UIEvents::PencilClickEvent(Pencil* pencil) {
  if (!pencil) return;
  WithManager(GetWorld(), [pencil](auto& manager) {
    if (manager.currentPencil) {
      // The old mark must go off before currentPencil is replaced, since the manager's reference
      // is the way to reach it.
      manager.currentPencil->DisableSelection();
      manager.currentPencil = pencil;
    }
    manager.SetShapeOrderColor();
    // Enabling comes last, so clicking the current pencil again leaves its mark on.
    pencil->EnableSelection();
  });
}

}  // namespace jejak

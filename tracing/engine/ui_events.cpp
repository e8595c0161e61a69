#include "tracing/engine/ui_events.h"

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "shell/navigation/dialog.h"
#include "shell/settings/settings_store.h"
#include "tracing/engine/game_manager_suku_kata.h"
#include "tracing/pencils/pencil.h"

namespace jejak {

void UIEvents::ResetShape() {
  auto* manager = GetWorld().FindComponent<GameManagerSukuKata>();
  if (!manager) return;
  if (manager->shape && manager->shape->completed) {
    manager->ResetShape();
    return;
  }
  manager->isRunning = false;
  if (platform::Node* node = GetWorld().FindByName("ResetConfirmDialog"))
    if (auto* dialog = node->GetComponent<Dialog>()) dialog->Show();
}

void UIEvents::ResetConfirmDialogEvent(platform::Node* button) {
  auto* manager = GetWorld().FindComponent<GameManagerSukuKata>();
  if (!manager || !button) return;
  if (button->Name() == "YesButton") {
    platform::log::Write("Reset Confirm Dialog : Yes button clicked");
    manager->ResetShape();
  } else if (button->Name() == "NoButton") {
    platform::log::Write("Reset Confirm Dialog : No button clicked");
  }
  if (auto* dialog = button->GetComponentInParent<Dialog>()) dialog->Hide();
  manager->isRunning = true;
}

void UIEvents::SpeechClickEvent() {
  if (auto* letter = GetWorld().FindComponent<Shape>()) letter->Spell();
  if (auto* manager = GetWorld().FindComponent<GameManagerSukuKata>();
      manager && manager->demonstrateWholeLetter)
    manager->DemonstrateWholeLetter();
}

void UIEvents::NextClickEvent() {
  if (auto* manager = GetWorld().FindComponent<GameManagerSukuKata>()) manager->NextWords();
}

void UIEvents::ResetGame() {
  GetWorld().Get<SettingsStore>().DeleteAll();
}

void UIEvents::LeaveApp() {
  GetWorld().RequestQuit();
}

void UIEvents::PencilClickEvent(Pencil* pencil) {
  if (!pencil) return;
  auto* manager = GetWorld().FindComponent<GameManagerSukuKata>();
  if (!manager) return;
  if (manager->currentPencil) {
    manager->currentPencil->DisableSelection();
    manager->currentPencil = pencil;
  }
  manager->SetShapeOrderColor();
  pencil->EnableSelection();
}

}  // namespace jejak

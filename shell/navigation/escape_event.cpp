/*
 * Answers a back press that no panel took, by loading a scene or by opening the exit dialog.
 * Without such a dialog in the scene the press does nothing.
 */
#include "shell/navigation/escape_event.h"

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "shell/navigation/closes_on_back.h"
#include "shell/navigation/dialog.h"
#include "shell/navigation/scene_loader.h"

namespace jejak {

void EscapeEvent::OnFrame() {
  if (ClosePanelOnBack(GetWorld())) return;
  if (GetWorld().Get<platform::Input>().KeyDown(platform::Key::Back)) OnEscapeClick();
}

void EscapeEvent::OnEscapeClick() {
  if (!leaveTheApplication) {
    StartRoutine(SceneLoader::LoadSceneAsync(GetWorld(), sceneName));
    return;
  }
  platform::Node* node = GetWorld().FindByName(kExitDialogName);
  Dialog* dialog = node ? node->GetComponent<Dialog>() : nullptr;
  if (!dialog) return;
  // "On" is fired as a trigger by Show: it reads true while the dialog is opening.
  platform::Animator* a =
      dialog->animator ? dialog->animator.Get() : node->GetComponent<platform::Animator>();
  // A dialog that is already opening or on is left alone, so repeated presses do not call Show
  // again. Without an animator there is nothing to test and Show is called.
  if (a && (a->GetBool("On") || a->GetTrigger("On"))) return;
  dialog->Show();
}

}  // namespace jejak

/*
 * Show and Hide each clear the opposite parameter on the dialog's animator before triggering their
 * own, and skip an animator that is missing.
 */
#include "shell/navigation/dialog.h"

#include "platform/core/world.h"

namespace jejak {

// Fills in only empty references, so an animator assigned in the scene is kept.
void Dialog::FindAnimators() {
  if (!animator) animator = GetNode().GetComponent<platform::Animator>();
  if (!whiteAreaAnimator)
    if (platform::Node* area = GetWorld().FindByName("WhiteArea"))
      whiteAreaAnimator = area->GetComponent<platform::Animator>();
}

void Dialog::Show() {
  FindAnimators();
  visible = true;
  if (whiteAreaAnimator) whiteAreaAnimator->SetTrigger("Running");
  if (animator) {
    animator->SetBool("Off", false);
    animator->SetTrigger("On");
  }
}

void Dialog::Hide() {
  FindAnimators();
  visible = false;
  if (whiteAreaAnimator) whiteAreaAnimator->SetBool("Running", false);
  if (animator) {
    animator->SetBool("On", false);
    animator->SetTrigger("Off");
  }
}

}  // namespace jejak

#include "tracing/dialogs/win_dialog.h"

namespace jejak {

void WinDialog::Hide() {
  StopAllRoutines();
  for (auto* animator :
       {WinDialogAnimator.Get(), firstStarFading.Get(), secondStarFading.Get(), thirdStarFading.Get()})
    if (animator) animator->SetBool("Running", false);
}

}  // namespace jejak

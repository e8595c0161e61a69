/*
 * Starts and stops the backdrop's animation through the shared animator; until an Area has
 * supplied one, both calls do nothing.
 */
#include "tracing/dialogs/area.h"

#include "platform/core/node.h"

namespace jejak {

platform::Ref<platform::Animator> Area::AreaAnimator;

void Area::OnLoaded() {
  if (!AreaAnimator) AreaAnimator = GetNode().GetComponent<platform::Animator>();
}

void Area::Show() {
  if (AreaAnimator) AreaAnimator->SetTrigger("Running");
}

void Area::Hide() {
  if (AreaAnimator) AreaAnimator->SetBool("Running", false);
}

}  // namespace jejak

#pragma once
// The backdrop behind the result dialog: one animator for the whole class, taken from the
// first Area loaded.
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace jejak {

class Area : public platform::Component {
 public:
  static platform::Ref<platform::Animator> AreaAnimator;

  template <class F>
  void Fields(F&) {}

  void OnLoaded() override;
  static void Show();
  static void Hide();
};

}  // namespace jejak

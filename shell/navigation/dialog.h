#pragma once
// An animated confirmation dialog: its own animator takes "On" and "Off", the backdrop's
// animator (by default on the scene node "WhiteArea") takes "Running".
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace jejak {

class Dialog : public platform::Component {
 public:
  platform::Ref<platform::Animator> animator;
  bool visible = false;
  platform::Ref<platform::Animator> whiteAreaAnimator;

  template <class F>
  void Fields(F& f) {
    f("animator", animator);
    f("visible", visible);
    f("whiteAreaAnimator", whiteAreaAnimator);
  }

  void OnSceneStart() override { FindAnimators(); }
  void Show();
  void Hide();

 private:
  // Also run by Show and Hide: a caller may reach the dialog before its scene start.
  void FindAnimators();
};

}  // namespace jejak

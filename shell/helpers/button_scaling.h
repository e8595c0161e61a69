#pragma once
// Press feedback on a UI element: the node grows by scaleOffset in x and y while pressed.
#include "platform/core/component.h"

namespace jejak {

class ButtonScaling : public platform::Component {
 public:
  float scaleOffset = 0.1f;

  template <class F>
  void Fields(F& f) {
    f("scaleOffset", scaleOffset);
  }

  void OnPointerDown(const platform::PointerEvent&) override;
  void OnPointerUp(const platform::PointerEvent&) override;

 private:
  bool pressed_ = false;  // an up without its down changes nothing
};

}  // namespace jejak

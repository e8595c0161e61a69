#pragma once
// Pointer events of a node as content-bound events: put it beside a 2D collider (or on a UI
// element) and bind operations to the pointer going down on the node, up after a press that
// began there (wherever it ends), a click (up over the node), and the pointer entering and
// leaving it. The pointer router calls the hooks (see input/pointer_router.h); enter is the
// first frame the pointer is over the node after being elsewhere, told before a down of the
// same frame (a touch lands on the node, then presses it).
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace platform {

class PointerEvents : public Component {
 public:
  Event<> onPointerDown;
  Event<> onPointerUp;
  Event<> onPointerClick;
  Event<> onPointerEnter;
  Event<> onPointerExit;

  template <class F>
  void Fields(F& f) {
    f("onPointerDown", onPointerDown);
    f("onPointerUp", onPointerUp);
    f("onPointerClick", onPointerClick);
    f("onPointerEnter", onPointerEnter);
    f("onPointerExit", onPointerExit);
  }

  bool IsOver() const { return over_; }

  void OnDeactivated() override { over_ = false; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override { onPointerUp.Invoke(); }
  void OnPointerClick(const PointerEvent&) override { onPointerClick.Invoke(); }
  void OnPointerOver(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;

 private:
  bool over_ = false;
};

}  // namespace platform

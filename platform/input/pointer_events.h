#pragma once
// Pointer events of a node as content-bound events: put it beside a 2D collider (or on a UI
// element) and bind operations to the pointer going down on the node, up after a press that
// began there (wherever it ends), a click (up over the node), and the pointer entering and
// leaving it. The pointer router calls the hooks (see pointer_router.h); enter is the first
// frame the pointer is over the node after being elsewhere, told before a down of the same
// frame (a touch lands on the node, then presses it).
//
// With `anywhere`, down and up are every press and release on the screen, whatever is under
// the pointer (a hand cursor that shrinks while a finger is down); click, enter and exit stay
// the node's own.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace platform {

class PointerEvents : public Component {
 public:
  bool anywhere = false;
  Event<> onPointerDown;
  Event<> onPointerUp;
  Event<> onPointerClick;
  Event<> onPointerEnter;
  Event<> onPointerExit;

  template <class F>
  void Fields(F& f) {
    f("anywhere", anywhere);
    f("onPointerDown", onPointerDown);
    f("onPointerUp", onPointerUp);
    f("onPointerClick", onPointerClick);
    f("onPointerEnter", onPointerEnter);
    f("onPointerExit", onPointerExit);
  }

  bool IsOver() const { return over_; }

  void OnFrame() override;
  void OnDeactivated() override { over_ = false; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override { onPointerClick.Invoke(); }
  void OnPointerOver(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;

 private:
  bool over_ = false;
};

}  // namespace platform

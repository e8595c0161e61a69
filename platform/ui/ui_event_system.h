#pragma once
// Presses, drags and focus for UI controls. The pointer router sends its hooks to the one
// node under the pointer; controls need more: a press on a button's icon belongs to the
// button, and a drag that starts on a card inside a scroll view belongs to the scroll view.
// So at the pointer stage, right after the router, this service takes the node the press
// began on, gives the press to the nearest control on it or above it, and the drag to the
// nearest control above it that drags. A control that drags at once (a slider) has the drag
// from the press; the others (a scroll view) once the pointer has moved further than
// dragThreshold, and then the control holding the press loses it (a button under a swipe
// does not click).
//
// The focused control (an input field being edited) reads typed text and keys here too,
// before any component's OnFrame, so that it can consume the back key.
//
// The keyboard: Tab (Shift+Tab back) shows a ring on a button and moves it on; once the ring
// shows, the arrows move it too and Return or Space clicks its button (those keys are then the
// ring's alone this frame). The ring goes only over buttons a tap could reach now: one whose
// middle lies under an open panel or dialog is skipped, as a finger would be stopped. Buttons
// come in reading order (rows from the top, left to right). A press of the pointer hides the ring.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace platform {

class Input;
class UiEventSystem;

/// Base of the UI controls (Button, Slider, ScrollRect, InputField).
class UiControl : public Component {
 public:
  virtual void OnPress(Vec2 /*screen*/) {}
  /// The press ended; `over` tells whether the pointer is still over this control.
  virtual void OnRelease(Vec2 /*screen*/, bool /*over*/) {}
  /// A drag of an enclosing control took the press over: no release will follow.
  virtual void OnPressCancelled() {}

  virtual bool Drags() const { return false; }
  virtual bool DragsAtOnce() const { return false; }
  /// `screen` is where the press began, so the drag can follow the pointer exactly.
  virtual void OnBeginDrag(Vec2 /*screen*/) {}
  virtual void OnDrag(Vec2 /*screen*/) {}
  virtual void OnEndDrag(Vec2 /*screen*/) {}

  /// Typed text and keys of this frame, while focused.
  virtual void OnKeys(Input&) {}
  virtual void OnFocusLost() {}
  /// True while the control animates by itself (inertia, a caret), so frames keep coming.
  virtual bool NeedsFrames() const { return false; }

  // Derived controls that override these call them first.
  void OnActivated() override;
  void OnDeactivated() override;
};

class UiEventSystem : public Service {
 public:
  explicit UiEventSystem(World& world);

  /// Movement (canvas units of the dragging control's canvas) before a drag begins.
  float dragThreshold = 24;

  void SetFocus(UiControl* control);
  /// The button in the keyboard's ring, or null while the ring is hidden.
  UiControl* KeyboardFocus() const { return ring_.Get(); }
  UiControl* Focused() const { return focused_.Get(); }
  UiControl* Pressed() const { return press_.Get(); }
  UiControl* Dragging() const { return dragging_ ? drag_.Get() : nullptr; }
  /// The pointer is over this control (its node or a child whose nearest control it is).
  bool IsOver(const UiControl& control) const;

  /// The nearest live control on the node or above it (only those that drag, when asked).
  static UiControl* NearestControl(Node* node, bool draggingOnly = false);

  void RunStage(FrameStage stage) override;
  bool IsBusy() const override;

 private:
  friend class UiControl;  // controls register as they go live
  void Register(UiControl& control);
  void Unregister(UiControl& control);
  void BeginDrag(Vec2 screen);
  /// Tab, the arrows, Return and Space over the buttons a tap could reach (see the note at the top).
  void NavigateByKeys(Input& input);
  /// Live interactable buttons a tap at their middle reaches, in reading order.
  std::vector<UiControl*> ReachableButtons() const;

  World& world_;
  Ref<UiControl> press_;
  Ref<UiControl> drag_;
  Ref<UiControl> focused_;
  Ref<UiControl> ring_;
  Vec2 pressStart_{};
  bool dragging_ = false;
  std::vector<Ref<UiControl>> controls_;
};

}  // namespace platform

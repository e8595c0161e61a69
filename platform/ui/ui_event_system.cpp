/*
 * Turns the router's pressed node and the pointer state into press, drag and release calls, once
 * per pointer stage. Controls join the list on activation; on deactivation they leave it and give
 * up any press, drag or focus they hold. press_ and drag_ are chosen separately at pointer down
 * and may name the same control, while dragging_ tells whether the drag has begun. A callback can
 * deactivate controls, so these references are read again after it.
 */
#include "platform/ui/ui_event_system.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/input/input.h"
#include "platform/input/pointer_router.h"
#include "platform/ui/canvas.h"

namespace platform {

void UiControl::OnActivated() {
  GetWorld().Get<UiEventSystem>().Register(*this);
}

void UiControl::OnDeactivated() {
  GetWorld().Get<UiEventSystem>().Unregister(*this);
}

UiEventSystem::UiEventSystem(World& world) : world_(world) {
  // Created first, the router runs before this service at the pointer stage.
  world.Get<PointerRouter>();
}

UiControl* UiEventSystem::NearestControl(Node* node, bool draggingOnly) {
  for (Node* n = node; n; n = n->Parent())
    for (UiControl* c : n->GetComponents<UiControl>())
      if (c->IsLive() && (!draggingOnly || c->Drags())) return c;
  return nullptr;
}

bool UiEventSystem::IsOver(const UiControl& control) const {
  PointerRouter* router = world_.Find<PointerRouter>();
  // A nested control hides the one around it: over a button inside a scroll view, only the button
  // counts as under the pointer.
  return router && NearestControl(router->OverNode()) == &control;
}

void UiEventSystem::SetFocus(UiControl* control) {
  UiControl* before = focused_.Get();
  if (before == control) return;
  // Changed before the callback, so OnFocusLost already sees the new focus and clearing the focus
  // again from there does not call it twice.
  focused_ = control;
  if (before) before->OnFocusLost();
}

void UiEventSystem::Register(UiControl& control) {
  Unregister(control);
  controls_.push_back(&control);
}

void UiEventSystem::Unregister(UiControl& control) {
  std::erase_if(controls_, [&](const Ref<UiControl>& r) { return !r || r.Get() == &control; });
  if (press_.Get() == &control) press_.Reset();
  if (drag_.Get() == &control) {
    drag_.Reset();
    dragging_ = false;
  }
  if (focused_.Get() == &control) SetFocus(nullptr);
}

void UiEventSystem::BeginDrag(Vec2 screen) {
  dragging_ = true;
  // A control that holds both the press and the drag keeps its press, and so gets OnEndDrag and
  // then OnRelease.
  if (UiControl* p = press_.Get(); p && p != drag_.Get()) {
    press_.Reset();
    p->OnPressCancelled();
  }
  if (UiControl* d = drag_.Get()) d->OnBeginDrag(pressStart_);
  if (UiControl* d = drag_.Get()) d->OnDrag(screen);
}

void UiEventSystem::RunStage(FrameStage stage) {
  if (stage != FrameStage::Pointer) return;
  Input& input = world_.Get<Input>();
  PointerRouter& router = world_.Get<PointerRouter>();
  Vec2 p = input.PointerPosition();

  if (input.PointerDown()) {
    Node* node = router.PressedNode();
    press_ = NearestControl(node);
    drag_ = NearestControl(node, true);
    pressStart_ = p;
    dragging_ = false;
    // A press on anything else, empty space included, takes the focus away before OnPress runs.
    if (focused_ && focused_.Get() != press_.Get()) SetFocus(nullptr);
    if (UiControl* c = press_.Get()) c->OnPress(p);
    if (UiControl* d = drag_.Get(); d && d->DragsAtOnce()) {
      dragging_ = true;
      d->OnBeginDrag(p);
    }
  } else if (input.PointerHeld() || input.PointerUp()) {
    if (UiControl* d = drag_.Get()) {
      if (!dragging_) {
        Canvas* canvas = Canvas::RootOf(d->GetNode());
        float scale = canvas ? canvas->ScaleFactor() : 1;
        // The threshold is scaled to screen distance: 24 units at a scale of 1.5 need more than
        // 36.
        if ((p - pressStart_).Length() > dragThreshold * scale) BeginDrag(p);
      } else {
        d->OnDrag(p);
      }
    }
  }

  // Kept apart from the branches above, so a press and release within one frame still gets both
  // calls.
  if (input.PointerUp()) {
    if (UiControl* d = drag_.Get(); d && dragging_) d->OnEndDrag(p);
    if (UiControl* c = press_.Get()) c->OnRelease(p, NearestControl(router.OverNode()) == c);
    press_.Reset();
    drag_.Reset();
    dragging_ = false;
  }

  if (UiControl* f = focused_.Get()) f->OnKeys(input);
}

bool UiEventSystem::IsBusy() const {
  for (const auto& c : controls_)
    if (c && c->IsLive() && c->NeedsFrames()) return true;
  return false;
}

}  // namespace platform

/*
 * Turns each frame's pointer and key state into calls on the controls. Controls join a shared list
 * through their activation hooks; at the pointer stage the node under a new press yields two
 * holders, one for the press and one for the drag, which last until the pointer comes up. Keys go
 * to the focused control first and then to the keyboard's ring. A hook may deactivate a control,
 * and leaving the list clears the press, drag and focus it held, so the references are read afresh
 * before each hook.
 */
#include "platform/ui/ui_event_system.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/input/input.h"
#include "platform/input/pointer_router.h"
#include "platform/render/graphics.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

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

// Climbs from the node itself to the root, so the innermost match wins; on one node, the first
// that GetComponents lists. A null node gives null.
UiControl* UiEventSystem::NearestControl(Node* node, bool draggingOnly) {
  for (Node* n = node; n; n = n->Parent())
    for (UiControl* c : n->GetComponents<UiControl>())
      if (c->IsLive() && (!draggingOnly || c->Drags())) return c;
  return nullptr;
}

bool UiEventSystem::IsOver(const UiControl& control) const {
  PointerRouter* router = world_.Find<PointerRouter>();
  return router && NearestControl(router->OverNode()) == &control;
}

void UiEventSystem::SetFocus(UiControl* control) {
  UiControl* before = focused_.Get();
  if (before == control) return;
  // Stored before the hook runs, so an OnFocusLost that sets the focus again has the last word.
  focused_ = control;
  if (before) before->OnFocusLost();
}

void UiEventSystem::Register(UiControl& control) {
  // Leaving first keeps a control from being listed twice.
  Unregister(control);
  controls_.push_back(&control);
}

void UiEventSystem::Unregister(UiControl& control) {
  // Sweeps out references to dead controls as well. The ring is not touched here: NavigateByKeys
  // drops it once its button is no longer reachable.
  std::erase_if(controls_, [&](const Ref<UiControl>& r) { return !r || r.Get() == &control; });
  if (press_.Get() == &control) press_.Reset();
  if (drag_.Get() == &control) {
    drag_.Reset();
    dragging_ = false;
  }
  // Goes through SetFocus so that the leaving control still gets its OnFocusLost.
  if (focused_.Get() == &control) SetFocus(nullptr);
}

void UiEventSystem::BeginDrag(Vec2 screen) {
  dragging_ = true;
  // A control that holds both press and drag keeps its press, and so still gets OnRelease after
  // OnEndDrag.
  if (UiControl* p = press_.Get(); p && p != drag_.Get()) {
    press_.Reset();
    p->OnPressCancelled();
  }
  // Beginning at the press and moving at once to the pointer loses none of the threshold's
  // distance: pressed at x 100 and now at 130, the control gets 100, then 130.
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
    // The old focus ends before the new control's OnPress; pressing the focused control itself
    // keeps it.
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
        // The threshold is in canvas units, the movement in screen units: at scale 1.5 a threshold
        // of 24 takes more than 36.
        float scale = canvas ? canvas->ScaleFactor() : 1;
        if ((p - pressStart_).Length() > dragThreshold * scale) BeginDrag(p);
      } else {
        d->OnDrag(p);
      }
    }
  }

  // Not an else branch: a tap that goes down and up within one frame gets both OnPress and
  // OnRelease.
  if (input.PointerUp()) {
    if (UiControl* d = drag_.Get(); d && dragging_) d->OnEndDrag(p);
    if (UiControl* c = press_.Get()) c->OnRelease(p, NearestControl(router.OverNode()) == c);
    press_.Reset();
    drag_.Reset();
    dragging_ = false;
  }

  if (UiControl* f = focused_.Get()) f->OnKeys(input);
  NavigateByKeys(input);
}

namespace {

Rect ScreenRectOf(const UiControl& control) {
  auto* rect = control.GetNode().GetComponent<RectTransform>();
  return rect ? rect->ScreenRect() : Rect{};
}

}  // namespace

std::vector<UiControl*> UiEventSystem::ReachableButtons() const {
  struct Found {
    UiControl* control;
    Rect rect;
  };
  std::vector<Found> found;
  for (const auto& ref : controls_) {
    auto* button = dynamic_cast<Button*>(ref.Get());
    if (!button || !button->IsLive() || !button->interactable) continue;
    Rect r = ScreenRectOf(*button);
    // Written as a negation so that a NaN size is skipped too.
    if (!(r.width > 0 && r.height > 0)) continue;
    Vec2 middle = r.Center();
    if (NearestControl(HitTestUi(world_, middle)) == button) found.push_back({button, r});
  }
  // Reading order: a button whose middle is above the next one's top comes first, else the left one.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    // With tops at 100 and 110 and heights of 40, the middles 120 and 130 lie below both tops: one
    // row, so the left one leads. With the second top at 130, the first button leads wherever it
    // stands.
    float am = a.rect.y + a.rect.height / 2, bm = b.rect.y + b.rect.height / 2;
    if (am < b.rect.y) return true;
    if (bm < a.rect.y) return false;
    return a.rect.x < b.rect.x;
  });
  std::vector<UiControl*> out;
  for (const Found& f : found) out.push_back(f.control);
  return out;
}

void UiEventSystem::NavigateByKeys(Input& input) {
  Graphics* graphics = world_.Find<Graphics>();
  if (input.PointerDown()) ring_.Reset();
  const bool shown = ring_.Get() != nullptr;
  const bool editing = focused_.Get() != nullptr;
  int step = 0;
  if (!editing && input.KeyDown(Key::Tab)) step = 1;
  if (!editing && input.KeyDown(Key::TabBack)) step = -1;
  if (shown && !editing && (input.KeyDown(Key::Right) || input.KeyDown(Key::Down))) step = 1;
  if (shown && !editing && (input.KeyDown(Key::Left) || input.KeyDown(Key::Up))) step = -1;
  const bool click = shown && !editing && (input.KeyDown(Key::Enter) || input.KeyDown(Key::Space));
  if (step != 0 || click || shown) {
    std::vector<UiControl*> buttons = ReachableButtons();
    auto at = std::find(buttons.begin(), buttons.end(), ring_.Get());
    if (at == buttons.end()) ring_.Reset();  // gone, switched off or covered by a panel
    if (step != 0 && !buttons.empty()) {
      ptrdiff_t n = ptrdiff_t(buttons.size());
      // Wraps at both ends: of 3 buttons, a step back from index 0 gives (0 - 1 + 3) % 3 = 2. With
      // no ring yet, Tab starts at the first and Shift+Tab at the last.
      ptrdiff_t i = at == buttons.end() ? (step > 0 ? 0 : n - 1) : ((at - buttons.begin()) + step + n) % n;
      ring_ = buttons[size_t(i)];
    }
    for (Key k : {Key::Tab, Key::TabBack, Key::Left, Key::Right, Key::Up, Key::Down}) input.ConsumeKey(k);
    if (click && ring_) {
      input.ConsumeKey(Key::Enter);
      input.ConsumeKey(Key::Space);
      // The cast holds because the ring is only ever set from ReachableButtons, which lists
      // nothing but Buttons.
      static_cast<Button*>(ring_.Get())->onClick.Invoke();
    }
  }
  if (graphics) graphics->SetFocusRing(ring_ ? ScreenRectOf(*ring_.Get()) : Rect{});
}

bool UiEventSystem::IsBusy() const {
  for (const auto& c : controls_)
    if (c && c->IsLive() && c->NeedsFrames()) return true;
  return false;
}

}  // namespace platform

/*
 * Turns presses from the UI event system into clicks and changes the target image's colour and the
 * node's scale to match. The press, release, cancel and per-frame handlers update pressed_,
 * WantedLook derives a look from it, and ShowLook applies that look. ShowLook saves the untouched
 * colour and scale when it enters a look and puts them back when it leaves. The touch target check
 * at the end is separate and only reads the world.
 */
#include "platform/ui/button.h"

#include <cmath>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace platform {
namespace {

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

std::string PathOf(const Node& node) {
  std::string path = node.Name();
  for (const Node* n = node.Parent(); n; n = n->Parent()) path = n->Name() + "/" + path;
  return path;
}

}  // namespace

Image* Button::Target() const {
  if (Image* i = targetGraphic.Get()) return i;
  return GetNode().GetComponent<Image>();
}

void Button::OnLoaded() {
  normalScale_ = GetNode().LocalScale();
}

void Button::OnActivated() {
  UiControl::OnActivated();
  ShowLook(WantedLook());
}

void Button::OnDeactivated() {
  UiControl::OnDeactivated();
  pressed_ = false;
  ShowLook(interactable ? Look::Normal : Look::Disabled);
}

// While a press is held, sliding off the button gives Normal and sliding back gives Pressed again,
// as pressed_ stays set.
Button::Look Button::WantedLook() const {
  if (!interactable) return Look::Disabled;
  if (pressed_ && GetWorld().Get<UiEventSystem>().IsOver(*this)) return Look::Pressed;
  return Look::Normal;
}

void Button::ShowLook(Look look) {
  Image* target = Target();
  // The target is compared too, so swapping targetGraphic during a press restores the old image
  // and tints the new one.
  if (look == look_ && target == tinted_.Get()) return;
  Node& node = GetNode();
  // Leave the current look: what the image and node were before it comes back.
  if (look_ != Look::Normal) {
    if (Image* old = tinted_.Get()) old->color = normalColor_;
    if (look_ == Look::Pressed) node.SetLocalScale(normalScale_);
  }
  // Read after the restore above, so tints do not compound: a grey of 0.8 shows as 0.6 when
  // disabled and returns to 0.8.
  if (target) normalColor_ = target->color;
  if (look == Look::Pressed) {
    normalScale_ = node.LocalScale();
    node.SetLocalScale(normalScale_ * pressedScale);
  }
  if (target && look != Look::Normal)
    target->color = Multiply(normalColor_, look == Look::Pressed ? pressedColor : disabledColor);
  tinted_ = target;
  look_ = look;
}

void Button::OnFrame() {
  // interactable is a plain field, so a change is noticed here; dropping the press keeps it from
  // resuming if the field is set again.
  if (!interactable) pressed_ = false;
  ShowLook(WantedLook());
}

void Button::OnPress(Vec2) {
  if (!interactable) return;
  pressed_ = true;
  ShowLook(Look::Pressed);
}

void Button::OnRelease(Vec2, bool over) {
  bool click = pressed_ && over && interactable;
  pressed_ = false;
  ShowLook(WantedLook());
  // Invoked last, with the press cleared and the look restored, so listeners find the button at
  // rest.
  if (click) onClick.Invoke();
}

void Button::OnPressCancelled() {
  pressed_ = false;
  ShowLook(WantedLook());
}

std::vector<std::string> FindSmallTouchTargets(World& world, float minUnits) {
  std::vector<std::string> small;
  for (UiControl* c : world.FindComponents<UiControl>()) {
    if (!c->IsLive()) continue;
    if (auto* b = dynamic_cast<Button*>(c); b && !b->interactable) continue;
    if (auto* s = dynamic_cast<Slider*>(c); s && !s->interactable) continue;
    if (auto* f = dynamic_cast<InputField*>(c); f && !f->interactable) continue;
    auto* rect = c->GetNode().GetComponent<RectTransform>();
    Canvas* canvas = Canvas::RootOf(c->GetNode());
    if (!rect || !canvas || !canvas->IsScreenSpace()) continue;
    Rect screen = rect->ScreenRect();
    float scale = canvas->ScaleFactor();
    // Pixels over the scale give canvas units: 180 pixels at scale 1.25 are 144 units.
    Vec2 size{screen.width / scale, screen.height / scale};
    // A hair of tolerance for the rounding of transforms.
    if (size.x + 0.01f < minUnits || size.y + 0.01f < minUnits)
      small.push_back(PathOf(c->GetNode()) + " (" + std::to_string(int(std::lround(size.x))) + " x " +
                      std::to_string(int(std::lround(size.y))) + ")");
  }
  return small;
}

}  // namespace platform

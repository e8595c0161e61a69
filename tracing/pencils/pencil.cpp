/*
 * Connects the pencil's button to the scene's UIEvents at scene start and takes the ink colour
 * from its picture.
 */
#include "tracing/pencils/pencil.h"

#include "platform/core/tintable.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "tracing/engine/ui_events.h"

namespace jejak {

void Pencil::OnSceneStart() {
  if (auto* button = GetNode().GetComponent<platform::Button>()) {
    platform::Ref<Pencil> self(this);
    button->AddListener([self] {
      // The listener checks its reference first, so a click after the pencil is gone does nothing.
      if (!self) return;
      if (auto* events = self->GetWorld().FindComponent<UIEvents>()) events->PencilClickEvent(self.Get());
    });
  }
  // Read once here; a later tint change does not reach value.
  value = PictureColor();
}

platform::Color Pencil::PictureColor() const {
  // Component order decides which tint counts.
  for (auto& c : GetNode().Components())
    if (auto* tint = dynamic_cast<const platform::Tintable*>(c.get())) return tint->GetTint();
  return platform::Color::White();
}

void Pencil::EnableSelection() {
  if (platform::Node* mark = GetNode().Child(0)) mark->SetActive(true);
}

void Pencil::DisableSelection() {
  if (platform::Node* mark = GetNode().Child(0)) mark->SetActive(false);
}

}  // namespace jejak

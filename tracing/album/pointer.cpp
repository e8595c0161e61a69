/*
 * Builds the dot for one album page, ties it to that page's Group and passes taps on to UIEvents.
 */
#include "tracing/album/pointer.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "tracing/engine/ui_events.h"
#include "tracing/shapes/common_util.h"

namespace jejak {

void Pointer::CreatePointer(int groupIndex, platform::Node* levelsGroup,
                            const std::shared_ptr<platform::Template>& pointerPrefab,
                            platform::Node* pointersParent) {
  if (!pointerPrefab || !levelsGroup || !pointersParent) return;
  platform::World& world = pointersParent->GetWorld();
  platform::Node& node = platform::Instantiate(world, *pointerPrefab, pointersParent);
  // Numbered like the page's own name, so ScrollSlider's name sort puts dot and page at the same
  // index.
  node.SetName("Pointer-" + CommonUtil::IntToString(groupIndex + 1));
  node.SetLocalScale({1, 1, 1});
  if (auto* rect = node.GetComponent<platform::RectTransform>()) {
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  }
  Pointer* pointer = node.GetComponent<Pointer>();
  if (!pointer) pointer = &node.AddComponent<Pointer>();
  pointer->group = levelsGroup->GetComponent<Group>();
  if (auto* button = node.GetComponent<platform::Button>()) {
    platform::Ref<Pointer> self(pointer);
    // The listener holds a Ref and tests it, so a tap after the dot is gone does nothing. UIEvents
    // is looked up at each tap and may be absent.
    button->AddListener([self] {
      if (!self) return;
      if (auto* events = self->GetWorld().FindComponent<UIEvents>()) events->PointerButtonEvent(self.Get());
    });
  }
}

}  // namespace jejak

/*
 * Lays a tracing scene out for the left hand once at its start, when the stored setting asks for
 * it.
 */
#include "tracing/hand/left_handed_layout.h"

#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/tracing_preferences.h"
#include "tracing/core/tracing_manager.h"

namespace jejak {

void LeftHandedLayout::MirrorAcross(platform::Node& node) {
  auto* rect = node.GetComponent<platform::RectTransform>();
  if (!rect) return;
  // The old minimum is kept because the next assignment overwrites it: anchors 0.1 to 0.3 become
  // 0.7 to 0.9, still in order.
  float minX = rect->anchorMin.x;
  rect->anchorMin.x = 1 - rect->anchorMax.x;
  rect->anchorMax.x = 1 - minX;
  rect->pivot.x = 1 - rect->pivot.x;
  rect->anchoredPosition.x = -rect->anchoredPosition.x;
}

void LeftHandedLayout::OnSceneStart() {
  // Mirroring twice would put the buttons back, so `applied_` lets it happen once.
  if (applied_ || !settings::ReadLeftHanded(GetWorld().Get<SettingsStore>())) return;
  applied_ = true;
  for (auto& node : goOtherSide)
    if (node) MirrorAcross(*node);
  if (TracingManager* manager = TracingManager::Find(GetWorld())) manager->UseLeftHand();
}

}  // namespace jejak

/*
 * Builds one album page from a template and makes sure it carries a Group with its page number.
 */
#include "tracing/album/group.h"

#include "platform/core/world.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/rect_transform.h"
#include "tracing/shapes/common_util.h"

namespace jejak {

platform::Node* Group::CreateGroup(const std::shared_ptr<platform::Template>& levelsGroupPrefab,
                                   platform::Node* groupsParent, int groupIndex, int columnsPerGroup) {
  if (!levelsGroupPrefab || !groupsParent) return nullptr;
  platform::Node& page = platform::Instantiate(groupsParent->GetWorld(), *levelsGroupPrefab, groupsParent);
  // Names count from 1 while Index counts from 0. ScrollSlider sorts pages by this name to find
  // their order.
  page.SetName("Group-" + CommonUtil::IntToString(groupIndex + 1));
  page.SetLocalScale({1, 1, 1});
  if (auto* rect = page.GetComponent<platform::RectTransform>()) {
    // Zero offsets make the page fill the rectangle set by its anchors.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  }
  Group* group = page.GetComponent<Group>();
  // The template may already hold a Group; a second one is not added.
  if (!group) group = &page.AddComponent<Group>();
  group->Index = groupIndex;
  if (auto* grid = page.GetComponent<platform::GridLayoutGroup>()) {
    grid->constraint = platform::GridConstraint::FixedColumnCount;
    grid->constraintCount = columnsPerGroup;
  }
  return &page;
}

}  // namespace jejak

/*
 * Brings one album page at a time to the middle of the scroll view. OnSceneStart gathers the
 * tagged pages and dots, hooks the drag events and sizes the grids. Keys, flicks and slow drags
 * change currentGroupIndex and end in GoToCurrentGroup, which works out the target position and
 * sets isLerping; OnFrame then calls Snap each frame until the content is close enough. The old
 * dot is dimmed before the index changes and the new one lit after, because the dot methods act on
 * the current index.
 */
#include "tracing/album/scroll_slider.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/operation_registry.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace jejak {

using platform::Node;
using platform::Vec2;

namespace {

std::vector<platform::Ref<Node>> TaggedByName(const platform::World& world, std::string_view tag) {
  std::vector<Node*> nodes = world.FindAllWithTag(tag);
  // Pages and dots are matched by index alone, so both lists need the same name order.
  std::sort(nodes.begin(), nodes.end(), [](Node* a, Node* b) { return a->Name() < b->Name(); });
  return {nodes.begin(), nodes.end()};
}

float MainAspect(platform::World& world) {
  platform::Camera* camera = platform::Camera::Main(world);
  // Without a main camera the aspect is 0, which OnFrame compares like any other value.
  return camera ? camera->Aspect() : 0;
}

}  // namespace

void ScrollSlider::OnSceneStart() {
  platform::World& world = GetWorld();
  pointers = TaggedByName(world, "Pointer");
  groups = TaggedByName(world, "Group");
  if (!scrollRect) scrollRect = GetNode().GetComponent<platform::ScrollRect>();
  if (!rectTransform) rectTransform = GetNode().GetComponent<platform::RectTransform>();
  // Comes after the scrollRect fallback because it reads the content from it.
  if (!scrollContent && scrollRect) scrollContent = scrollRect->content;
  if (scrollRect) {
    platform::Ref<ScrollSlider> self(this);
    scrollRect->onBeginDrag.AddListener([self] {
      if (self) self->OnDragBegin();
    });
    scrollRect->onEndDrag.AddListener([self] {
      if (self) self->OnDragEnd();
    });
  }
  initialAspectRatio = MainAspect(world);
  SizeGrids();
  isLerping = true;
  if (groups.empty()) platform::log::Write("No groups found");
  Snap();
  GoToCurrentGroup();
  // Must follow GoToCurrentGroup, which sets the speed back to lerpSpeed. At 1/60 s a frame, 256
  // gives a step of about 4.3, clamped to 1, so the first Snap lands on the target.
  tempLerpSpeed = kFirstLerpSpeed;
}

void ScrollSlider::OnFrame() {
  platform::World& world = GetWorld();
  const float aspect = MainAspect(world);
  if (aspect != initialAspectRatio) {
    SizeGrids();
    initialAspectRatio = aspect;
  }
  if (isLerping) {
    Snap();
    world.WakeWithin(0);  // the glide to the group goes on next frame
  }
  auto& input = world.Get<platform::Input>();
  if (input.KeyDown(platform::Key::Right))
    NextGroup();
  else if (input.KeyDown(platform::Key::Left))
    PreviousGroup();
}

// Cells and gaps are shares of the measured rectangles, hence the new call when the aspect
// changes. A view 800 wide with the default ratios gets pages 800 wide and gaps of 240, so pages
// start 1040 apart.
void ScrollSlider::SizeGrids() {
  if (groupsGridLayout && rectTransform) {
    const float w = rectTransform->Width(), h = rectTransform->Height();
    groupsGridLayout->spacing = {w * groupSpacingRatio, 0};
    groupsGridLayout->cellSize = {w * groupWidthRatio, h * groupHeightRatio};
  }
  if (pointersGridLayout)
    if (auto* grid = pointersGridLayout->GetNode().GetComponent<platform::RectTransform>()) {
      const float w = grid->Width(), h = grid->Height();
      pointersGridLayout->spacing = {w * pointersSpacingRatio, 0};
      pointersGridLayout->cellSize = {w * pointersWidthRatio, h * pointersHeightRatio};
    }
}

void ScrollSlider::Snap() {
  if (groups.empty() || !scrollContent) return;
  if (groupsGridLayout) groupsGridLayout->LayoutNow();
  // The share of the remaining gap closed in this frame: speed 8 at 1/60 s gives about 0.13, so a
  // gap of 300 shrinks to 260. The clamp keeps a long frame from overshooting.
  const float t = std::clamp(tempLerpSpeed * GetWorld().GetTime().smoothDeltaTime, 0.0f, 1.0f);
  tempAnchoredPostion.x += (groupAnchoredPosition.x - tempAnchoredPostion.x) * t;
  tempAnchoredPostion.y = 0;
  scrollContent->SetAnchoredPosition(tempAnchoredPostion);
  if (platform::Distance(tempAnchoredPostion, groupAnchoredPosition) <= kSnapDistance) isLerping = false;
}

Vec2 ScrollSlider::PageCentre(const Node& page) const {
  auto* rect = page.GetComponent<platform::RectTransform>();
  // Uses the middle of the rectangle, as the node's origin need not lie there; a page without a
  // rectangle counts by its origin.
  return page.TransformPoint(rect ? rect->LocalRect().Center() : Vec2{});
}

void ScrollSlider::GoToCurrentGroup() {
  if (groups.empty()) return;
  currentGroupIndex = std::clamp(currentGroupIndex, 0, int(groups.size()) - 1);
  tempLerpSpeed = lerpSpeed;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (!groups[i]) continue;
    // With page 3 current, pages 2, 3 and 4 are awake. Only a page's children are switched, so the
    // page node itself can still be measured.
    const bool awake = std::abs(int(i) - currentGroupIndex) <= 1;
    for (auto& child : groups[i]->Children()) child->SetActive(awake);
  }

  const int last = int(groups.size()) - 1;
  // The buttons go dead at the first and last page whatever `loop` says.
  SetInteractable(previousButton, groups.size() >= 2 && currentGroupIndex > 0);
  SetInteractable(nextButton, groups.size() >= 2 && currentGroupIndex < last);
  if (currentGroupText)
    currentGroupText->text = std::to_string(currentGroupIndex + 1) + "/" + std::to_string(groups.size());

  if (scrollRect) scrollRect->StopMovement();
  if (scrollContent) {
    // The page centres measured below depend on the grid, so it is laid out first.
    if (groupsGridLayout) groupsGridLayout->LayoutNow();
    // How far the content must move for the page's centre to sit at the view's centre.
    const Node& view = rectTransform ? rectTransform->GetNode() : GetNode();
    const Node& contentParent = scrollContent->GetNode().Parent() ? *scrollContent->GetNode().Parent() : view;
    Vec2 viewCentre =
        rectTransform ? view.TransformPoint(rectTransform->LocalRect().Center()) : view.WorldPosition().XY();
    // Both points are taken into the space of the content's parent, where the content moves. With
    // the view centre at 0, the page centre at 900 and the content at -100, delta is -900 and the
    // target -1000. A page that is gone yields a delta of 0.
    Vec2 delta = contentParent.InverseTransformPoint(viewCentre) -
                 contentParent.InverseTransformPoint(groups[size_t(currentGroupIndex)]
                                                         ? PageCentre(*groups[size_t(currentGroupIndex)])
                                                         : viewCentre);
    // Starts the glide from where a drag left the content, not from the last snap position.
    tempAnchoredPostion = scrollContent->anchoredPosition;
    groupAnchoredPosition = {tempAnchoredPostion.x + delta.x, 0};
  }
  EnableCurrentPointer();
  isLerping = true;

  if (callBackHolder && !changeGroupCallBack.empty())
    platform::SendMessage(*callBackHolder, changeGroupCallBack, currentGroupIndex);
}

void ScrollSlider::NextGroup() {
  if (currentGroupIndex + 1 < int(groups.size())) {
    DisableCurrentPointer();
    ++currentGroupIndex;
  } else if (loop) {
    DisableCurrentPointer();
    currentGroupIndex = 0;
  }
  // Runs even when the index did not change, so a flick past the end without `loop` glides back to
  // the page.
  GoToCurrentGroup();
}

void ScrollSlider::PreviousGroup() {
  if (currentGroupIndex > 0) {
    DisableCurrentPointer();
    --currentGroupIndex;
  } else if (loop) {
    DisableCurrentPointer();
    currentGroupIndex = int(groups.size()) - 1;
  }
  GoToCurrentGroup();
}

void ScrollSlider::OnDragBegin() {
  // Otherwise Snap would overwrite the dragged position on the next frame.
  isLerping = false;
}

void ScrollSlider::OnDragEnd() {
  const float vx = scrollRect ? scrollRect->Velocity().x : 0;
  // Negative speed means the content moves left, which brings in the next page.
  if (vx < -kFlickSpeed) {
    NextGroup();
    return;
  }
  if (vx > kFlickSpeed) {
    PreviousGroup();
    return;
  }
  if (groups.empty()) return;
  const float x = GetNode().WorldPosition().x;
  int nearest = currentGroupIndex;
  float best = INFINITY;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (!groups[i]) continue;
    const float d = std::fabs(PageCentre(*groups[i]).x - x);
    // The strict comparison lets the lower page win a tie.
    if (d < best) {
      best = d;
      nearest = int(i);
    }
  }
  DisableCurrentPointer();
  currentGroupIndex = nearest;
  GoToCurrentGroup();
}

void ScrollSlider::EnableCurrentPointer() {
  SetPointer(true);
}

void ScrollSlider::DisableCurrentPointer() {
  SetPointer(false);
}

void ScrollSlider::SetPointer(bool lit) {
  // Covers a page without a dot, and the index -1 that PreviousGroup leaves when it loops with no
  // pages.
  if (currentGroupIndex < 0 || size_t(currentGroupIndex) >= pointers.size()) return;
  Node* pointer = pointers[size_t(currentGroupIndex)].Get();
  if (!pointer) return;
  if (auto* image = pointer->GetComponent<platform::Image>()) {
    image->sprite = lit ? pointerEnabled : pointerDisabled;
    tempColor = image->color;
    tempColor.a = lit ? 1.0f : 0.3f;
    image->color = tempColor;
  }
}

void ScrollSlider::SetInteractable(const platform::Ref<Node>& button, bool on) {
  if (button)
    if (auto* b = button->GetComponent<platform::Button>()) b->interactable = on;
}

}  // namespace jejak

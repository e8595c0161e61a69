/*
 * Switches one stroke's parts between waiting, traceable and filled. The parts are looked up among
 * the node's children on each call, and a missing fill image or start collider is skipped.
 */
#include "tracing/shapes/path.h"

#include "platform/anim/animator.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/ui/image.h"
#include "tracing/shapes/common_util.h"

namespace jejak {

using platform::Node;

namespace {
std::vector<Node*> Numbers(const Node& stroke) {
  return CommonUtil::FindChildrenByTag(stroke.Find("Numbers"), "Number");
}
}  // namespace

void Path::SetNumbersStatus(bool status) {
  for (Node* number : Numbers(GetNode())) {
    SetStartCollider(status);
    if (auto* animator = number->GetComponent<platform::Animator>()) animator->SetBool("Select", status);
    if (auto* image = number->GetComponent<platform::Image>())
      image->color = platform::Color{1, 1, 1, status ? 1.0f : kWaitingNumberAlpha};
  }
}

void Path::SetNumbersVisibility(bool visible) {
  for (Node* number : Numbers(GetNode())) number->SetActive(visible);
}

void Path::EnableStartCollider() {
  SetStartCollider(true);
}
void Path::DisableStartCollider() {
  SetStartCollider(false);
}

void Path::SetStartCollider(bool enabled) {
  if (auto* collider = StartCollider()) collider->SetEnabled(enabled);
}

// Only the picture is filled; `completed` stays as it was, and that flag is what Shape reads to
// find the current stroke.
void Path::AutoFill() {
  if (auto* image = FillImage()) image->fillAmount = 1;
}

// Number brightness and the start collider are left as they are; Shape::ShowPathNumbers sets both,
// so a letter started again needs that call too.
void Path::Reset() {
  SetNumbersVisibility(true);
  completed = false;
  if (auto* image = FillImage()) image->fillAmount = 0;
}

platform::Image* Path::FillImage() const {
  Node* fill = CommonUtil::FindChildByTag(&GetNode(), "Fill");
  return fill ? fill->GetComponent<platform::Image>() : nullptr;
}

platform::Collider2D* Path::StartCollider() const {
  Node* start = GetNode().Find("Start");
  return start ? start->GetComponent<platform::Collider2D>() : nullptr;
}

}  // namespace jejak

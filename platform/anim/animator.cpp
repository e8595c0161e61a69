#include "platform/anim/animator.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/tween/tweens.h"

namespace platform {

namespace {
// No frame has this number: marks a trigger that was taken back.
constexpr uint64_t kNotFired = ~uint64_t{0};
}  // namespace

uint64_t Animator::Frame() const {
  return GetWorld().GetTime().frameCount;
}

void Animator::SetBool(std::string_view name, bool value) {
  bools_[std::string(name)] = value;
  // A rule may destroy this animator or change its list; walk a copy.
  std::vector<AnimatorRule> matching;
  for (const AnimatorRule& r : rules)
    if (r.kind == AnimatorParameterKind::Bool && r.parameter == name && r.value == value)
      matching.push_back(r);
  for (const AnimatorRule& r : matching) Run(r);
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(std::string(name));
  return it != bools_.end() && it->second;
}

void Animator::SetTrigger(std::string_view name) {
  uint64_t frame = Frame();
  auto [it, inserted] = triggers_.try_emplace(std::string(name), frame);
  if (!inserted) {
    if (it->second == frame) return;  // already fired this frame
    it->second = frame;
  }
  std::vector<AnimatorRule> matching;
  for (const AnimatorRule& r : rules)
    if (r.kind == AnimatorParameterKind::Trigger && r.parameter == name) matching.push_back(r);
  for (const AnimatorRule& r : matching) Run(r);
}

void Animator::ResetTrigger(std::string_view name) {
  auto it = triggers_.find(std::string(name));
  if (it != triggers_.end()) it->second = kNotFired;
}

bool Animator::GetTrigger(std::string_view name) const {
  auto it = triggers_.find(std::string(name));
  return it != triggers_.end() && it->second == Frame();
}

void Animator::Run(const AnimatorRule& rule) {
  for (const Ref<Node>& n : rule.activate)
    if (n) n->SetActive(true);
  for (const Ref<Node>& n : rule.deactivate)
    if (n) n->SetActive(false);
  // Looked up after the switching, whose hooks may have destroyed nodes.
  if (IsDestroyed()) return;
  Node* target = rule.target.empty() ? &GetNode() : GetNode().Find(rule.target);
  if (target && !rule.rewind.empty()) tweens::Rewind(*target, rule.rewind);
  if (target && !rule.start.empty() && !tweens::IsPlaying(*target, rule.start))
    tweens::Restart(*target, rule.start);
}

}  // namespace platform

/*
 * Turns parameter changes into rule runs, and moments of tweens into event calls. SetBool and
 * SetTrigger store the parameter, copy the rules that match and hand the copies to Run, which
 * switches nodes first and then rewinds and starts tweens. OnLoaded ties events to cues on their
 * tweens, while FireEvent calls the same listeners by name. A trigger is stored as the frame it
 * fired in, so it lapses without any step at the end of the frame.
 */
#include "platform/anim/animator.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tweens.h"

namespace platform {

namespace {
// No frame has this number: marks a trigger that was taken back.
constexpr uint64_t kNotFired = ~uint64_t{0};
}  // namespace

void Animator::OnLoaded() {
  Ref<Animator> self(this);
  for (size_t i = 0; i < events.size(); ++i) {
    const AnimationEvent& e = events[i];
    Node* node = e.target.empty() ? &GetNode() : GetNode().Find(e.target);
    bool found = false;
    if (node)
      for (TweenAnimation* a : node->GetComponents<TweenAnimation>()) {
        if (a->id != e.tween) continue;
        found = true;
        // The cue keeps a Ref and an index, not a pointer into `events`, so it can check that the
        // animator still exists and the list still reaches i before it calls.
        a->Handle().AddCue(e.time, [self, i] {
          Animator* animator = self.Get();
          if (!animator || i >= animator->events.size()) return;
          animator->events[i].onEvent.Invoke();  // safe if a listener destroys the animator
        });
      }
    if (!found)
      log::Write("Animator on \"" + GetNode().Name() + "\": no tween \"" + e.tween + "\"" +
                 (e.target.empty() ? std::string() : " on \"" + e.target + "\"") + " for the event \"" +
                 e.name + "\"");
  }
}

void Animator::FireEvent(std::string_view name) {
  // Copied out first, since a listener may change the list or destroy this animator while the loop
  // runs.
  std::vector<Event<>> matching;
  for (const AnimationEvent& e : events)
    if (e.name == name) matching.push_back(e.onEvent);
  for (const Event<>& e : matching) e.Invoke();
}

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
  // Besides making GetTrigger false, this lets SetTrigger run the rules again within the same
  // frame.
  if (it != triggers_.end()) it->second = kNotFired;
}

bool Animator::GetTrigger(std::string_view name) const {
  auto it = triggers_.find(std::string(name));
  // A trigger fired in frame 120 reads true during frame 120 and false from 121 on.
  return it != triggers_.end() && it->second == Frame();
}

void Animator::Run(const AnimatorRule& rule) {
  // A node named in both lists ends up switched off, as the second loop has the last word.
  for (const Ref<Node>& n : rule.activate)
    if (n) n->SetActive(true);
  for (const Ref<Node>& n : rule.deactivate)
    if (n) n->SetActive(false);
  // Looked up after the switching, whose hooks may have destroyed nodes.
  if (IsDestroyed()) return;
  Node* target = rule.target.empty() ? &GetNode() : GetNode().Find(rule.target);
  if (target && !rule.rewind.empty()) tweens::Rewind(*target, rule.rewind);
  // A tween already playing is left to run on, so setting the same bool every frame does not keep
  // throwing it back to its start.
  if (target && !rule.start.empty() && !tweens::IsPlaying(*target, rule.start))
    tweens::Restart(*target, rule.start);
}

}  // namespace platform

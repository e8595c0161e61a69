#pragma once
// An animator: named bool and trigger parameters that game code sets, and rules written
// by content that turn them into tweens and visual states. A rule reads
//
//   when <parameter> is set to <value> (Bool) / is fired (Trigger):
//     switch on the nodes <activate>, switch off the nodes <deactivate>,
//     rewind the tween <rewind>, start the tween <start>
//     (tweens on <target>, a path below this node; by default this node)
//
// e.g. bool "Select" true: start "pulse"; bool "Select" false: rewind "pulse";
// trigger "Completed": start "receive star"; trigger "<hand name>": activate the hand.
//
// Bool rules run on every SetBool with their value, changed or not: game code often fires
// a trigger to show something and sets a bool of the same name false to hide it again.
// A trigger runs its rules when fired, once per frame however often it is fired, and is
// consumed at the end of the frame. Unknown names are fine: setting one creates it.
//
// Animation events are named moments of the animator's tweens: at a time into each loop of
// a play of the tween <tween> (on <target>, as for rules), or when a play ends (a negative
// time), the event's listeners are called, e.g. {"name": "star", "tween": "receive star",
// "time": 0.4, "onEvent": [{"target": "Stars", "operation": "CreateStarsEffect"}]}.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace platform {

enum class AnimatorParameterKind { Bool, Trigger };

template <>
struct EnumNames<AnimatorParameterKind> {
  static constexpr std::array<const char*, 2> names{"Bool", "Trigger"};
};

struct AnimatorRule {
  std::string parameter;
  AnimatorParameterKind kind = AnimatorParameterKind::Bool;
  bool value = true;  ///< Bool rules: the value that runs the rule
  /// Node of the tweens: a path of child names below the animator's node; empty: that node.
  std::string target;
  /// Tween id restarted from the beginning, unless it is already playing.
  std::string start;
  /// Tween id stopped and put back at its start.
  std::string rewind;
  std::vector<Ref<Node>> activate;
  std::vector<Ref<Node>> deactivate;

  template <class F>
  void Fields(F& f) {
    f("parameter", parameter);
    f("kind", kind);
    f("value", value);
    f("target", target);
    f("start", start);
    f("rewind", rewind);
    f("activate", activate);
    f("deactivate", deactivate);
  }
};

struct AnimationEvent {
  std::string name;
  /// Id of the tween (on `target`) the event belongs to.
  std::string tween;
  /// Node of the tween: a path of child names below the animator's node; empty: that node.
  std::string target;
  /// Seconds into each loop of a play; negative: when a play ends.
  float time = -1;
  Event<> onEvent;

  template <class F>
  void Fields(F& f) {
    f("name", name);
    f("tween", tween);
    f("target", target);
    f("time", time);
    f("onEvent", onEvent);
  }
};

class Animator : public Component {
 public:
  std::vector<AnimatorRule> rules;
  std::vector<AnimationEvent> events;

  template <class F>
  void Fields(F& f) {
    f("rules", rules);
    f("events", events);
  }

  void OnLoaded() override;
  /// Calls the listeners of the event `name` now, as its moment would.
  void FireEvent(std::string_view name);

  void SetBool(std::string_view name, bool value);
  /// False for a name never set.
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  /// Takes back a trigger fired this frame; rules that already ran are not undone.
  void ResetTrigger(std::string_view name);
  /// Fired this frame and not reset.
  bool GetTrigger(std::string_view name) const;

 private:
  void Run(const AnimatorRule& rule);
  uint64_t Frame() const;

  std::unordered_map<std::string, bool> bools_;
  std::unordered_map<std::string, uint64_t> triggers_;  // name -> frame fired in
};

}  // namespace platform

#pragma once
// Switches nodes on and off for buttons and animation events: now, after `delay` seconds, the
// parent of a node, this node, or with the node's "move in" / "move out" tween.
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/schedule/routine.h"

namespace jejak {

class SetActive : public platform::Component {
 public:
  float delay = 1.0f;  ///< seconds, for the delayed switches

  template <class F>
  void Fields(F& f) {
    f("delay", delay);
  }

  void SetActiveTrue(platform::Node* go);
  void SetActiveFalse(platform::Node* go);
  /// The switch happens `delay` seconds later, unless this component ends first.
  void SetActiveTrueWithDelay(platform::Node* go);
  void SetActiveFalseWithDelay(platform::Node* go);
  void SetParentActiveTrue(platform::Node* go);
  void SetParentActiveFalse(platform::Node* go);
  void SetThisActiveTrue();
  void SetThisActiveFalse();
  void SetThisParentActiveTrue();
  void SetThisParentActiveFalse();
  /// Switches `go` on, then restarts its tween "move in".
  void SetActiveTrueWithTransition(platform::Node* go);
  /// Restarts `go`'s tween "move out"; `go` stays on (the tween's end may switch it off).
  void SetActiveFalseWithTransition(platform::Node* go);

 private:
  platform::Routine SwitchLater(platform::Ref<platform::Node> go, bool on);
};

}  // namespace jejak

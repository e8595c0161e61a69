/*
 * Switches nodes on or off at once, after a wait, or together with a tween. Calls with a null node
 * do nothing, and the delayed pair shares one routine.
 */
#include "shell/helpers/set_active.h"

#include "platform/tween/tweens.h"

namespace jejak {

using platform::Node;

void SetActive::SetActiveTrue(Node* go) {
  if (go) go->SetActive(true);
}

void SetActive::SetActiveFalse(Node* go) {
  if (go) go->SetActive(false);
}

// Holds a Ref rather than a raw pointer and tests it after the wait, because the node may be gone
// by then.
platform::Routine SetActive::SwitchLater(platform::Ref<Node> go, bool on) {
  co_await platform::Seconds(delay);
  if (go) go->SetActive(on);
}

void SetActive::SetActiveTrueWithDelay(Node* go) {
  StartRoutine(SwitchLater(go, true));
}

void SetActive::SetActiveFalseWithDelay(Node* go) {
  StartRoutine(SwitchLater(go, false));
}

// A root node has no parent, so the call does nothing.
void SetActive::SetParentActiveTrue(Node* go) {
  if (go && go->Parent()) go->Parent()->SetActive(true);
}

void SetActive::SetParentActiveFalse(Node* go) {
  if (go && go->Parent()) go->Parent()->SetActive(false);
}

void SetActive::SetThisActiveTrue() {
  GetNode().SetActive(true);
}

void SetActive::SetThisActiveFalse() {
  GetNode().SetActive(false);
}

void SetActive::SetThisParentActiveTrue() {
  SetParentActiveTrue(&GetNode());
}

void SetActive::SetThisParentActiveFalse() {
  SetParentActiveFalse(&GetNode());
}

void SetActive::SetActiveTrueWithTransition(Node* go) {
  if (!go) return;
  // The node goes on before its tween restarts, so the move plays on an active node.
  go->SetActive(true);
  platform::tweens::Restart(*go, "move in");
}

void SetActive::SetActiveFalseWithTransition(Node* go) {
  if (go) platform::tweens::Restart(*go, "move out");
}

}  // namespace jejak

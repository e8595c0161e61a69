/*
 * Finds the top-most open panel on a back press and closes it. Panels call the search from their
 * own frame step, and other handlers call the same function.
 */
#include "shell/navigation/closes_on_back.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "shell/navigation/dialog.h"

namespace jejak {

void ClosesOnBack::OnFrame() {
  ClosePanelOnBack(GetWorld());
}

bool ClosesOnBack::IsOpen() const {
  const platform::Node& node = GetNode();
  if (!node.ActiveInHierarchy()) return false;
  const Dialog* dialog = node.GetComponent<Dialog>();
  return !dialog || dialog->visible;
}

void ClosesOnBack::Close() {
  if (closeButton && closeButton->GetNode().ActiveInHierarchy()) {
    closeButton->onClick.Invoke();
  } else if (Dialog* dialog = GetNode().GetComponent<Dialog>()) {
    dialog->Hide();
  } else {
    GetNode().SetActive(false);
  }
}

bool ClosePanelOnBack(platform::World& world) {
  auto& input = world.Get<platform::Input>();
  if (!input.KeyDown(platform::Key::Back)) return false;
  ClosesOnBack* top = nullptr;
  // An open panel replaces the current choice only when it comes later in scene order, so the
  // order of the search result does not matter.
  for (ClosesOnBack* panel : world.FindComponents<ClosesOnBack>())
    if (panel->IsOpen() && (!top || platform::World::Precedes(top->GetNode(), panel->GetNode()))) top = panel;
  if (!top) return false;
  // Consumed before Close, so code run by the close button already finds the press taken.
  input.ConsumeKey(platform::Key::Back);
  top->Close();
  return true;
}

}  // namespace jejak

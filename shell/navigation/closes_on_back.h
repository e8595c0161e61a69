#pragma once
// A panel that the back key closes (a prompt, a parent gate, a confirmation): while it is open,
// the back key closes it and nothing else acts on that press, so no quit panel or scene change
// happens behind it. A panel is open while its node is active, or, on a Dialog's node, while
// the dialog is shown. Closing presses the panel's closeButton when it has one (what its own ✗
// does), else hides the dialog or switches the node off.
//
// Every back-key handler asks ClosePanelOnBack first; the panels ask it too, so a scene without
// a handler closes them as well. Whichever asks first in a frame closes the top-most open panel
// (the last in scene order, drawn over the others) and takes the key.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

namespace platform {
class World;
}

namespace jejak {

class ClosesOnBack : public platform::Component {
 public:
  platform::Ref<platform::Button> closeButton;

  template <class F>
  void Fields(F& f) {
    f("closeButton", closeButton);
  }

  void OnFrame() override;
  bool IsOpen() const;
  void Close();
};

/// When the back key went down this frame and a panel is open: closes the top-most one, takes
/// the key and returns true.
bool ClosePanelOnBack(platform::World& world);

}  // namespace jejak

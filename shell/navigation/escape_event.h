#pragma once
// The back key (Escape, the phone's back button) of a scene: loads sceneName, or, with
// leaveTheApplication, opens the scene's exit dialog (the node "ExitConfirmDialog").
// OnEscapeClick is also bindable to a button.
#include <string>

#include "platform/core/component.h"

namespace jejak {

class EscapeEvent : public platform::Component {
 public:
  static constexpr const char* kExitDialogName = "ExitConfirmDialog";

  std::string sceneName;
  bool leaveTheApplication = false;

  template <class F>
  void Fields(F& f) {
    f("sceneName", sceneName);
    f("leaveTheApplication", leaveTheApplication);
  }

  void OnFrame() override;
  void OnEscapeClick();
};

}  // namespace jejak

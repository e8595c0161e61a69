#pragma once
// The tracing scene's button hub: buttons route here, and it reaches the scene's manager.
#include "platform/core/component.h"
#include "platform/core/node.h"

namespace jejak {

class Pencil;

class UIEvents : public platform::Component {
 public:
  template <class F>
  void Fields(F&) {}

  void ResetShape();
  void ResetConfirmDialogEvent(platform::Node* button);
  void SpeechClickEvent();
  /// The scene's manager goes on to the next word.
  void NextClickEvent();
  /// Removes every key of the settings store (a progress reset; not saved by itself).
  void ResetGame();
  void LeaveApp();
  void PencilClickEvent(Pencil* pencil);
};

}  // namespace jejak

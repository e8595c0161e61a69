#pragma once
// The message panel from the game's makers. A counting instance (flagReset) advances
// "Message Counter" on every start and re-arms the message every totalCounterNeeded starts;
// a showing instance shows the panel once per arming, on a settled, untouched screen (see
// prompt.h): an arming is used up only when the panel has really opened.
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "shell/prompts/prompt.h"

namespace jejak {

class MessageFromMavoraStudio : public Prompt {
 public:
  int totalCounterNeeded = 0;
  int currentCounter = 0;
  bool flagReset = false;
  platform::Ref<platform::Node> panelMessages;

  template <class F>
  void Fields(F& f) {
    f("totalCounterNeeded", totalCounterNeeded);
    f("currentCounter", currentCounter);
    f("flagReset", flagReset);
    f("panelMessages", panelMessages);
  }

  void OnSceneStart() override;
  void UpdateCounter();
};

}  // namespace jejak

#pragma once
// What the prompts that open on their own (the makers' message, the review request) share: when
// one is due it waits for the screen to settle and opens only on a screen the child has not
// started using. Once the scene has run `kSettleSeconds` (its transition over, its tiles in) with
// no touch and no key, and nothing else open over it (no panel, dialog, gate or other prompt), the
// prompt opens; a touch or a key before that means the child is busy, and the prompt keeps for a
// later visit (what it records as shown is recorded only when it really opens). At most one such
// prompt opens per visit of a scene.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/schedule/routine.h"

namespace jejak {

class Prompt : public platform::Component {
 public:
  static constexpr float kSettleSeconds = 1.2f;

  /// True once this prompt opened in the current visit of its scene.
  bool OpenedHere() const { return openedHere_; }

 protected:
  /// Opens `panel` when the scene has settled untouched, then calls `opened`; gives up for this
  /// visit when the child is busy first.
  void OpenWhenSettled(platform::Ref<platform::Node> panel, std::function<void()> opened);

 private:
  platform::Routine IEOpenWhenSettled(platform::Ref<platform::Node> panel, std::function<void()> opened);
  bool ChildIsBusy();
  bool SomethingElseIsOpen(const platform::Node& panel);
  bool openedHere_ = false;
};

}  // namespace jejak

#pragma once
// Left-handed mode in a tracing scene (set in the parents' corner): the hand that follows the finger
// and the hand of every stroke hint are mirrored, so the hand is a left hand coming from the left,
// and the buttons in `goOtherSide` (the colour and the speaker buttons) move to the other side of the
// screen, away from the writing hand. Nothing changes while the mode is off.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace jejak {

class LeftHandedLayout : public platform::Component {
 public:
  /// UI elements placed as their mirror image across the screen's middle.
  std::vector<platform::Ref<platform::Node>> goOtherSide;

  template <class F>
  void Fields(F& f) {
    f("goOtherSide", goOtherSide);
  }

  void OnSceneStart() override;
  /// True once the scene was laid out for the left hand.
  bool Applied() const { return applied_; }

  /// `node`'s rectangle as its mirror image across its parent's vertical middle.
  static void MirrorAcross(platform::Node& node);

 private:
  bool applied_ = false;
};

}  // namespace jejak

#pragma once
// Removes its own node, now or after a few seconds (a routine of this component: it ends unheard
// when the node is switched off or destroyed first).
#include "platform/core/component.h"
#include "platform/schedule/routine.h"

namespace jejak {

class Destroyer : public platform::Component {
 public:
  template <class F>
  void Fields(F&) {}

  void DestroyerItself();
  void DestroyerItselfAfterFewSecond() { DestroyerItselfAfterFewSecond(0.3f); }
  void DestroyerItselfAfterFewSecond(float second);

 private:
  platform::Routine DestroyLater(float second);
};

}  // namespace jejak

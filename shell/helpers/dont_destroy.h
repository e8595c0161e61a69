#pragma once
// Keeps its node across scene changes from its scene's start on. Only a root node can be kept.
#include "platform/core/component.h"

namespace jejak {

class DontDestroy : public platform::Component {
 public:
  template <class F>
  void Fields(F&) {}

  void OnSceneStart() override;
};

}  // namespace jejak

#pragma once
// Switches scene nodes on or off, every frame, by whether a settings key exists.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace jejak {

class HasSettingsKey : public platform::Component {
 public:
  std::string keyName;
  std::vector<platform::Ref<platform::Node>> haveKeySetActiveTrue;
  std::vector<platform::Ref<platform::Node>> haveKeySetActiveFalse;
  std::vector<platform::Ref<platform::Node>> noKeySetActiveTrue;
  std::vector<platform::Ref<platform::Node>> noKeySetActiveFalse;

  template <class F>
  void Fields(F& f) {
    f("keyName", keyName);
    f("haveKeySetActiveTrue", haveKeySetActiveTrue);
    f("haveKeySetActiveFalse", haveKeySetActiveFalse);
    f("noKeySetActiveTrue", noKeySetActiveTrue);
    f("noKeySetActiveFalse", noKeySetActiveFalse);
  }

  /// One presence test of the store per frame (an in-memory lookup).
  void OnFrame() override;
};

}  // namespace jejak

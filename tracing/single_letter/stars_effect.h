#pragma once
// A burst of stars where the result dialog's star lands; the dialog's animation calls
// CreateStarsEffect.
#include <memory>

#include "platform/assets/template.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace jejak {

class StarsEffect : public platform::Component {
 public:
  platform::Vec3 tempPosition;  ///< run-time: where the last burst went
  std::shared_ptr<platform::Template> starsEffectPrefab;
  float starEffectZPosition = -5;
  platform::Ref<platform::Node> starsEffectParent;  ///< optional

  template <class F>
  void Fields(F& f) {
    f("starsEffectPrefab", starsEffectPrefab);
    f("starEffectZPosition", starEffectZPosition);
    f("starsEffectParent", starsEffectParent);
  }

  void CreateStarsEffect();
};

}  // namespace jejak

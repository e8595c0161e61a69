#pragma once
// Letter artwork that content can shrink to half size from an animation event or a control.
#include <vector>

#include "platform/core/component.h"

namespace jejak {

class LetterScale : public platform::Component {
 public:
  struct Keyframe {
    float time = 0;
    float value = 0;
    template <class F>
    void Fields(F& f) {
      f("time", time);
      f("value", value);
    }
  };
  std::vector<Keyframe> anim;  ///< authored curve; no operation reads it
  std::vector<Keyframe> ks;    ///< the curve's key frames; no operation reads them

  template <class F>
  void Fields(F& f) {
    f("anim", anim);
    f("ks", ks);
  }

  void SetHalfScale();
};

}  // namespace jejak

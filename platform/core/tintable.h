#pragma once
// What a Color or Fade tween drives: a component with a tint (sprites, vector pictures,
// UI images, texts). A tween finds the first component on its node that implements it.
#include "platform/core/math.h"

namespace platform {

class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color GetTint() const = 0;
  virtual void SetTint(Color tint) = 0;
};

}  // namespace platform

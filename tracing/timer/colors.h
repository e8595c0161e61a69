#pragma once
// The colours of the progress bar's time bands.
#include "platform/core/math.h"

namespace jejak {

class Colors {
 public:
  static inline const platform::Color greenColor{0, 1, 0, 1};
  static inline const platform::Color whiteColor{1, 1, 1, 1};
  static inline const platform::Color yellowColor{1, 0.92156863f, 0.015686275f, 1};
  static inline const platform::Color redColor{1, 0, 0, 1};
  static inline const platform::Color cyanColor{0, 1, 1, 1};
};

}  // namespace jejak

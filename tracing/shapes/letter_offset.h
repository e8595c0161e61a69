#pragma once
// Layout data of a letter or placeholder template: yPos is its height in the word row.
#include "platform/core/component.h"

namespace jejak {

class LetterOffset : public platform::Component {
 public:
  float xPos = 0;  ///< authored; the row ignores it
  float yPos = 0;

  template <class F>
  void Fields(F& f) {
    f("xPos", xPos);
    f("yPos", yPos);
  }
};

}  // namespace jejak

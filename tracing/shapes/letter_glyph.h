#pragma once
// What a letter of the word row writes: its character(s), and whether it joins a letter after it
// (alif, dal, ra, wau and a few more never do). Letter and placeholder templates carry it, so the
// word can be shown joined as it is written.
#include <string>

#include "platform/core/component.h"

namespace jejak {

class LetterGlyph : public platform::Component {
 public:
  std::string text;
  bool joinsNext = true;

  template <class F>
  void Fields(F& f) {
    f("text", text);
    f("joinsNext", joinsNext);
  }
};

}  // namespace jejak

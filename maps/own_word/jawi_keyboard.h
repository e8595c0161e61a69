#pragma once
// The own-word map's on-screen keys, for a tablet or phone without a keyboard of its own.
//
// JawiKeyboard: one key per Jawi letter (its glyph; its spoken name plays as it is tapped, bound
// in the scene) and a delete key. A parent spells a word letter by letter, or corrects the word on
// the board: the first key starts from the letters shown there. What it spells is shown and traced.
//
// RumiKeyboard: the Rumi letters and a delete key, typing into the input field as a keyboard would.
#include <string>

#include "platform/core/component.h"
#include "platform/ui/input_field.h"

namespace jejak {

class PetaPerkataanSendiri;

class JawiKeyboard : public platform::Component {
 public:
  platform::Ref<PetaPerkataanSendiri> controller;

  template <class F>
  void Fields(F& f) {
    f("controller", controller);
  }

  /// Adds the letter named by its enumerator ("ba", "nga") at the end of the word.
  void TypeLetter(const std::string& enumerator);
  /// Removes the last letter.
  void DeleteLetter();
};

class RumiKeyboard : public platform::Component {
 public:
  platform::Ref<platform::InputField> inputField;

  template <class F>
  void Fields(F& f) {
    f("inputField", inputField);
  }

  void TypeRumi(const std::string& letter);
  void DeleteRumi();
};

}  // namespace jejak

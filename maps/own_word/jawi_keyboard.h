#pragma once
// The own-word map's on-screen keys, for a tablet or phone without a keyboard of its own.
//
// JawiKeyboard: one key per Jawi letter (its glyph; its spoken name plays as it is tapped, bound
// in the scene) and a delete key. A parent spells a word letter by letter, or corrects the word on
// the board: the first key starts from the letters shown there. What it spells is shown and traced, and
// kept as the parent's spelling of the typed word when the keys close.
//
// RumiKeyboard: the Rumi letters and a delete key, typing into the input field as a keyboard would.
//
// KeyboardBackKey: while a set of keys is open, the back key closes it instead of leaving the map,
// as a phone's back key closes its own keyboard.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/input_field.h"

namespace jejak {

class PetaPerkataanSendiri;

class JawiKeyboard : public platform::Component {
 public:
  platform::Ref<PetaPerkataanSendiri> controller;
  /// Letters a word may have; a key past them adds nothing (the tracing row would grow too small).
  int32_t maxLetters = 14;

  template <class F>
  void Fields(F& f) {
    f("controller", controller);
    f("maxLetters", maxLetters);
  }

  /// Adds the letter named by its enumerator ("ba", "nga") at the end of the word.
  void TypeLetter(const std::string& enumerator);
  /// Removes the last letter.
  void DeleteLetter();

  void OnDeactivated() override;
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

class KeyboardBackKey : public platform::Component {
 public:
  /// The sets of keys (their panels).
  std::vector<platform::Ref<platform::Node>> goKeyboards;
  /// The map's own back-key handler, held off while a set of keys is open.
  platform::Ref<platform::Node> goBackKey;

  template <class F>
  void Fields(F& f) {
    f("goKeyboards", goKeyboards);
    f("goBackKey", goBackKey);
  }

  void OnFrame() override;

 private:
  bool openBefore_ = false;
};

}  // namespace jejak

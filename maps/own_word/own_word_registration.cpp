/*
 * Pairs the own-word classes with their names and exposes the spelling and typing methods as named
 * operations, while the shelf and the back-key handler, driven by their own lifecycle methods, get
 * none.
 */
#include "maps/own_word/own_word_registration.h"

#include "maps/own_word/jawi_keyboard.h"
#include "maps/own_word/own_word_shelf.h"
#include "maps/own_word/peta_perkataan_sendiri.h"
#include "platform/assets/component_registry.h"

namespace jejak {

void RegisterOwnWordComponents(platform::ComponentRegistry& registry) {
  registry.Register<PetaPerkataanSendiri>("PetaPerkataanSendiri")
      .Operation("SpellBoard", &PetaPerkataanSendiri::SpellBoard);
  registry.Register<OwnWordShelf>("OwnWordShelf");
  registry.Register<JawiKeyboard>("JawiKeyboard")
      .Operation("TypeLetter", &JawiKeyboard::TypeLetter)
      .Operation("DeleteLetter", &JawiKeyboard::DeleteLetter);
  registry.Register<KeyboardBackKey>("KeyboardBackKey");
  // Unlike TypeLetter, which looks its string up as a letter name, TypeRumi appends its string as
  // it stands.
  registry.Register<RumiKeyboard>("RumiKeyboard")
      .Operation("TypeRumi", &RumiKeyboard::TypeRumi)
      .Operation("DeleteRumi", &RumiKeyboard::DeleteRumi);
}

}  // namespace jejak

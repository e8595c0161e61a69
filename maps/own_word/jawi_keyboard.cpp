#include "maps/own_word/jawi_keyboard.h"

#include "maps/own_word/peta_perkataan_sendiri.h"
#include "platform/log/log.h"

namespace jejak {

void JawiKeyboard::TypeLetter(const std::string& enumerator) {
  std::optional<content::JawiLetter> letter = content::LetterFromEnumerator(enumerator);
  if (!letter) {
    platform::log::Write("Jawi key for an unknown letter \"" + enumerator + "\"");
    return;
  }
  if (!controller) return;
  std::vector<content::JawiLetter> letters = controller->BoardLetters();
  letters.push_back(*letter);
  controller->SpellLetters(std::move(letters));
}

void JawiKeyboard::DeleteLetter() {
  if (!controller) return;
  std::vector<content::JawiLetter> letters = controller->BoardLetters();
  if (letters.empty()) return;
  letters.pop_back();
  controller->SpellLetters(std::move(letters));
}

void RumiKeyboard::TypeRumi(const std::string& letter) {
  if (inputField) inputField->SetText(inputField->text + letter);
}

void RumiKeyboard::DeleteRumi() {
  if (!inputField || inputField->text.empty()) return;
  std::string text = inputField->text;
  platform::Utf8PopBack(text);
  inputField->SetText(text);
}

}  // namespace jejak

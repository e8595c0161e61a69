#include "maps/own_word/jawi_keyboard.h"

#include "maps/own_word/peta_perkataan_sendiri.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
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
  if (int32_t(letters.size()) >= maxLetters) return;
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

// Closed (its own key, the back key, the Rumi keys opened instead, the map left): the parent is done.
void JawiKeyboard::OnDeactivated() {
  if (controller) controller->ConfirmSpelling();
}

void RumiKeyboard::TypeRumi(const std::string& letter) {
  if (inputField) inputField->SetText(inputField->text + letter);
}

void RumiKeyboard::DeleteRumi() {
  if (!inputField || inputField->text.empty()) return;
  std::string text = inputField->text;
  // Removes a whole UTF-8 character, since é takes two bytes and half of it would be invalid text.
  platform::Utf8PopBack(text);
  inputField->SetText(text);
}

void KeyboardBackKey::OnFrame() {
  bool open = false;
  for (auto& keys : goKeyboards) open = open || (keys && keys->ActiveSelf());
  // The press is read only while a panel is open; otherwise it is left to the map's handler.
  if (open && GetWorld().Get<platform::Input>().KeyDown(platform::Key::Back)) {
    for (auto& keys : goKeyboards)
      if (keys) keys->SetActive(false);
    open = false;
    openBefore_ = true;  // the map's handler wakes a frame later, past this press
  }
  // Off from the frame a set of keys opens; on again one frame after the last one closed.
  if (goBackKey) goBackKey->SetActive(!open && !openBefore_);
  openBefore_ = open;
}

}  // namespace jejak

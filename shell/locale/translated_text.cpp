/*
 * Swaps a node's Malay text for its translation, keeping the Malay in `id` as the lookup key for
 * later language changes.
 */
#include "shell/locale/translated_text.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "shell/locale/translations.h"

namespace jejak::locale {

void TranslatedText::OnLoaded() {
  // Taken before Show overwrites the Text; read later, it could already be English and match no
  // catalogue entry.
  if (id.empty())
    if (auto* text = GetNode().GetComponent<platform::Text>()) id = text->text;
  Show();
}

void TranslatedText::Show() {
  auto* text = GetNode().GetComponent<platform::Text>();
  if (!text || id.empty()) return;
  text->text = GetWorld().Get<Translations>().Translate(id);
}

void TranslatedText::ShowAll(platform::World& world) {
  // Those still in Created are skipped; OnLoaded shows them when they load.
  for (auto* text : world.FindComponents<TranslatedText>(true))
    if (text->State() != platform::Lifecycle::Created) text->Show();
}

void LanguageSwitch::ToggleLanguage() {
  auto& translations = GetWorld().Get<Translations>();
  translations.Choose(translations.Current() == Language::English ? Language::Malay : Language::English);
  TranslatedText::ShowAll(GetWorld());
}

}  // namespace jejak::locale

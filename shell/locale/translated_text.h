#pragma once
// A text a parent reads, shown in the parent's language: on a node with a Text, it replaces the
// text with its translation when the node first loads, each time it comes back on screen, and at
// once when the parent chooses another language (LanguageSwitch). The Malay is the Text's own text
// as the scene holds it, or `id` when that is set.
#include <string>

#include "platform/core/component.h"

namespace jejak::locale {

class TranslatedText : public platform::Component {
 public:
  /// The Malay text (the catalogue's id); empty: the Text's own text.
  std::string id;

  template <class F>
  void Fields(F& f) {
    f("id", id);
  }

  void OnLoaded() override;
  void OnActivated() override { Show(); }
  /// Shows the text in the language chosen now.
  void Show();

  /// Every TranslatedText of the world, shown again (after a change of language).
  static void ShowAll(platform::World& world);
};

/// Home's settings panel: the button that changes the parent's language (Malay, English), and
/// with it every text on screen. Its own label is a TranslatedText ("Bahasa: BM").
class LanguageSwitch : public platform::Component {
 public:
  template <class F>
  void Fields(F&) {}

  void ToggleLanguage();
};

}  // namespace jejak::locale

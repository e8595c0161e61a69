#pragma once
// The own-word map: a child or a parent types a word in Rumi (the on-screen keys or a keyboard) and
// traces it in Jawi. Like every map it records itself under "Current Scene", its scenery under
// "Props Environment Id" and shows its transition panel when it starts; then its go button traces
// "saya" until a word is typed.
//
// Every frame it copies the input's text into `word`, drops the digits at its ends, and shows the
// rest on the board (`textMeshWord`) in Jawi (content/rumi_to_jawi.h). A word that can be
// traced becomes the go button's word, as letter codes; an empty result shows nothing and leaves
// the button's word as it was (the last word, or "saya"). A phrase is handed on as one row with a
// gap between its words. A text with a character no letter shape exists for (a digit inside) is
// shown dimmed and is not handed on either.
//
// The Jawi keyboard can spell or correct the word letter by letter (SpellLetters): its letters are
// shown and traced until the typed text changes again. Once the parent is done with them (the keys close,
// or the map is left to trace the word: ConfirmSpelling) they are kept in the settings store, in one
// write, as the parent's spelling of the typed text ("Own Word Spelling " + text), which the board shows
// the next time the text is typed (also after a restart; the progress reset removes it with everything
// else). A key tap stores nothing, and a text typed over the letters before the keys close drops them. A tap
// on the board (SpellBoard) says the board's letters one after another, for a child who cannot read the word
// yet.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/jawi_alphabet.h"
#include "maps/own_word/own_word_speller.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/render/text_mesh.h"
#include "platform/schedule/routine.h"
#include "platform/ui/text.h"

namespace jejak {

class ButtonLevelSelectionClick;

class PetaPerkataanSendiri : public platform::Component {
 public:
  /// What the go button traces before anything is typed.
  static constexpr const char* kFirstWord = "saya";

  platform::Ref<platform::Node> gopanelTransition;
  int32_t propsEnvironmentId = 0;
  /// The node with the ButtonLevelSelectionClick that traces the word.
  platform::Ref<platform::Node> goButtonWord;
  /// The board: the typed word in Jawi.
  platform::Ref<platform::TextMesh> textMeshWord;
  /// The text of the input field.
  platform::Ref<platform::Text> textInput;
  /// The raw input text, copied every frame.
  std::string word;
  /// Optional: a label on the go button showing the Jawi it traces.
  platform::Ref<platform::TextMesh> textMeshButtonWord;
  platform::Color traceableColor = platform::Color::White();
  platform::Color untraceableColor{1, 1, 1, 0.45f};

  template <class F>
  void Fields(F& f) {
    f("gopanelTransition", gopanelTransition);
    f("propsEnvironmentId", propsEnvironmentId);
    f("goButtonWord", goButtonWord);
    f("textMeshWord", textMeshWord);
    f("textInput", textInput);
    f("word", word);
    f("textMeshButtonWord", textMeshButtonWord);
    f("traceableColor", traceableColor);
    f("untraceableColor", untraceableColor);
  }

  void OnSceneStart() override;
  void OnFrame() override;
  void OnDeactivated() override { ConfirmSpelling(); }

  /// The letters on the board now (empty when it shows nothing or an untraceable text).
  std::vector<content::JawiLetter> BoardLetters() const;
  /// Shows and traces these letters until the typed text changes.
  void SpellLetters(std::vector<content::JawiLetter> letters);
  /// Keeps the letters spelled on the Jawi keys since the text was typed as the parent's spelling of it
  /// (nothing when none were, or the text changed since).
  void ConfirmSpelling();
  /// The button's word (letter codes).
  std::string ButtonWord() const;
  /// Says the name of each letter on the board in turn (a new tap starts again).
  void SpellBoard();
  /// The letters SpellBoard is saying, in order; for the robot and tests.
  const std::vector<content::JawiLetter>& SpokenLetters() const { return spoken_; }

 private:
  ButtonLevelSelectionClick* Button() const;
  void Show(const OwnWordSpelling& spelling);
  void HandOn(const OwnWordSpelling& spelling, const std::string& rumi);
  content::SpellingCorrections Corrections();
  void KeepCorrection(const std::string& typed, const std::vector<content::JawiLetter>& letters);

  platform::Routine SayLetters(std::vector<content::JawiLetter> letters);

  std::optional<std::vector<content::JawiLetter>> spelled_;
  bool unconfirmed_ = false;  // spelled_ differs from what the store keeps for the typed text
  std::vector<content::JawiLetter> spoken_;
  platform::RoutineId saying_ = 0;
  std::string spelledOver_;  // the typed text the spelling replaced
  std::optional<std::string> shownFor_;
  OwnWordSpelling board_;
};

}  // namespace jejak

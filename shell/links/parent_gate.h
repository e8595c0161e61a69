#pragma once
// The parent gate's question: each time the gate panel is switched on it asks a new sum or
// product of two numbers written out in Malay words ("Berapakah tujuh darab enam?"), with
// four numeric answers in a random order. A child who cannot read yet has one chance in
// four, and a new question after every try; an adult answers at a glance. The answer
// buttons are wired by the gate itself (their labels change with every question): the
// right one calls the link's CorrectAnswerParentGate (or OpenURL with `urlLink` when it is
// set), the others its WrongAnswerParentGate.
//
// A gate in front of something other than a link (a progress reset) binds onRightAnswer in
// its scene: with listeners there, the right answer hides the gate and tells them instead of
// opening an address.
#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/links/open_url.h"

namespace jejak {

class ParentGate : public platform::Component {
 public:
  platform::Ref<platform::Text> questionText;
  /// Four buttons, each with a Text among its children for its number.
  std::vector<platform::Ref<platform::Button>> answerButtons;
  platform::Ref<OpenUrlLink> link;
  /// When set, the right answer opens this address (OpenUrlLink.OpenURL); otherwise the
  /// link's own urlLink.
  std::string urlLink;
  platform::Event<> onRightAnswer;

  template <class F>
  void Fields(F& f) {
    f("questionText", questionText);
    f("answerButtons", answerButtons);
    f("link", link);
    f("urlLink", urlLink);
    f("onRightAnswer", onRightAnswer);
  }

  struct Question {
    std::string text;
    int answer = 0;
    std::array<int, 4> choices{};  ///< the answer among three others, shuffled
  };

  /// A new question from the shared random generator.
  static Question MakeQuestion();
  /// 0..99 in Malay words ("tujuh", "sebelas", "dua puluh satu").
  static std::string MalayNumber(int n);

  void OnLoaded() override;
  void OnActivated() override { Ask(); }
  /// A link button's action: the gate comes up with a new question for this address.
  void AskFor(const std::string& url);
  /// Puts a new question on the panel.
  void Ask();
  const Question& Current() const { return question_; }
  /// The answer button's choice: the right one opens the link, any other refuses.
  void Answer(int choiceIndex);

 private:
  Question question_;
};

}  // namespace jejak

#pragma once
// The parent gate's question: each time the gate panel is switched on it asks a new sum or
// product of two numbers written out in Malay words ("Berapakah tujuh darab enam?"), whose
// answer always has two digits. The answer is typed on a digit pad and handed in with the ✓ key:
// an adult answers at a glance, while a child tapping keys at random hands in a right answer far
// less than once in a hundred tries (an entry of one or three digits is never right). After three
// wrong answers the gate waits `pauseSeconds` before it asks again, however often it is opened.
// The keys are wired by the gate itself: the right answer calls the link's
// CorrectAnswerParentGate (or OpenURL with `urlLink` when it is set), a wrong one its
// WrongAnswerParentGate.
//
// A gate in front of something other than a link (a progress reset) binds onRightAnswer in
// its scene: with listeners there, the right answer hides the gate and tells them instead of
// opening an address. A gate shared with links asks with AskForScene for a scene for parents.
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
  static constexpr int kMaxTypedDigits = 3;
  static constexpr int kWrongAnswersBeforePause = 3;

  platform::Ref<platform::Text> questionText;
  /// Shows what has been typed so far.
  platform::Ref<platform::Text> answerText;
  /// Ten keys: digitButtons[d] types the digit d.
  std::vector<platform::Ref<platform::Button>> digitButtons;
  platform::Ref<platform::Button> deleteButton;
  /// Hands in what was typed.
  platform::Ref<platform::Button> okButton;
  platform::Ref<OpenUrlLink> link;
  /// When set, the right answer opens this address (OpenUrlLink.OpenURL); otherwise the
  /// link's own urlLink.
  std::string urlLink;
  float pauseSeconds = 10;
  /// The question's place while the gate waits (in Malay; shown in the parent's language).
  std::string waitText = "Tunggu sebentar...";
  platform::Event<> onRightAnswer;

  template <class F>
  void Fields(F& f) {
    f("questionText", questionText);
    f("answerText", answerText);
    f("digitButtons", digitButtons);
    f("deleteButton", deleteButton);
    f("okButton", okButton);
    f("link", link);
    f("urlLink", urlLink);
    f("pauseSeconds", pauseSeconds);
    f("waitText", waitText);
    f("onRightAnswer", onRightAnswer);
  }

  /// The question in Malay, the catalogue's ids: "%s" are the two numbers in words.
  static constexpr const char* kSumQuestion = "Berapakah %s tambah %s?";
  static constexpr const char* kProductQuestion = "Berapakah %s darab %s?";

  struct Question {
    std::string text;  ///< in Malay
    int answer = 0;    ///< 10..99
    int a = 0, b = 0;
    bool product = false;
  };

  /// A new question from the shared random generator.
  static Question MakeQuestion();
  /// 0..99 in Malay words ("tujuh", "sebelas", "dua puluh satu").
  static std::string MalayNumber(int n);
  /// 0..99 in English words ("seven", "eleven", "twenty-one").
  static std::string EnglishNumber(int n);
  /// The question in the parent's language, its numbers in that language's words.
  std::string QuestionText() const;

  void OnLoaded() override;
  void OnActivated() override { Ask(); }
  void OnFrame() override;
  /// A link button's action: the gate comes up with a new question for this address.
  void AskFor(const std::string& url);
  /// The gate in front of a scene for parents (the parents' corner): the right answer loads it.
  void AskForScene(const std::string& scene);
  /// Puts a new question on the panel (or, while the gate waits, the wait).
  void Ask();
  const Question& Current() const { return question_; }
  const std::string& Typed() const { return typed_; }
  bool Waiting() const;

  // The pad's keys.
  void TypeDigit(int digit);
  void DeleteDigit();
  /// Hands in what was typed: nothing typed does nothing; the right number opens the link, any
  /// other refuses.
  void HandIn();

 private:
  void Show();
  void Answer(bool right);

  Question question_;
  std::string typed_;
  std::string scene_;  // AskForScene's: loaded by the right answer instead of a link opened
  int wrongAnswers_ = 0;
  double waitUntil_ = -1;  // world time; below 0 while the gate is not waiting
};

}  // namespace jejak

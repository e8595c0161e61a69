/*
 * Puts a sum or product in number words before whoever opens the gate, collects digits from the
 * keys and acts on the verdict. AskFor and AskForScene record what a right answer opens, then Ask
 * draws the question and Show paints it. The keys edit typed_ until HandIn compares it with
 * question_ and Answer picks the outcome. Closing the panel leaves waitUntil_ and wrongAnswers_
 * alone, so reopening it does not shorten a pause.
 */
#include "shell/links/parent_gate.h"

#include <utility>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/random/random.h"
#include "shell/locale/translations.h"

namespace jejak {

// 10 and 11 have words of their own, so they come before the rule for the teens. For 42, ones[4]
// gives "empat puluh" and the remainder adds "dua". Numbers outside 0..99 come back as digits,
// which keeps the table index in range.
std::string ParentGate::MalayNumber(int n) {
  static const char* const ones[] = {"kosong", "satu", "dua",   "tiga",  "empat",
                                     "lima",   "enam", "tujuh", "lapan", "sembilan"};
  if (n < 0 || n > 99) return std::to_string(n);
  if (n < 10) return ones[n];
  if (n == 10) return "sepuluh";
  if (n == 11) return "sebelas";
  if (n < 20) return std::string(ones[n - 10]) + " belas";
  std::string tens = std::string(ones[n / 10]) + " puluh";
  return n % 10 ? tens + " " + ones[n % 10] : tens;
}

ParentGate::Question ParentGate::MakeQuestion() {
  namespace random = platform::random;
  Question q;
  bool product = random::Range(0, 2) == 1;
  int a, b;
  if (product) {
    // With both factors at least 3, the one product below ten is 3 x 3 = 9, so that pair alone is
    // drawn again.
    do {
      a = random::Range(3, 10);
      b = random::Range(3, 10);
    } while (a * b < 10);  // two digits, like every answer
    q.answer = a * b;
  } else {
    a = random::Range(11, 40);
    b = random::Range(3, 10);
    q.answer = a + b;
  }
  q.a = a;
  q.b = b;
  q.product = product;
  q.text = locale::Fill(product ? kProductQuestion : kSumQuestion, {MalayNumber(a), MalayNumber(b)});
  return q;
}

std::string ParentGate::EnglishNumber(int n) {
  static const char* const small[] = {"zero",    "one",     "two",       "three",    "four",
                                      "five",    "six",     "seven",     "eight",    "nine",
                                      "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                      "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  static const char* const tens[] = {"",      "",      "twenty",  "thirty", "forty",
                                     "fifty", "sixty", "seventy", "eighty", "ninety"};
  if (n < 0 || n > 99) return std::to_string(n);
  if (n < 20) return small[n];
  return n % 10 ? std::string(tens[n / 10]) + "-" + small[n % 10] : tens[n / 10];
}

std::string ParentGate::QuestionText() const {
  // The words are rebuilt from question_.a and question_.b on each call, because question_.text is
  // Malay whatever the language.
  auto& translations = GetWorld().Get<locale::Translations>();
  bool english = translations.Current() == locale::Language::English;
  auto words = [english](int n) { return english ? EnglishNumber(n) : MalayNumber(n); };
  return translations.Translate(question_.product ? kProductQuestion : kSumQuestion,
                                {words(question_.a), words(question_.b)});
}

void ParentGate::OnLoaded() {
  platform::Ref<ParentGate> gate(this);
  for (size_t d = 0; d < digitButtons.size() && d < 10; ++d)
    if (platform::Button* b = digitButtons[d].Get())
      b->AddListener([gate, d] {
        if (gate) gate->TypeDigit(int(d));
      });
  if (deleteButton)
    deleteButton->AddListener([gate] {
      if (gate) gate->DeleteDigit();
    });
  if (okButton)
    okButton->AddListener([gate] {
      if (gate) gate->HandIn();
    });
}

bool ParentGate::Waiting() const {
  return waitUntil_ >= 0 && GetWorld().GetTime().time < waitUntil_;
}

void ParentGate::OnFrame() {
  // Ask sets waitUntil_ back to -1, so the end of a pause brings one new question, not one in each
  // frame.
  if (waitUntil_ >= 0 && !Waiting()) Ask();
}

void ParentGate::Ask() {
  if (waitUntil_ >= 0 && !Waiting()) {  // the wait is over: a fresh start
    waitUntil_ = -1;
    wrongAnswers_ = 0;
  }
  typed_.clear();
  if (!Waiting()) question_ = MakeQuestion();
  Show();
}

void ParentGate::Show() {
  bool waiting = Waiting();
  if (questionText) questionText->text = waiting ? locale::Translate(GetWorld(), waitText) : QuestionText();
  if (answerText) answerText->text = typed_;
  auto live = [waiting](platform::Ref<platform::Button>& b) {
    if (b) b->interactable = !waiting;
  };
  for (auto& b : digitButtons) live(b);
  live(deleteButton);
  live(okButton);
}

void ParentGate::AskForScene(const std::string& scene) {
  AskFor(urlLink);
  // AskFor clears scene_, so the scene has to be set after the call.
  scene_ = scene;
}

void ParentGate::AskFor(const std::string& url) {
  // Drops a scene asked for earlier, or the right answer would load it instead of opening this
  // link.
  scene_.clear();
  urlLink = url;
  if (GetNode().ActiveSelf())
    Ask();
  else
    GetNode().SetActive(true);  // asks as it comes on
}

void ParentGate::TypeDigit(int digit) {
  if (Waiting() || digit < 0 || digit > 9 || int(typed_.size()) >= kMaxTypedDigits) return;
  typed_ += char('0' + digit);
  Show();
}

void ParentGate::DeleteDigit() {
  if (Waiting() || typed_.empty()) return;
  typed_.pop_back();
  Show();
}

void ParentGate::HandIn() {
  if (Waiting() || typed_.empty()) return;
  // Compared as text, so a leading zero makes the entry wrong: "042" is not "42".
  bool right = typed_ == std::to_string(question_.answer);
  typed_.clear();
  Show();
  Answer(right);
}

// A requested scene goes first, then onRightAnswer's listeners, and the link last. Wrong answers
// add up across questions until a right one or the end of a pause resets them; the third starts
// the pause.
void ParentGate::Answer(bool right) {
  if (right) {
    wrongAnswers_ = 0;
  } else if (++wrongAnswers_ >= kWrongAnswersBeforePause) {
    waitUntil_ = GetWorld().GetTime().time + pauseSeconds;
  }
  if (right && !scene_.empty()) {
    GetNode().SetActive(false);
    GetWorld().LoadScene(std::exchange(scene_, std::string()));
    return;
  }
  if (right && (onRightAnswer.PersistentListenerCount() > 0 || onRightAnswer.ListenerCount() > 0)) {
    GetNode().SetActive(false);
    onRightAnswer.Invoke();
    return;
  }
  if (!link) {
    if (!right) GetNode().SetActive(false);  // no refusal panel to show: the gate just closes
    return;
  }
  if (right) {
    // The link takes this flag back before it opens the address; without it, the link would ask a
    // gate again instead of opening.
    link->rightAnswerGiven_ = true;
    if (!urlLink.empty())
      link->OpenURL(urlLink);
    else
      link->CorrectAnswerParentGate();
  } else {
    link->WrongAnswerParentGate();
  }
}

}  // namespace jejak

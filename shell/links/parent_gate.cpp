#include "shell/links/parent_gate.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/random/random.h"

namespace jejak {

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
  int a = random::Range(3, 10);
  int b = random::Range(3, 10);
  bool product = random::Range(0, 2) == 1;
  q.answer = product ? a * b : a + b;
  q.text = "Berapakah " + MalayNumber(a) + (product ? " darab " : " tambah ") + MalayNumber(b) + "?";
  // The wrong answers sit near the right one (a guess from the size of the numbers does
  // not help) and are all different and positive.
  std::vector<int> choices{q.answer};
  while (choices.size() < 4) {
    int offset = random::Range(1, product ? 13 : 6);
    int wrong = random::Range(0, 2) ? q.answer + offset : q.answer - offset;
    if (wrong > 0 && std::find(choices.begin(), choices.end(), wrong) == choices.end())
      choices.push_back(wrong);
  }
  for (int i = 3; i > 0; --i) std::swap(choices[size_t(i)], choices[size_t(random::Range(0, i + 1))]);
  std::copy(choices.begin(), choices.end(), q.choices.begin());
  return q;
}

void ParentGate::OnLoaded() {
  for (size_t i = 0; i < answerButtons.size(); ++i)
    if (platform::Button* b = answerButtons[i].Get())
      b->AddListener([gate = platform::Ref<ParentGate>(this), i] {
        if (gate) gate->Answer(int(i));
      });
}

void ParentGate::Ask() {
  question_ = MakeQuestion();
  if (questionText) questionText->text = question_.text;
  for (size_t i = 0; i < answerButtons.size() && i < question_.choices.size(); ++i) {
    platform::Button* b = answerButtons[i].Get();
    if (!b) continue;
    if (auto* label = b->GetNode().GetComponentInChildren<platform::Text>(true))
      label->text = std::to_string(question_.choices[i]);
  }
}

void ParentGate::AskFor(const std::string& url) {
  urlLink = url;
  if (GetNode().ActiveSelf())
    Ask();
  else
    GetNode().SetActive(true);  // asks as it comes on
}

void ParentGate::Answer(int choiceIndex) {
  if (choiceIndex < 0 || choiceIndex >= int(question_.choices.size())) return;
  bool right = question_.choices[size_t(choiceIndex)] == question_.answer;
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

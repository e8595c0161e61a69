/*
 * Edits one line of text at its end and mirrors it into a text component, a placeholder and a
 * blinking caret. The shared state is `text`: OnKeys builds a new value and hands it to SetText,
 * which cuts it, refreshes the display and notifies listeners. Editing lasts from
 * ActivateInputField to DeactivateInputField, which switch SDL text input on and off; losing
 * focus, deactivation and the ending keys all lead to the latter. OnFrame picks up direct writes
 * to `text` and drives the caret.
 */
#include "platform/ui/input_field.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/text_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {

size_t Utf8Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void Utf8PopBack(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) return;  // the lead byte (or an ASCII letter) ends the letter
  }
}

namespace {

/// The letters of `typed` one by one, without control characters.
template <class F>
void ForEachLetter(const std::string& typed, F&& f) {
  size_t i = 0;
  while (i < typed.size()) {
    size_t j = i + 1;
    while (j < typed.size() && (static_cast<unsigned char>(typed[j]) & 0xC0) == 0x80) ++j;
    // Compared unsigned, since a lead byte of 0x80 or more would be negative in a signed char and
    // be dropped as a control character.
    if (static_cast<unsigned char>(typed[i]) >= 0x20 && typed[i] != 0x7F) f(typed.substr(i, j - i));
    i = j;
  }
}

}  // namespace

// Cuts whole letters from the end, so a multi-byte letter is never split.
std::string InputField::Limited(std::string value) const {
  if (characterLimit <= 0) return value;
  while (Utf8Length(value) > size_t(characterLimit)) Utf8PopBack(value);
  return value;
}

void InputField::SetTextWithoutNotify(std::string value) {
  text = Limited(std::move(value));
  Refresh();
}

void InputField::SetText(std::string value) {
  // The comparison is made with the cut value: with a limit of 3, setting "abcd" over "abc"
  // notifies nobody.
  std::string before = text;
  SetTextWithoutNotify(std::move(value));
  if (text != before) onValueChanged.Invoke(text);
}

void InputField::ActivateInputField() {
  if (focused_ || !interactable || !IsLive()) return;
  focused_ = true;
  focusTime_ = GetWorld().GetTime().time;
  GetWorld().Get<UiEventSystem>().SetFocus(this);
  SDL_StartTextInput();
  if (auto* rt = GetNode().GetComponent<RectTransform>()) {
    Rect r = rt->ScreenRect();
    SDL_Rect area{int(r.x), int(r.y), int(std::ceil(r.width)), int(std::ceil(r.height))};
    SDL_SetTextInputRect(&area);
  }
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before anything else, so a nested call through OnFocusLost returns at once and
  // onEndEdit fires once.
  focused_ = false;
  SDL_StopTextInput();
  UiEventSystem& events = GetWorld().Get<UiEventSystem>();
  // Another control may hold the focus by now; it must not lose it here.
  if (events.Focused() == this) events.SetFocus(nullptr);
  Refresh();
  // Comes last, so a handler finds the field closed and may activate it again.
  onEndEdit.Invoke(text);
}

void InputField::OnFocusLost() {
  DeactivateInputField();
}

void InputField::OnActivated() {
  UiControl::OnActivated();
  text = Limited(text);
  Refresh();
}

void InputField::OnDeactivated() {
  UiControl::OnDeactivated();
  DeactivateInputField();
}

void InputField::OnRelease(Vec2, bool over) {
  if (over && interactable) ActivateInputField();
}

void InputField::OnKeys(Input& input) {
  if (!focused_) return;
  if (!interactable) {
    DeactivateInputField();
    return;
  }
  // Edits gather in a copy, so several letters and a Backspace in one call give a single
  // onValueChanged.
  std::string value = text;
  ForEachLetter(input.Text(), [&](const std::string& letter) {
    if (characterLimit <= 0 || Utf8Length(value) < size_t(characterLimit)) value += letter;
  });
  if (input.KeyDown(Key::Backspace)) {
    input.ConsumeKey(Key::Backspace);
    Utf8PopBack(value);
  }
  if (value != text) {
    focusTime_ = GetWorld().GetTime().time;  // the caret shows while typing
    SetText(value);
  }
  // Checked after SetText, so letters that arrive together with Enter are part of what onEndEdit
  // reports.
  if (input.KeyDown(Key::Enter) || input.KeyDown(Key::Back)) {
    // The back key ends editing here instead of leaving the screen.
    input.ConsumeKey(Key::Enter);
    input.ConsumeKey(Key::Back);
    DeactivateInputField();
  }
}

void InputField::OnFrame() {
  if (Text* t = textComponent.Get(); t && t->text != text) Refresh();
  Image* caret = focused_ ? Caret() : nullptr;
  if (!caret) {
    // Uses caret_ rather than Caret(), which would create a node for a field nobody is editing.
    if (Node* n = caret_.Get(); n && n->ActiveSelf()) n->SetActive(false);
    return;
  }
  double since = GetWorld().GetTime().time - focusTime_;
  // The phase is the fraction of the current blink, on during its first half. At a rate of 0.85,
  // 0.3 s after the last change gives 0.255: on, with the next switch due in (0.5 - 0.255) / 0.85,
  // about 0.29 s.
  double phase = caretBlinkRate > 0 ? std::fmod(since * caretBlinkRate, 1.0) : 0;
  bool on = caretBlinkRate <= 0 || phase < 0.5;
  if (caret->GetNode().ActiveSelf() != on) caret->GetNode().SetActive(on);
  PlaceCaret();
  // A frame when the caret blinks next, not every frame in between.
  if (caretBlinkRate > 0) GetWorld().WakeWithin(((on ? 0.5 : 1.0) - phase) / caretBlinkRate);
}

void InputField::Refresh() {
  if (Text* t = textComponent.Get()) t->text = text;
  if (Graphic* p = placeholder.Get()) {
    bool show = text.empty();
    if (p->GetNode().ActiveSelf() != show) p->GetNode().SetActive(show);
  }
}

Image* InputField::Caret() {
  Text* t = textComponent.Get();
  if (!t) return nullptr;
  Node* n = caret_.Get();
  if (!n) n = t->GetNode().Find("Caret");
  if (!n) {
    n = &GetWorld().CreateNode("Caret", &t->GetNode());
    n->AddComponent<RectTransform>();
    // The caret must not take presses meant for the field.
    n->AddComponent<Image>().raycastTarget = false;
  }
  caret_ = n;
  Image* image = n->GetComponent<Image>();
  if (image) image->color = caretColor;
  return image;
}

void InputField::PlaceCaret() {
  Text* t = textComponent.Get();
  Node* n = caret_.Get();
  if (!t || !n) return;
  auto* textRect = t->GetNode().GetComponent<RectTransform>();
  auto* caretRect = n->GetComponent<RectTransform>();
  if (!textRect || !caretRect) return;
  // Measuring renders the whole text, so the width is kept until the text changes.
  if (measured_ != text) {
    measured_ = text;
    measuredWidth_ = 0;
    constexpr int kPixels = 64;  // measured at a fixed size, scaled to the font size
    if (SDL_Surface* s = RenderText(text, t->font.get(), kPixels, TextAnchor::MiddleLeft)) {
      // A surface 320 pixels wide at font size 32 gives 320 / 64 * 32 = 160 units.
      measuredWidth_ = float(s->w) / kPixels * t->fontSize;
      SDL_FreeSurface(s);
    }
  }
  Rect r = textRect->LocalRect();
  // The remainder 0, 1 or 2 becomes 0, 0.5 or 1, the share of the spare width left of the text. A
  // 160 wide text in a 200 wide rectangle starts 20 in at 0.5.
  float column = float(int(t->alignment) % 3) * 0.5f;
  float left = r.x + (r.width - measuredWidth_) * column;
  // Jawi runs right to left: its end is at the left of the block.
  float x = StartsRightToLeft(text) ? left : left + measuredWidth_;
  Vec2 centre = r.Center();
  // Anchored to the centre of the text's rectangle, hence the subtraction of centre.x below.
  caretRect->anchorMin = caretRect->anchorMax = {0.5f, 0.5f};
  caretRect->sizeDelta = {caretWidth, t->fontSize * 1.1f};
  caretRect->SetAnchoredPosition({x - centre.x + caretWidth / 2, 0});
}

}  // namespace platform

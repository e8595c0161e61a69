#pragma once
// A one-line text field. A press on it (released over it) starts editing: SDL text input
// is switched on, so a touch device shows its keyboard next to the field's rectangle.
// While editing, typed text is appended (up to characterLimit letters, 0 for no limit),
// Backspace removes the last letter, Enter or the back key ends editing, and so does a
// press anywhere else. onValueChanged follows every change of the text, onEndEdit the end
// of editing. The placeholder shows while the text is empty; a caret blinks at the end
// of the text while editing.
#include <string>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

namespace platform {

class InputField : public UiControl {
 public:
  bool interactable = true;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  std::string text;
  /// Letters (not bytes); 0: no limit.
  int characterLimit = 0;
  Color caretColor{0.2f, 0.2f, 0.2f, 1};
  float caretWidth = 4;
  /// Blinks per second; 0 keeps the caret on.
  float caretBlinkRate = 0.85f;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  template <class F>
  void Fields(F& f) {
    f("interactable", interactable);
    f("textComponent", textComponent);
    f("placeholder", placeholder);
    f("text", text);
    f("characterLimit", characterLimit);
    f("caretColor", caretColor);
    f("caretWidth", caretWidth);
    f("caretBlinkRate", caretBlinkRate);
    f("onValueChanged", onValueChanged);
    f("onEndEdit", onEndEdit);
  }

  /// Sets the text (cut to the limit) and tells onValueChanged when it changed.
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);
  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnActivated() override;
  void OnDeactivated() override;
  void OnFrame() override;
  void OnRelease(Vec2 screen, bool over) override;
  void OnKeys(Input& input) override;
  void OnFocusLost() override;

 private:
  std::string Limited(std::string value) const;
  void Refresh();
  void PlaceCaret();
  Image* Caret();

  bool focused_ = false;
  double focusTime_ = 0;
  std::string measured_;  // text the caret was placed for
  float measuredWidth_ = 0;
  Ref<Node> caret_;
};

/// Letters (code points) of a UTF-8 string.
size_t Utf8Length(const std::string& s);
/// Removes the last letter (code point) of a UTF-8 string.
void Utf8PopBack(std::string& s);

}  // namespace platform

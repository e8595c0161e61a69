#pragma once
// Gallery helpers: a label that counts the clicks of a button, and one that shows a
// slider's value. They exist to show the controls working in the gallery scene; the scene
// binds the controls' events to Count and Show.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace jejak {

class ClickCounter : public platform::Component {
 public:
  platform::Ref<platform::Text> label;
  std::string prefix = "Clicks: ";
  int count = 0;

  template <class F>
  void Fields(F& f) {
    f("label", label);
    f("prefix", prefix);
    f("count", count);
  }

  void OnLoaded() override { Show(); }
  void Count();
  void Show();
};

class SliderReadout : public platform::Component {
 public:
  /// The slider whose first value is shown when the scene loads.
  platform::Ref<platform::Slider> slider;
  platform::Ref<platform::Text> label;
  std::string prefix = "Value: ";

  template <class F>
  void Fields(F& f) {
    f("slider", slider);
    f("label", label);
    f("prefix", prefix);
  }

  void OnLoaded() override;
  void Show(float value);
};

}  // namespace jejak

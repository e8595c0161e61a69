#include "app/gallery/click_counter.h"

#include <cmath>

namespace jejak {

void ClickCounter::OnLoaded() {
  // The listener outlives nothing: it checks that the counter is still there.
  platform::Ref<ClickCounter> self(this);
  if (platform::Button* b = button.Get())
    b->AddListener([self] {
      if (ClickCounter* c = self.Get()) {
        ++c->count;
        c->Show();
      }
    });
  Show();
}

void ClickCounter::Show() {
  if (platform::Text* t = label.Get()) t->text = prefix + std::to_string(count);
}

void SliderReadout::OnLoaded() {
  platform::Ref<SliderReadout> self(this);
  if (platform::Slider* s = slider.Get()) {
    s->onValueChanged.AddListener([self](float v) {
      if (SliderReadout* r = self.Get()) r->Show(v);
    });
    Show(s->value);
  }
}

void SliderReadout::Show(float value) {
  if (platform::Text* t = label.Get()) t->text = prefix + std::to_string(int(std::lround(value)));
}

}  // namespace jejak

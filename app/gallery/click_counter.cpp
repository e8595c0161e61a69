/*
 * Writes a click count or a slider's rounded value into a label, doing nothing when the label is
 * null.
 */
#include "app/gallery/click_counter.h"

#include <cmath>

namespace jejak {

void ClickCounter::Count() {
  ++count;
  Show();
}

void ClickCounter::Show() {
  if (platform::Text* t = label.Get()) t->text = prefix + std::to_string(count);
}

void SliderReadout::OnLoaded() {
  if (platform::Slider* s = slider.Get()) Show(s->value);
}

void SliderReadout::Show(float value) {
  // lround rounds halves away from zero: 2.5 shows as 3.
  if (platform::Text* t = label.Get()) t->text = prefix + std::to_string(int(std::lround(value)));
}

}  // namespace jejak

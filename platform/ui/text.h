#pragma once
// A text in a UI rectangle: Jawi and Rumi alike (see render/text_layout.h), placed in the
// rectangle by its alignment and rasterised at its size on screen. Texts do not take
// presses by default, so a label on a button leaves the press to the button.
#include <memory>
#include <string>

#include "platform/render/font.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/canvas.h"

namespace platform {

class Text : public Graphic {
 public:
  std::string text;
  std::shared_ptr<Font> font;  ///< null: the engine's font for each script
  float fontSize = 48;         ///< em size in canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;

  Text() { raycastTarget = false; }

  template <class F>
  void Fields(F& f) {
    f("text", text);
    f("font", font);
    f("fontSize", fontSize);
    f("color", color);
    f("alignment", alignment);
    f("raycastTarget", raycastTarget);
    f("sortingLayer", sortingLayer);
    f("sortingOrder", sortingOrder);
  }

  void Draw(DrawContext& context) override;
};

}  // namespace platform

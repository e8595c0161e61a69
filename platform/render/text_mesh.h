#pragma once
#include "platform/core/tintable.h"
// Text in the world (see text_layout.h for Jawi and Rumi). The anchor says which point of
// the text block sits on the node's origin; the text is rasterised at its size on screen.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/drawable.h"
#include "platform/render/font.h"
#include "platform/render/text_layout.h"

namespace platform {

/// A beginning of a text drawn in a colour of its own: `text` is the text's first letters as they are
/// shaped within it (ending in a joiner where the last one joins on). It is cut from the picture of
/// the whole text, so every letter is shaped once, as the whole text joins it, whatever the colours.
struct TextLead {
  std::string text;
  Color color;
};

/// Draws a rendered text block so that `anchor` of the block lands on `anchor` of `rect`, each of
/// `leads` over it in turn (a right-to-left text begins at its right).
void DrawTextBlock(DrawContext& ctx, const std::string& text, Font* font, float fontSize, TextAnchor anchor,
                   Rect rect, Color color, const std::vector<TextLead>& leads = {});

class TextMesh : public Drawable, public Tintable {
 public:
  Color GetTint() const override { return color; }
  void SetTint(Color tint) override { color = tint; }
  std::string text;
  std::shared_ptr<Font> font;  ///< null: the engine's font for each script
  float fontSize = 0.5f;       ///< em size in world units
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::MiddleCenter;
  /// Set by code, not by scene files: beginnings of the text in their own colours, drawn in order.
  std::vector<TextLead> leads;

  template <class F>
  void Fields(F& f) {
    f("text", text);
    f("font", font);
    f("fontSize", fontSize);
    f("color", color);
    f("anchor", anchor);
    f("sortingLayer", sortingLayer);
    f("sortingOrder", sortingOrder);
  }

  void Draw(DrawContext& context) override;
};

}  // namespace platform

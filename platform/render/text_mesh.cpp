/*
 * Draws a text block rasterised for its size on screen: the font size becomes pixels, the cache
 * supplies the texture, and the result is scaled back to units and placed by anchor.
 */
#include "platform/render/text_mesh.h"

#include <algorithm>
#include <cmath>

namespace platform {

void DrawTextBlock(DrawContext& ctx, const std::string& text, Font* font, float fontSize, TextAnchor anchor,
                   Rect rect, Color color) {
  if (text.empty() || !(fontSize > 0)) return;
  if (!ctx.Accepts(rect)) return;
  float pixelsPerUnit = ctx.PixelScale().y;
  int pixelSize = std::max(4, RasterPixels(fontSize * pixelsPerUnit, 512));
  bool tooLarge = false;
  Texture t = ctx.Cache().ForText(text, font, pixelSize, anchor, &tooLarge);
  if (tooLarge)
    ctx.Refuse("its text would need a picture over " + std::to_string(kMaxTextRaster) +
               " pixels wide or tall");
  if (!t) return;
  // Scales by the size really rasterised: 0.5 units at 50 pixels gives 0.01 units a pixel.
  float unitsPerPixel = fontSize / float(pixelSize);
  float w = t.width * unitsPerPixel, h = t.height * unitsPerPixel;
  int column = int(anchor) % 3, row = int(anchor) / 3;  // rows: upper, middle, lower
  float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - w) / 2 : rect.x + rect.width - w;
  float y = row == 0 ? rect.y + rect.height - h : row == 1 ? rect.y + (rect.height - h) / 2 : rect.y;
  ctx.Quad(t, {x, y, w, h}, color);
}

void TextMesh::Draw(DrawContext& ctx) {
  // The empty rectangle puts the anchor on the origin: a centred block 2 wide starts at -1.
  DrawTextBlock(ctx, text, font.get(), fontSize, anchor, {0, 0, 0, 0}, color);
}

}  // namespace platform

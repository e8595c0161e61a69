#include "platform/render/text_mesh.h"

#include <algorithm>
#include <cmath>

namespace platform {

void DrawTextBlock(DrawContext& ctx, const std::string& text, Font* font, float fontSize, TextAnchor anchor,
                   Rect rect, Color color, const std::vector<TextLead>& leads) {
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
  float unitsPerPixel = fontSize / float(pixelSize);
  float w = t.width * unitsPerPixel, h = t.height * unitsPerPixel;
  int column = int(anchor) % 3, row = int(anchor) / 3;  // rows: upper, middle, lower
  float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - w) / 2 : rect.x + rect.width - w;
  float y = row == 0 ? rect.y + rect.height - h : row == 1 ? rect.y + (rect.height - h) / 2 : rect.y;
  if (leads.empty()) {
    ctx.Quad(t, {x, y, w, h}, color);
    return;
  }
  // A lead covers as much of the whole picture as its own letters are wide, from where the text begins:
  // the whole picture filled that far (a copy of its pixels, placed as the whole one), so the colours
  // never move a stroke of the word. The rest of the word, past the widest lead, in the text's colour.
  const bool rightToLeft = StartsRightToLeft(text);
  const FillOrigin start = rightToLeft ? FillOrigin::Right : FillOrigin::Left;
  std::vector<float> reach;
  float widest = 0;
  for (const TextLead& lead : leads) {
    Texture l = lead.text.empty() ? Texture{} : ctx.Cache().ForText(lead.text, font, pixelSize, anchor);
    reach.push_back(l && t.width > 0 ? std::clamp(float(l.width) / float(t.width), 0.0f, 1.0f) : 0.0f);
    widest = std::max(widest, reach.back());
  }
  Texture rest = ctx.Cache().ForFill(&text, t, FillMethod::Horizontal,
                                     rightToLeft ? FillOrigin::Left : FillOrigin::Right, false, 1 - widest);
  if (rest) ctx.Quad(rest, {x, y, w, h}, color);
  for (size_t k = 0; k < leads.size(); ++k) {
    Texture part = ctx.Cache().ForFill(&leads[k], t, FillMethod::Horizontal, start, false, reach[k]);
    if (part) ctx.Quad(part, {x, y, w, h}, leads[k].color);
  }
}

void TextMesh::Draw(DrawContext& ctx) {
  DrawTextBlock(ctx, text, font.get(), fontSize, anchor, {0, 0, 0, 0}, color, leads);
}

}  // namespace platform

/*
 * Drawing passes the current fields straight to DrawTextBlock and keeps no layout here.
 */
#include "platform/ui/text.h"

namespace platform {

void Text::Draw(DrawContext& ctx) {
  DrawTextBlock(ctx, text, font.get(), fontSize, alignment, DrawRect(), color);
}

}  // namespace platform

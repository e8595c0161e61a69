/*
 * Draws a picture centred on the node's origin, asking the texture cache for a raster only once
 * its rectangle is accepted and in view.
 */
#include "platform/render/sprite_renderer.h"

#include <cmath>

namespace platform {

Vec2 SpriteRenderer::DrawSize() const {
  // A size with just one positive side counts as unset.
  if (size.x > 0 && size.y > 0) return size;
  if (!sprite) return {1, 1};
  return {sprite->Width() / kPixelsPerUnit, sprite->Height() / kPixelsPerUnit};
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  if (!sprite) return;
  Vec2 s = DrawSize();
  if (!ctx.Accepts({-s.x / 2, -s.y / 2, s.x, s.y}) || !ctx.Visible({-s.x / 2, -s.y / 2, s.x, s.y})) return;
  Vec2 scale = ctx.PixelScale();
  Texture t = ctx.Cache().ForPicture(*sprite, RasterPixels(s.x * scale.x), RasterPixels(s.y * scale.y));
  if (!t) return;
  Vec2 uvMin{flipX ? 1.f : 0.f, flipY ? 1.f : 0.f}, uvMax{flipX ? 0.f : 1.f, flipY ? 0.f : 1.f};
  ctx.Quad(t, {-s.x / 2, -s.y / 2, s.x, s.y}, color, uvMin, uvMax);
}

}  // namespace platform

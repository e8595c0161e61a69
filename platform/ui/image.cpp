/*
 * Fits a picture into its rectangle and draws it, whole or partly filled. Draw takes its rectangle
 * from PictureRect, fetches a texture for that size scaled to pixels, and ends in one of three
 * ways: a plain quad, a quad of a cached filled texture, or triangles when a filled image has no
 * sprite.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/ui/rect_transform.h"

namespace platform {

Rect Image::PictureRect() const {
  Rect r = DrawRect();
  if (!preserveAspect || !sprite || sprite->Width() <= 0 || sprite->Height() <= 0) return r;
  float aspect = float(sprite->Width()) / float(sprite->Height());
  // A 200x100 picture in a 300x100 rectangle has aspect 2 against 3, so it becomes 200 wide and
  // moves right by 50.
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

void Image::SetNativeSize() {
  auto* rt = GetNode().GetComponent<RectTransform>();
  if (rt && sprite) rt->SetSize({float(sprite->Width()), float(sprite->Height())});
}

void Image::Draw(DrawContext& ctx) {
  Rect r = PictureRect();
  // The negated comparisons also turn away NaN sizes.
  if (!(r.width > 0) || !(r.height > 0) || !ctx.Accepts(r) || !ctx.Visible(r)) return;
  Texture t;
  if (sprite) {
    Vec2 scale = ctx.PixelScale();
    t = ctx.Cache().ForPicture(*sprite, RasterPixels(r.width * scale.x), RasterPixels(r.height * scale.y));
    if (!t) return;
  }
  if (type == ImageType::Simple) {
    ctx.Quad(t, r, color);
    return;
  }
  if (t) {  // the filled part of a picture is drawn once into a texture of its own, then copied
    Texture filled = ctx.Cache().ForFill(this, t, fillMethod, fillOrigin, fillClockwise, fillAmount);
    if (filled) ctx.Quad(filled, r, color);
    return;
  }
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  BuildFill(r, fillMethod, fillOrigin, fillClockwise, fillAmount, vertices, indices);
  ctx.Triangles(t, vertices, indices, color);
}

}  // namespace platform

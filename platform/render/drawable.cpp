#include "platform/render/drawable.h"

#include <algorithm>
#include <cmath>

namespace platform {

Vec2 DrawContext::PixelScale() const {
  return {Vec2(toScreen.a, toScreen.b).Length(), Vec2(toScreen.c, toScreen.d).Length()};
}

void DrawContext::Triangles(const Texture& texture, const std::vector<DrawVertex>& vertices,
                            const std::vector<int>& indices, Color color) {
  if (vertices.empty() || indices.empty() || color.a <= 0) return;
  screen_.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i)
    screen_[i] = {toScreen.Apply(vertices[i].position), vertices[i].uv};
  renderer_.DrawTriangles(texture.texture, screen_, indices, color);
  ++drawCalls_;
}

void DrawContext::Quad(const Texture& texture, Rect local, Color color, Vec2 uvMin, Vec2 uvMax) {
  if (color.a <= 0) return;
  // Unrotated quads of whole textures are blits: much faster on the software renderer.
  auto whole = [](float v) { return v == 0 || v == 1; };
  bool axisAligned = toScreen.b == 0 && toScreen.c == 0;
  if (axisAligned && whole(uvMin.x) && whole(uvMin.y) && whole(uvMax.x) && whole(uvMax.y) &&
      uvMin.x != uvMax.x && uvMin.y != uvMax.y) {
    Vec2 p0 = toScreen.Apply(local.Min()), p1 = toScreen.Apply(local.Max());
    Rect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
    if (!texture.texture) {
      renderer_.FillRect(dst, color);
      ++drawCalls_;
      return;
    }
    // Texture v runs down the screen when local y is mirrored by toScreen (d < 0).
    bool flipX = (uvMin.x > uvMax.x) != (toScreen.a < 0);
    bool flipY = (uvMin.y > uvMax.y) != (toScreen.d > 0);
    renderer_.DrawTexture(texture.texture, dst, color, flipX, flipY);
    ++drawCalls_;
    return;
  }
  // Local y points up, texture v down: the bottom edge takes uvMax.y.
  std::vector<DrawVertex> v{{{local.x, local.y}, {uvMin.x, uvMax.y}},
                            {{local.x + local.width, local.y}, {uvMax.x, uvMax.y}},
                            {{local.x + local.width, local.y + local.height}, {uvMax.x, uvMin.y}},
                            {{local.x, local.y + local.height}, {uvMin.x, uvMin.y}}};
  static const std::vector<int> indices{0, 1, 2, 0, 2, 3};
  Triangles(texture, v, indices, color);
}

}  // namespace platform

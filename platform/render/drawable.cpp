#include "platform/render/drawable.h"

#include <SDL.h>

#include <algorithm>

namespace platform {
namespace {
Uint8 Byte(float v) {
  return Uint8(std::clamp(v, 0.f, 1.f) * 255 + 0.5f);
}
}  // namespace

Vec2 DrawContext::PixelScale() const {
  return {Vec2(toScreen.a, toScreen.b).Length(), Vec2(toScreen.c, toScreen.d).Length()};
}

void DrawContext::Triangles(const Texture& texture, const std::vector<DrawVertex>& vertices,
                            const std::vector<int>& indices, Color color) {
  if (vertices.empty() || indices.empty() || color.a <= 0) return;
  std::vector<SDL_Vertex> v(vertices.size());
  SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vec2 p = toScreen.Apply(vertices[i].position);
    v[i] = SDL_Vertex{{p.x, p.y}, c, {vertices[i].uv.x, vertices[i].uv.y}};
  }
  SDL_RenderGeometry(renderer_, texture.texture, v.data(), int(v.size()), indices.data(),
                     int(indices.size()));
  ++drawCalls_;
}

void DrawContext::Quad(const Texture& texture, Rect local, Color color, Vec2 uvMin, Vec2 uvMax) {
  // Local y points up, texture v down: the bottom edge takes uvMax.y.
  std::vector<DrawVertex> v{{{local.x, local.y}, {uvMin.x, uvMax.y}},
                            {{local.x + local.width, local.y}, {uvMax.x, uvMax.y}},
                            {{local.x + local.width, local.y + local.height}, {uvMax.x, uvMin.y}},
                            {{local.x, local.y + local.height}, {uvMin.x, uvMin.y}}};
  static const std::vector<int> indices{0, 1, 2, 0, 2, 3};
  Triangles(texture, v, indices, color);
}

}  // namespace platform

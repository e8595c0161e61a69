#include "platform/render/drawable.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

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
  if (texture.texture) {  // the vertex colour tints; clear what a blit left on the texture
    SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.texture, 255);
  }
  SDL_RenderGeometry(renderer_, texture.texture, v.data(), int(v.size()), indices.data(),
                     int(indices.size()));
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
    SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
    if (!texture.texture) {
      SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
      SDL_RenderFillRectF(renderer_, &dst);
      ++drawCalls_;
      return;
    }
    // Texture v runs down the screen when local y is mirrored by toScreen (d < 0).
    bool flipX = (uvMin.x > uvMax.x) != (toScreen.a < 0);
    bool flipY = (uvMin.y > uvMax.y) != (toScreen.d > 0);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture.texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture.texture, Byte(color.a));
    SDL_RenderCopyExF(renderer_, texture.texture, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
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

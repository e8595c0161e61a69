/*
 * Turns a fill fraction into triangles appended to the caller's vertex and index lists. BuildFill
 * settles the empty and whole cases first, so the later branches see a fraction strictly between 0
 * and 1 and a rectangle with a real size to divide by. Straight fills go through AddQuad, while
 * radial ones build a fan from EdgePoint directions.
 */
#include "platform/render/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kTwoPi = 6.2831853f;

void AddQuad(Rect rect, Rect part, std::vector<DrawVertex>& vertices, std::vector<int>& indices) {
  // The whole rect, not the part, sets the uv, so a fill uncovers the texture instead of squeezing
  // it; v is flipped because y points up and texture v down.
  auto uv = [&](Vec2 p) { return Vec2{(p.x - rect.x) / rect.width, 1 - (p.y - rect.y) / rect.height}; };
  int base = int(vertices.size());
  Vec2 corners[4] = {part.Min(), {part.x + part.width, part.y}, part.Max(), {part.x, part.y + part.height}};
  for (Vec2 c : corners) vertices.push_back({c, uv(c)});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

/// The point of the square [-1, 1]^2's edge in the direction `angle`.
Vec2 EdgePoint(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  // Dividing by the larger component pushes the direction out to the square: 45 degrees gives (1,
  // 1).
  float m = std::max(std::fabs(c), std::fabs(s));
  return {c / m, s / m};
}

}  // namespace

void BuildFill(Rect rect, FillMethod method, FillOrigin origin, bool clockwise, float amount,
               std::vector<DrawVertex>& vertices, std::vector<int>& indices) {
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount <= 0 || rect.width <= 0 || rect.height <= 0) return;
  if (amount >= 1) {
    AddQuad(rect, rect, vertices, indices);
    return;
  }
  if (method == FillMethod::Horizontal) {
    bool fromRight = origin == FillOrigin::Right || origin == FillOrigin::Top;
    float w = rect.width * amount;
    AddQuad(rect, {fromRight ? rect.x + rect.width - w : rect.x, rect.y, w, rect.height}, vertices, indices);
    return;
  }
  if (method == FillMethod::Vertical) {
    bool fromTop = origin == FillOrigin::Top || origin == FillOrigin::Right;
    float h = rect.height * amount;
    AddQuad(rect, {rect.x, fromTop ? rect.y + rect.height - h : rect.y, rect.width, h}, vertices, indices);
    return;
  }
  // Radial: y points up, so clockwise on screen is a decreasing angle.
  float start = origin == FillOrigin::Bottom  ? -kTwoPi / 4
                : origin == FillOrigin::Right ? 0
                : origin == FillOrigin::Top   ? kTwoPi / 4
                                              : kTwoPi / 2;
  float sign = clockwise ? -1.f : 1.f;
  float sweep = amount * kTwoPi;
  std::vector<float> steps{0};
  for (int k = 0; k < 4; ++k) {
    float corner = kTwoPi / 8 + k * kTwoPi / 4;
    // Corners inside the sweep need a vertex of their own, or the fan would cut them off. The two
    // added turns keep fmod's input positive. From Bottom, clockwise, amount 0.25, only the corner
    // at 225 degrees stays, at delta 45, giving steps of 0, 45 and 90 degrees: the lower left
    // quadrant.
    float delta = std::fmod((corner - start) * sign + 2 * kTwoPi, kTwoPi);
    if (delta > 0 && delta < sweep) steps.push_back(delta);
  }
  steps.push_back(sweep);
  std::sort(steps.begin(), steps.end());
  Vec2 centre = rect.Center();
  auto place = [&](Vec2 n) {
    Vec2 p{centre.x + n.x * rect.width / 2, centre.y + n.y * rect.height / 2};
    return DrawVertex{p, {(p.x - rect.x) / rect.width, 1 - (p.y - rect.y) / rect.height}};
  };
  int base = int(vertices.size());
  vertices.push_back(place({0, 0}));
  for (float d : steps) vertices.push_back(place(EdgePoint(start + sign * d)));
  for (int i = 1; i + 1 < int(steps.size()) + 1; ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
}

}  // namespace platform

#include "platform/render/line_renderer.h"

#include <cmath>

#include "platform/core/node.h"

namespace platform {
namespace {
Vec2 Normal(Vec2 a, Vec2 b) {
  Vec2 d = b - a;
  float len = d.Length();
  return len > 0 ? Vec2{-d.y / len, d.x / len} : Vec2{0, 0};
}
}  // namespace

void BuildLine(const std::vector<Vec2>& in, float width, bool loop, std::vector<DrawVertex>& vertices,
               std::vector<int>& indices) {
  std::vector<Vec2> pts;
  for (Vec2 p : in)
    if (pts.empty() || (p - pts.back()).Length() > 1e-6f) pts.push_back(p);
  if (loop && pts.size() > 2 && (pts.front() - pts.back()).Length() <= 1e-6f) pts.pop_back();
  size_t n = pts.size();
  if (n < 2 || width <= 0) return;
  float half = width / 2;
  size_t segments = loop && n > 2 ? n : n - 1;
  // One quad per segment plus a join triangle pair at each inner corner keeps it simple
  // and watertight; the mitre fills the outer gap up to a limit of twice the width.
  for (size_t s = 0; s < segments; ++s) {
    Vec2 a = pts[s], b = pts[(s + 1) % n];
    Vec2 nrm = Normal(a, b) * half;
    int base = int(vertices.size());
    vertices.push_back({a + nrm, {0, 0}});
    vertices.push_back({a - nrm, {0, 1}});
    vertices.push_back({b - nrm, {1, 1}});
    vertices.push_back({b + nrm, {1, 0}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  }
  size_t joins = loop && n > 2 ? n : n - 2;
  for (size_t j = 0; j < joins; ++j) {
    size_t i = loop && n > 2 ? j : j + 1;
    Vec2 prev = pts[(i + n - 1) % n], p = pts[i], next = pts[(i + 1) % n];
    Vec2 n0 = Normal(prev, p), n1 = Normal(p, next);
    float cross = (p.x - prev.x) * (next.y - p.y) - (p.y - prev.y) * (next.x - p.x);
    if (std::fabs(cross) < 1e-9f) continue;
    float side = cross > 0 ? -1.f : 1.f;  // the outer side of the turn
    Vec2 o0 = p + n0 * (half * side), o1 = p + n1 * (half * side);
    Vec2 m = n0 + n1;
    float mlen = m.Length();
    int base = int(vertices.size());
    vertices.push_back({p, {0.5f, 0.5f}});
    vertices.push_back({o0, {0, 0}});
    vertices.push_back({o1, {1, 0}});
    float cosHalf = mlen / 2;  // cos of half the turn between the normals
    if (cosHalf > 0.5f) {      // mitre no longer than twice the half width
      Vec2 miter = p + m * (half * side / (mlen * cosHalf));
      vertices.push_back({miter, {0.5f, 0}});
      for (int k : {0, 1, 3, 0, 3, 2}) indices.push_back(base + k);
    } else {
      for (int k : {0, 1, 2}) indices.push_back(base + k);
    }
  }
}

void LineRenderer::Draw(DrawContext& ctx) {
  std::vector<Vec2> local;
  local.reserve(points.size());
  if (useWorldSpace) {
    Affine2 inv = GetNode().LocalToWorld().Inverse();
    for (Vec3 p : points) local.push_back(inv.Apply(p.XY()));
  } else {
    for (Vec3 p : points) local.push_back(p.XY());
  }
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  BuildLine(local, width, loop, vertices, indices);
  ctx.Triangles({}, vertices, indices, color);
}

}  // namespace platform

/*
 * Drops repeated points from an outline, turns it counter-clockwise, cuts it into triangles and
 * joins neighbours again while the result stays convex and small enough. Until the end a part is a
 * list of indices into the cleaned outline, so two parts share an edge exactly when they hold the
 * same two indices in opposite order. Coordinates are copied out last.
 */
#include "platform/physics2d/polygon_parts.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

namespace {

// Twice the signed area of the triangle o, a, b: positive when the path turns left at a, zero when
// the three are in line.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vec2>& p) {
  float area = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2;
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so an outline point
// touching the cut blocks the ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

using Poly = std::vector<int>;  // indices into the outline, counter-clockwise

bool IsConvex(const std::vector<Vec2>& v, const Poly& poly, float eps) {
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = v[size_t(poly[i])], b = v[size_t(poly[(i + 1) % poly.size()])];
    Vec2 c = v[size_t(poly[(i + 2) % poly.size()])];
    if (Cross(a, b, c) < -eps) return false;
  }
  return true;
}

// The union of a and b across their shared edge u->v (in a) / v->u (in b).
Poly Merge(const Poly& a, const Poly& b, int u, int v) {
  Poly out;
  // Starting at v makes a's ring end in u, so b adds only the points between u and v. With a =
  // {0,1,2}, b = {0,2,3}, u = 2 and v = 0 the result is {0,1,2,3}.
  size_t ia = size_t(std::find(a.begin(), a.end(), v) - a.begin());
  for (size_t k = 0; k < a.size(); ++k) out.push_back(a[(ia + k) % a.size()]);  // v ... u
  size_t ib = size_t(std::find(b.begin(), b.end(), u) - b.begin());
  for (size_t k = 1; k + 1 < b.size(); ++k) out.push_back(b[(ib + k) % b.size()]);
  return out;
}

}  // namespace

bool SplitIntoConvexParts(const std::vector<Vec2>& outline, size_t maxPoints,
                          std::vector<std::vector<Vec2>>& parts, std::string& error) {
  parts.clear();
  std::vector<Vec2> v;
  for (Vec2 p : outline)
    if (v.empty() || (p - v.back()).Length() > 1e-6f) v.push_back(p);
  while (v.size() > 1 && (v.front() - v.back()).Length() <= 1e-6f) v.pop_back();
  if (v.size() < 3) {
    error = "a polygon needs at least 3 distinct points";
    return false;
  }
  float area = SignedArea(v);
  float extent = 0;
  for (Vec2 p : v) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
  // Compared with areas, so it grows with the square of the size: an extent of 100 gives 0.01.
  float eps = 1e-6f * std::max(extent * extent, 1e-12f);
  if (std::fabs(area) <= eps) {
    error = "the polygon has no area";
    return false;
  }
  if (area < 0) std::reverse(v.begin(), v.end());

  // Ear clipping.
  std::vector<Poly> polys;
  std::vector<int> ring(v.size());
  for (size_t i = 0; i < v.size(); ++i) ring[i] = int(i);
  size_t guard = 0;
  size_t i = 0;
  while (ring.size() > 3) {
    // Counts the corners tried since the last removal; after a full round without an ear the ring
    // can shrink no more, and the loop must end.
    if (guard++ > ring.size()) {
      error = "the polygon crosses itself";
      return false;
    }
    size_t n = ring.size();
    int ip = ring[(i + n - 1) % n], ic = ring[i % n], in = ring[(i + 1) % n];
    Vec2 a = v[size_t(ip)], b = v[size_t(ic)], c = v[size_t(in)];
    float turn = Cross(a, b, c);
    bool ear = false;
    if (std::fabs(turn) <= eps) {
      ring.erase(ring.begin() + long(i % n));  // a straight point adds nothing
      guard = 0;
      continue;
    }
    if (turn > 0) {
      ear = true;
      for (int k : ring) {
        if (k == ip || k == ic || k == in) continue;
        Vec2 p = v[size_t(k)];
        // An outline may pass through the same place twice; such a twin of a corner would count as
        // inside and block the ear.
        if (p == a || p == b || p == c) continue;
        if (InTriangle(p, a, b, c)) {
          ear = false;
          break;
        }
      }
    }
    if (ear) {
      polys.push_back({ip, ic, in});
      ring.erase(ring.begin() + long(i % n));
      guard = 0;
    } else {
      i = (i + 1) % n;
    }
  }
  if (ring.size() == 3 && Cross(v[size_t(ring[0])], v[size_t(ring[1])], v[size_t(ring[2])]) > eps)
    polys.push_back(ring);

  // Merge neighbouring parts while they stay convex.
  bool merged = true;
  // One merge per pass: erasing a part shifts the numbers of those after it, so the edge map is
  // built afresh.
  while (merged) {
    merged = false;
    std::map<std::pair<int, int>, size_t> owner;
    for (size_t p = 0; p < polys.size(); ++p)
      for (size_t k = 0; k < polys[p].size(); ++k)
        owner[{polys[p][k], polys[p][(k + 1) % polys[p].size()]}] = p;
    for (size_t p = 0; p < polys.size() && !merged; ++p) {
      for (size_t k = 0; k < polys[p].size() && !merged; ++k) {
        int u = polys[p][k], w = polys[p][(k + 1) % polys[p].size()];
        auto it = owner.find({w, u});
        if (it == owner.end() || it->second == p) continue;
        size_t q = it->second;
        // The two shared points are counted in both parts: two triangles give 3 + 3 - 2 = 4.
        if (polys[p].size() + polys[q].size() - 2 > maxPoints) continue;
        Poly m = Merge(polys[p], polys[q], u, w);
        if (!IsConvex(v, m, eps)) continue;
        polys[p] = std::move(m);
        polys.erase(polys.begin() + long(q));
        merged = true;
      }
    }
  }

  for (const Poly& poly : polys) {
    std::vector<Vec2> pts;
    for (int k : poly) pts.push_back(v[size_t(k)]);
    parts.push_back(std::move(pts));
  }
  if (parts.empty()) {
    error = "the polygon has no area";
    return false;
  }
  return true;
}

}  // namespace platform

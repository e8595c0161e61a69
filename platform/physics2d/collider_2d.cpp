/*
 * Colliders describe their shape here, while Physics2D owns the Box2D bodies and fixtures made
 * from it. Going live registers a collider; setters only store a value and queue the collider, and
 * the next sync calls BuildPieces to remake fixtures where needed. WorldBounds bypasses Box2D and
 * works from the fields and the node's transform.
 */
#include "platform/physics2d/collider_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/physics2d/polygon_parts.h"

namespace platform {

namespace {

// Needs at least one point, since local[0] is read unchecked. Mapping each point before boxing
// accounts for rotation: a unit square turned 45 degrees gives a box about 1.41 wide.
Bounds2D BoundsOf(const Affine2& m, const Vec2* local, size_t count) {
  Bounds2D b{m.Apply(local[0]), m.Apply(local[0])};
  for (size_t i = 1; i < count; ++i) {
    Vec2 p = m.Apply(local[i]);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

// A circle under a scaled transform stays a circle, of the larger scale (as editors show it).
float ScaledRadius(float a, float b, float c, float d, float radius) {
  // The roots are the lengths of the mapped x and y axes, so mirroring has no effect: scale (2,
  // -3) with radius 0.5 gives 1.5.
  return std::fabs(radius) * std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
}

}  // namespace

void Collider2D::OnActivated() {
  GetWorld().Get<Physics2D>().AddCollider(*this);
}

void Collider2D::OnDeactivated() {
  if (Physics2D* physics = GetWorld().Find<Physics2D>()) physics->RemoveCollider(*this);
}

void Collider2D::ShapeEdited() {
  needsRebuild_ = true;
  if (Physics2D* physics = registered_ ? GetWorld().Find<Physics2D>() : nullptr) physics->MarkMoved(*this);
}

void Collider2D::SetTrigger(bool isTrigger) {
  isTrigger_ = isTrigger;
  // No rebuild is requested: the sync sees the changed flag and switches the existing fixtures'
  // sensor state.
  if (Physics2D* physics = registered_ ? GetWorld().Find<Physics2D>() : nullptr) physics->MarkMoved(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeEdited();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) {
  if (!registered_) return false;
  Physics2D* physics = GetWorld().Find<Physics2D>();
  if (!physics) return false;
  // Must precede the loop, because syncing may replace the contents of fixtures_.
  physics->SyncFor(*this);
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint({worldPoint.x, worldPoint.y})) return true;
  return false;
}

// Box.

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeEdited();
}

Bounds2D BoxCollider2D::WorldBounds() const {
  Vec2 h{std::fabs(size_.x) / 2, std::fabs(size_.y) / 2};
  Vec2 corners[4] = {offset_ + Vec2{-h.x, -h.y}, offset_ + Vec2{h.x, -h.y}, offset_ + Vec2{h.x, h.y},
                     offset_ + Vec2{-h.x, h.y}};
  return BoundsOf(GetNode().LocalToWorld(), corners, 4);
}

void BoxCollider2D::BuildPieces(const Affine2& k, std::vector<ConvexPiece>& out) {
  Vec2 h{std::fabs(size_.x) / 2, std::fabs(size_.y) / 2};
  ConvexPiece piece;
  for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
    piece.points.push_back(k.Apply(offset_ + c));
  out.push_back(std::move(piece));
}

// Circle.

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeEdited();
}

Bounds2D CircleCollider2D::WorldBounds() const {
  const Affine2& m = GetNode().LocalToWorld();
  Vec2 c = m.Apply(offset_);
  float r = ScaledRadius(m.a, m.b, m.c, m.d, radius_);
  return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
}

void CircleCollider2D::BuildPieces(const Affine2& k, std::vector<ConvexPiece>& out) {
  ConvexPiece piece;
  piece.circle = true;
  piece.center = k.Apply(offset_);
  piece.radius = ScaledRadius(k.a, k.b, k.c, k.d, radius_);
  out.push_back(std::move(piece));
}

// Polygon.

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  // Only new points invalidate the split; offset and scale are applied to the cached parts in
  // BuildPieces.
  split_ = false;
  ShapeEdited();
}

Bounds2D PolygonCollider2D::WorldBounds() const {
  if (points_.empty()) {
    // BoundsOf cannot take an empty list, so an empty outline gets a zero-size box at the offset.
    Vec2 c = GetNode().LocalToWorld().Apply(offset_);
    return {c, c};
  }
  std::vector<Vec2> local;
  local.reserve(points_.size());
  for (Vec2 p : points_) local.push_back(p + offset_);
  return BoundsOf(GetNode().LocalToWorld(), local.data(), local.size());
}

void PolygonCollider2D::BuildPieces(const Affine2& k, std::vector<ConvexPiece>& out) {
  if (!split_) {
    // Set before the attempt, so a refused outline is logged once rather than at every rebuild,
    // until SetPoints resets it.
    split_ = true;
    std::string error;
    if (!SplitIntoConvexParts(points_, b2_maxPolygonVertices, localParts_, error)) {
      log::Error("PolygonCollider2D on \"" + GetNode().Name() + "\" collides nowhere: " + error);
      localParts_.clear();
    }
  }
  for (const auto& part : localParts_) {
    ConvexPiece piece;
    for (Vec2 p : part) piece.points.push_back(k.Apply(p + offset_));
    out.push_back(std::move(piece));
  }
}

}  // namespace platform

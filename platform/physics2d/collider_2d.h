#pragma once
// 2D colliders on nodes. A collider takes part in point queries and contacts while it is
// live (enabled, on a node active in the hierarchy). Its shape follows the node's world
// transform, scale included. A collider on a node with a Rigidbody2D, or below one, is
// part of the nearest such body; any other collider sits on a static body of its own.
// Box2D works to about 0.005 units: a polygon part squashed thinner than that (a scale of
// 0 in a pop-in tween, say) collides nowhere until it grows back.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class b2Body;
class b2Fixture;

namespace platform {

class Physics2D;
class Rigidbody2D;

/// World-space axis-aligned bounds.
struct Bounds2D {
  Vec2 min, max;
  Vec2 Center() const { return (min + max) * 0.5f; }
  Vec2 Size() const { return max - min; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// One convex part of a collider in its body's frame: a circle or a polygon of 3..8 points.
struct ConvexPiece {
  bool circle = false;
  Vec2 center;
  float radius = 0;
  std::vector<Vec2> points;
};

/// Editor fields are read from scene files into the fields and changed at run time through the
/// setters, which bring the change to the next query (the collider's own OverlapPoint at once).
class Collider2D : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger);
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  /// Bounds of the shape at the node's current world transform.
  virtual Bounds2D WorldBounds() const = 0;
  /// Whether the shape at the node's current world transform contains the point.
  bool OverlapPoint(Vec2 worldPoint);

  void OnActivated() override;
  void OnDeactivated() override;

 protected:
  /// The shape's convex parts mapped by `k` (from the node's frame to its body's frame).
  virtual void BuildPieces(const Affine2& k, std::vector<ConvexPiece>& out) = 0;
  /// A field of the shape changed: its fixtures are rebuilt before the next query.
  void ShapeEdited();

  bool isTrigger_ = false;
  Vec2 offset_;

 private:
  friend class Physics2D;
  b2Body* body_ = nullptr;
  bool ownsBody_ = false;
  Rigidbody2D* rigidbody_ = nullptr;  // the body it is part of; null: its own static body
  std::vector<b2Fixture*> fixtures_;
  Affine2 syncedTransform_{0, 0, 0, 0, 0, 0};  // never equal to a real transform at first
  Affine2 builtShape_{0, 0, 0, 0, 0, 0};
  bool builtTrigger_ = false;
  bool registered_ = false;
  bool needsRebuild_ = true;
  bool moved_ = false;  // waiting in the physics' list of colliders to sync
  size_t slot_ = 0;     // place in the physics' list of colliders
};

class BoxCollider2D : public Collider2D {
 public:
  template <class F>
  void Fields(F& f) {
    f("size", size_);
    f("offset", offset_);
    f("isTrigger", isTrigger_);
  }

  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);
  Bounds2D WorldBounds() const override;

 protected:
  void BuildPieces(const Affine2& k, std::vector<ConvexPiece>& out) override;

 private:
  Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  template <class F>
  void Fields(F& f) {
    f("radius", radius_);
    f("offset", offset_);
    f("isTrigger", isTrigger_);
  }

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  Bounds2D WorldBounds() const override;

 protected:
  void BuildPieces(const Affine2& k, std::vector<ConvexPiece>& out) override;

 private:
  float radius_ = 0.5f;
};

/// A simple polygon (convex or concave, either winding, no self-crossing) in the node's
/// local frame. Outlines that are concave or longer than 8 points are split into convex
/// parts; an outline that cannot be split is refused with a log line and collides nowhere.
class PolygonCollider2D : public Collider2D {
 public:
  template <class F>
  void Fields(F& f) {
    f("points", points_);
    f("offset", offset_);
    f("isTrigger", isTrigger_);
  }

  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  Bounds2D WorldBounds() const override;

 protected:
  void BuildPieces(const Affine2& k, std::vector<ConvexPiece>& out) override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  std::vector<std::vector<Vec2>> localParts_;  // convex parts of the points, kept until they change
  bool split_ = false;                         // localParts_ matches the points
};

}  // namespace platform

#pragma once
// The 2D physics service: a Box2D world holding the live colliders and rigidbodies.
//
// Bodies follow their nodes lazily: the world tells the service which collider nodes moved
// (TransformWatcher), and before a query or a step only those colliders move (or rebuild their
// shape, when the scale changed), and so do the colliders whose editor fields were changed
// through their setters. So neither a query nor a frame costs more for the still colliders a
// scene holds.
//
// Trigger contacts: at FrameStage::Triggers the world steps, and when two colliders begin
// touching and at least one is a trigger, every live component on each of the two nodes
// gets OnTriggerEnter(the other collider). As in Box2D, contacts exist only when at least
// one of the two bodies is dynamic: static-static, kinematic-static and kinematic-kinematic
// pairs report nothing. Two solid colliders collide physically and report nothing.
// Contacts are delivered after the step, so a hook may destroy nodes freely.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/physics2d/rigidbody_2d.h"

class b2World;

namespace platform {

class Physics2D : public Service, private TransformWatcher {
 public:
  explicit Physics2D(World& world);
  ~Physics2D() override;

  Vec2 Gravity() const { return gravity_; }
  void SetGravity(Vec2 gravity);

  /// The top-most live collider containing the point, or null. Top-most is the nearest to the
  /// viewer (the lowest world z), then the last in a depth-first walk of the scene (later
  /// siblings and children draw on top): content lifts a collider above others by its z.
  Collider2D* OverlapPoint(Vec2 worldPoint);
  /// Every live collider containing the point, top-most first.
  std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint);

  /// Brings every body up to date with its node and its editor fields now. Queries and
  /// steps do this themselves for the colliders that moved or whose fields were set.
  void SyncTransforms();
  size_t ColliderCount() const { return colliderCount_; }

  void RunStage(FrameStage stage) override;
  bool IsBusy() const override;

  /// Whether `a` lies over `b` for a point query: nearer the viewer (lower z), then later in the
  /// depth-first walk of the world (scene roots, then kept roots; a node before its children;
  /// a node's colliders in component order).
  static bool Over(const Collider2D& a, const Collider2D& b);

 private:
  // The components report as they go live and stop being live.
  friend class Collider2D;
  friend class Rigidbody2D;
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  /// Brings the bodies up to date for a question about one collider.
  void SyncFor(Collider2D& collider);
  void TransformChanged(const Node& node) override;
  /// The collider is synced before the next query.
  void MarkMoved(Collider2D& collider);

  class ContactListener;
  friend class ContactListener;
  void SyncBody(Rigidbody2D& body);
  void SyncCollider(Collider2D& collider);
  void RebuildCollider(Collider2D& collider);
  void DetachFixtures(Collider2D& collider);
  void ApplyMass(Rigidbody2D& body);
  void ReassignBodies();
  Rigidbody2D* BodyFor(const Collider2D& collider) const;
  Affine2 ShapeTransform(const Collider2D& collider) const;
  void Step();
  void ContactBegan(Collider2D* a, Collider2D* b, bool sensor);
  void ContactEnded(Collider2D* a, Collider2D* b);
  void Deliver(Node& node, Collider2D& other);

  World& world_;
  std::unique_ptr<b2World> b2world_;
  std::unique_ptr<ContactListener> listener_;
  Vec2 gravity_{0, 0};
  void QuickSync();
  std::vector<Collider2D*> colliders_;  // in the order they came; null where one left
  size_t colliderCount_ = 0;
  std::vector<Collider2D*> moved_;       // to sync before the next query (Collider2D::moved_ set)
  uint64_t bodiesVersion_ = UINT64_MAX;  // hierarchy version the collider-to-body links match
  std::vector<Rigidbody2D*> bodies_;
  bool rebuilding_ = false;  // fixtures go away to come back at once: keep their contacts
  bool stepping_ = false;
  // Touching fixture pairs per collider pair: one enter per pair, however many parts touch.
  std::map<std::pair<Collider2D*, Collider2D*>, int> touching_;
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered_;
};

}  // namespace platform

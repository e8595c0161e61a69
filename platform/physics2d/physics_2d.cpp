#include "platform/physics2d/physics_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/log/log.h"

namespace platform {

namespace {

bool Same(const Affine2& x, const Affine2& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// A node's world transform as a body pose: position and the angle of its x axis. What
// remains (scale, skew) goes into the fixtures, so turning a node only moves its body.
struct Pose {
  b2Vec2 position;
  float angle;
};

Pose PoseOf(const Affine2& m) {
  float angle = (m.a == 0 && m.b == 0) ? 0 : std::atan2(m.b, m.a);
  return {{m.tx, m.ty}, angle};
}

bool Near(const Affine2& x, const Affine2& y) {
  float scale = 1 + std::max({std::fabs(x.a), std::fabs(x.b), std::fabs(x.c), std::fabs(x.d)});
  float tol = 1e-5f * scale;
  float tolT = 1e-5f * (scale + std::max(std::fabs(x.tx), std::fabs(x.ty)));
  return std::fabs(x.a - y.a) <= tol && std::fabs(x.b - y.b) <= tol && std::fabs(x.c - y.c) <= tol &&
         std::fabs(x.d - y.d) <= tol && std::fabs(x.tx - y.tx) <= tolT && std::fabs(x.ty - y.ty) <= tolT;
}

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      break;
  }
  return b2_staticBody;
}

Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// A convex piece as Box2D accepts it: points welded, at least a triangle, some area.
bool ValidPolygon(const std::vector<Vec2>& pts) {
  if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
  std::vector<Vec2> kept;
  for (Vec2 p : pts) {
    bool close = false;
    for (Vec2 q : kept)
      if ((p - q).Length() < b2_linearSlop) close = true;
    if (!close) kept.push_back(p);
  }
  if (kept.size() < 3) return false;
  float area = 0;
  for (size_t i = 0; i < kept.size(); ++i) {
    Vec2 a = kept[i], b = kept[(i + 1) % kept.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return std::fabs(area) > 4 * b2_linearSlop * b2_linearSlop;
}

}  // namespace

class Physics2D::ContactListener : public b2ContactListener {
 public:
  explicit ContactListener(Physics2D& physics) : physics_(physics) {}
  void BeginContact(b2Contact* contact) override {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    physics_.ContactBegan(ColliderOf(a), ColliderOf(b), a->IsSensor() || b->IsSensor());
  }
  void EndContact(b2Contact* contact) override {
    physics_.ContactEnded(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
  }

 private:
  Physics2D& physics_;
};

Physics2D::Physics2D(World& world)
    : world_(world),
      b2world_(std::make_unique<b2World>(b2Vec2{0, 0})),
      listener_(std::make_unique<ContactListener>(*this)) {
  b2world_->SetContactListener(listener_.get());
  world_.AddTransformWatcher(*this);
}

Physics2D::~Physics2D() {
  world_.RemoveTransformWatcher(*this);
  b2world_->SetContactListener(nullptr);
  for (Collider2D* c : colliders_) {
    if (!c) continue;
    c->registered_ = false;
    c->moved_ = false;
    c->body_ = nullptr;
    c->fixtures_.clear();
  }
  for (Rigidbody2D* r : bodies_) {
    r->registered_ = false;
    r->body_ = nullptr;
  }
}

void Physics2D::SetGravity(Vec2 gravity) {
  gravity_ = gravity;
  b2world_->SetGravity({gravity.x, gravity.y});
}

// Registration.

void Physics2D::AddCollider(Collider2D& c) {
  if (c.registered_) return;
  c.registered_ = true;
  c.needsRebuild_ = true;
  c.syncedTransform_ = {0, 0, 0, 0, 0, 0};
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  ++colliderCount_;
  c.GetNode().WatchTransform(true);
  MarkMoved(c);
}

void Physics2D::RemoveCollider(Collider2D& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  DetachFixtures(c);
  // A hole, filled when the holes are many: a scene of many colliders removes one at a time.
  if (c.slot_ < colliders_.size() && colliders_[c.slot_] == &c) colliders_[c.slot_] = nullptr;
  --colliderCount_;
  if (colliders_.size() > 32 && colliderCount_ < colliders_.size() / 2) {
    std::erase(colliders_, nullptr);
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot_ = i;
  }
  if (c.moved_) {
    c.moved_ = false;
    std::erase(moved_, &c);
  }
  bool othersOnNode = false;
  for (auto& comp : c.GetNode().Components())
    if (auto* other = dynamic_cast<Collider2D*>(comp.get()); other && other != &c && other->registered_)
      othersOnNode = true;
  if (!othersOnNode) c.GetNode().WatchTransform(false);
  std::erase_if(touching_, [&](auto& e) { return e.first.first == &c || e.first.second == &c; });
}

void Physics2D::MarkMoved(Collider2D& c) {
  if (!c.registered_ || c.moved_) return;
  c.moved_ = true;
  moved_.push_back(&c);
}

void Physics2D::TransformChanged(const Node& node) {
  for (auto& comp : node.Components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get())) MarkMoved(*c);
}

void Physics2D::DetachFixtures(Collider2D& c) {
  if (c.body_) {
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    if (c.ownsBody_) b2world_->DestroyBody(c.body_);
  }
  c.fixtures_.clear();
  c.body_ = nullptr;
  c.ownsBody_ = false;
  c.rigidbody_ = nullptr;
  c.needsRebuild_ = true;
  MarkMoved(c);
}

void Physics2D::AddBody(Rigidbody2D& r) {
  if (r.registered_) return;
  r.registered_ = true;
  Pose pose = PoseOf(r.GetNode().LocalToWorld());
  b2BodyDef def;
  def.type = ToB2(r.bodyType);
  def.position = pose.position;
  def.angle = pose.angle;
  def.linearVelocity = {r.velocity_.x, r.velocity_.y};
  def.angularVelocity = r.angularVelocity_ * kDegToRad;
  def.gravityScale = r.gravityScale;
  def.linearDamping = r.linearDrag;
  def.angularDamping = r.angularDrag;
  def.fixedRotation = r.freezeRotation;
  def.allowSleep = false;  // a sleeping body would miss contacts when its node is moved by hand
  r.body_ = b2world_->CreateBody(&def);
  r.builtType_ = r.bodyType;
  r.builtFreeze_ = r.freezeRotation;
  r.syncedTransform_ = r.GetNode().LocalToWorld();
  bodies_.push_back(&r);
  // The node's colliders move onto this body at the next sync.
  rebuilding_ = true;
  for (Collider2D* c : colliders_)
    if (c && (&c->GetNode() == &r.GetNode() || c->GetNode().IsChildOf(&r.GetNode()))) DetachFixtures(*c);
  rebuilding_ = false;
  ApplyMass(r);
}

void Physics2D::RemoveBody(Rigidbody2D& r) {
  if (!r.registered_) return;
  r.registered_ = false;
  b2Vec2 v = r.body_->GetLinearVelocity();
  r.velocity_ = {v.x, v.y};
  r.angularVelocity_ = r.body_->GetAngularVelocity() * kRadToDeg;
  rebuilding_ = true;  // the colliders stay live on static bodies of their own
  for (Collider2D* c : colliders_)
    if (c && c->rigidbody_ == &r) DetachFixtures(*c);
  rebuilding_ = false;
  b2world_->DestroyBody(r.body_);
  r.body_ = nullptr;
  std::erase(bodies_, &r);
}

// Keeping bodies in step with their nodes.

void Physics2D::ApplyMass(Rigidbody2D& r) {
  r.builtMass_ = r.mass;
  if (r.body_->GetType() != b2_dynamicBody) return;
  b2MassData md;
  r.body_->GetMassData(&md);
  float mass = r.mass > 0 ? r.mass : 1;
  if (md.mass > 0) {
    md.I *= mass / md.mass;
  } else {
    md.center = {0, 0};
    md.I = 0;
  }
  md.mass = mass;
  r.body_->SetMassData(&md);
}

void Physics2D::SyncBody(Rigidbody2D& r) {
  if (r.bodyType != r.builtType_) {
    rebuilding_ = true;  // Box2D ends a body's contacts when its type changes
    r.body_->SetType(ToB2(r.bodyType));
    rebuilding_ = false;
    r.builtType_ = r.bodyType;
    ApplyMass(r);
  }
  if (r.freezeRotation != r.builtFreeze_) {
    r.body_->SetFixedRotation(r.freezeRotation);
    r.builtFreeze_ = r.freezeRotation;
    ApplyMass(r);
  }
  if (r.mass != r.builtMass_) ApplyMass(r);
  r.body_->SetGravityScale(r.gravityScale);
  r.body_->SetLinearDamping(r.linearDrag);
  r.body_->SetAngularDamping(r.angularDrag);
  const Affine2& m = r.GetNode().LocalToWorld();
  if (!Same(m, r.syncedTransform_)) {
    Pose pose = PoseOf(m);
    r.body_->SetTransform(pose.position, pose.angle);
    r.syncedTransform_ = m;
  }
}

void Physics2D::SyncCollider(Collider2D& c) {
  if (!c.registered_) return;
  const Affine2& m = c.GetNode().LocalToWorld();
  if (!Same(m, c.syncedTransform_)) {
    c.syncedTransform_ = m;
    if (c.ownsBody_ && c.body_) {
      Pose pose = PoseOf(m);
      c.body_->SetTransform(pose.position, pose.angle);
    }
    if (!c.needsRebuild_ && !Near(ShapeTransform(c), c.builtShape_)) c.needsRebuild_ = true;
  }
  if (c.needsRebuild_) {
    RebuildCollider(c);
  } else if (c.isTrigger_ != c.builtTrigger_) {
    for (b2Fixture* f : c.fixtures_) f->SetSensor(c.isTrigger_);
    c.builtTrigger_ = c.isTrigger_;
  }
}

Rigidbody2D* Physics2D::BodyFor(const Collider2D& c) const {
  if (bodies_.empty()) return nullptr;
  for (const Node* n = &c.GetNode(); n; n = n->Parent())
    for (Rigidbody2D* r : bodies_)
      if (&r->GetNode() == n) return r;
  return nullptr;
}

Affine2 Physics2D::ShapeTransform(const Collider2D& c) const {
  const Affine2& m = c.syncedTransform_;
  Pose pose = PoseOf(c.rigidbody_ ? c.rigidbody_->GetNode().LocalToWorld() : m);
  Affine2 body = Affine2::TRS({pose.position.x, pose.position.y}, pose.angle * kRadToDeg, {1, 1});
  Affine2 k = body.Inverse() * m;
  if (!c.rigidbody_) k.tx = k.ty = 0;  // exactly at its own body's origin
  return k;
}

void Physics2D::ReassignBodies() {
  if (bodiesVersion_ == world_.HierarchyVersion()) return;
  bodiesVersion_ = world_.HierarchyVersion();
  if (bodies_.empty()) return;  // every collider is on a body of its own already
  rebuilding_ = true;           // moving to another body keeps what it touches
  for (Collider2D* c : colliders_)
    if (c && c->body_ && BodyFor(*c) != c->rigidbody_) DetachFixtures(*c);
  rebuilding_ = false;
}

void Physics2D::RebuildCollider(Collider2D& c) {
  if (c.body_) {
    rebuilding_ = true;
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    rebuilding_ = false;
    c.fixtures_.clear();
  } else if (Rigidbody2D* r = BodyFor(c)) {
    c.body_ = r->body_;
    c.ownsBody_ = false;
    c.rigidbody_ = r;
  } else {
    Pose pose = PoseOf(c.syncedTransform_);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = pose.position;
    def.angle = pose.angle;
    c.body_ = b2world_->CreateBody(&def);
    c.ownsBody_ = true;
    c.rigidbody_ = nullptr;
  }
  Affine2 shape = ShapeTransform(c);
  std::vector<ConvexPiece> pieces;
  c.BuildPieces(shape, pieces);
  for (const ConvexPiece& piece : pieces) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef def;
    if (piece.circle) {
      if (!(piece.radius > 0)) continue;
      circle.m_p = {piece.center.x, piece.center.y};
      circle.m_radius = piece.radius;
      def.shape = &circle;
    } else {
      if (!ValidPolygon(piece.points)) continue;  // scaled flat: nothing to touch
      std::vector<b2Vec2> pts;
      for (Vec2 p : piece.points) pts.push_back({p.x, p.y});
      polygon.Set(pts.data(), int32(pts.size()));
      def.shape = &polygon;
    }
    def.isSensor = c.isTrigger_;
    def.density = 1;
    def.friction = 0.4f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixtures_.push_back(c.body_->CreateFixture(&def));
  }
  c.builtShape_ = shape;
  c.builtTrigger_ = c.isTrigger_;
  c.needsRebuild_ = false;
  if (c.rigidbody_) ApplyMass(*c.rigidbody_);
}

void Physics2D::SyncTransforms() {
  ReassignBodies();
  for (Rigidbody2D* r : bodies_) SyncBody(*r);
  for (Collider2D* c : moved_) c->moved_ = false;
  moved_.clear();
  for (Collider2D* c : colliders_)
    if (c) SyncCollider(*c);
}

void Physics2D::SyncFor(Collider2D& c) {
  QuickSync();
  SyncCollider(c);
}

void Physics2D::QuickSync() {
  ReassignBodies();
  for (Rigidbody2D* r : bodies_) SyncBody(*r);
  // Syncing reads transforms and writes none, so no collider joins the list meanwhile.
  std::vector<Collider2D*> moved;
  moved.swap(moved_);
  for (Collider2D* c : moved) {
    c->moved_ = false;
    SyncCollider(*c);
  }
  moved.clear();
  if (moved_.empty()) moved_.swap(moved);  // keep the capacity
}

// Point queries.

bool Physics2D::Over(const Collider2D& a, const Collider2D& b) {
  float za = a.GetNode().WorldPosition().z, zb = b.GetNode().WorldPosition().z;
  if (za != zb) return za < zb;
  const Node& na = a.GetNode();
  const Node& nb = b.GetNode();
  if (&na == &nb) {
    for (auto& comp : na.Components()) {
      if (comp.get() == &a) return false;  // a comes first: b lies over it
      if (comp.get() == &b) return true;
    }
    return false;
  }
  // Later in the walk lies over: only colliders under one point are compared, so no walk of the
  // whole world is needed.
  return World::Precedes(nb, na);
}

namespace {

// A point on the seam between two convex pieces of one outline (a polygon split in parts, or
// neighbouring colliders sharing an edge) can fall outside both by rounding; a finger there is
// on the shape. So a polygon also counts a point this close outside one of its edges.
constexpr float kSeamTolerance = 1e-4f;

bool TouchesPoint(const b2Fixture& f, b2Vec2 point) {
  if (f.TestPoint(point)) return true;
  if (f.GetType() != b2Shape::e_polygon) return false;
  const auto& polygon = *static_cast<const b2PolygonShape*>(f.GetShape());
  const b2Vec2 local = b2MulT(f.GetBody()->GetTransform(), point);
  for (int i = 0; i < polygon.m_count; ++i)
    if (b2Dot(polygon.m_normals[i], local - polygon.m_vertices[i]) > kSeamTolerance) return false;
  return true;
}

struct PointQuery : b2QueryCallback {
  b2Vec2 point;
  std::vector<Collider2D*>* all = nullptr;
  Collider2D* best = nullptr;
  bool ReportFixture(b2Fixture* f) override {
    if (!TouchesPoint(*f, point)) return true;
    Collider2D* c = ColliderOf(f);
    if (all)
      all->push_back(c);
    else if (!best || Physics2D::Over(*c, *best))
      best = c;
    return true;
  }
};
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vec2 p) {
  if (colliderCount_ == 0 || stepping_) return nullptr;
  QuickSync();
  PointQuery q;
  q.point = {p.x, p.y};
  b2AABB box{{p.x - 1e-4f, p.y - 1e-4f}, {p.x + 1e-4f, p.y + 1e-4f}};
  b2world_->QueryAABB(&q, box);
  return q.best;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p) {
  std::vector<Collider2D*> out;
  if (colliderCount_ == 0 || stepping_) return out;
  QuickSync();
  PointQuery q;
  q.point = {p.x, p.y};
  q.all = &out;
  b2AABB box{{p.x - 1e-4f, p.y - 1e-4f}, {p.x + 1e-4f, p.y + 1e-4f}};
  b2world_->QueryAABB(&q, box);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());  // several parts of one polygon
  std::stable_sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return Over(*a, *b); });
  return out;
}

// Stepping and contacts.

void Physics2D::ContactBegan(Collider2D* a, Collider2D* b, bool sensor) {
  // The pair's key is ordered; the delivery keeps Box2D's order, which is repeatable.
  auto [it, first] = touching_.try_emplace(a < b ? std::pair{a, b} : std::pair{b, a}, 0);
  ++it->second;
  if (first && sensor) entered_.emplace_back(a, b);
}

void Physics2D::ContactEnded(Collider2D* a, Collider2D* b) {
  if (a > b) std::swap(a, b);
  auto it = touching_.find({a, b});
  if (it == touching_.end()) return;
  if (--it->second <= 0 && !rebuilding_) touching_.erase(it);
}

void Physics2D::Step() {
  QuickSync();
  float dt = world_.GetTime().deltaTime;
  std::vector<std::pair<Rigidbody2D*, b2Vec2>> restore;
  for (Rigidbody2D* r : bodies_) {
    if (!r->hasMoveTarget_) continue;
    r->hasMoveTarget_ = false;
    b2Vec2 target{r->moveTarget_.x, r->moveTarget_.y};
    // Box2D caps a step's travel; a longer move is a jump to the target.
    bool sweep = (target - r->body_->GetPosition()).Length() < 0.9f * b2_maxTranslation;
    if (dt > 0 && sweep && r->body_->GetType() != b2_staticBody) {
      restore.emplace_back(r, r->body_->GetLinearVelocity());
      r->body_->SetLinearVelocity((1 / dt) * (target - r->body_->GetPosition()));
    } else {
      r->body_->SetTransform(target, r->body_->GetAngle());
    }
  }
  stepping_ = true;
  b2world_->Step(dt, 8, 3);
  stepping_ = false;
  for (auto& [r, v] : restore) r->body_->SetLinearVelocity(v);
  std::erase_if(touching_, [](auto& e) { return e.second <= 0; });  // parts rebuilt, then apart

  // Nodes follow their moving bodies.
  for (Rigidbody2D* r : bodies_) {
    if (r->body_->GetType() == b2_staticBody) continue;
    Pose before = PoseOf(r->syncedTransform_);
    b2Vec2 p = r->body_->GetPosition();
    float angle = r->body_->GetAngle();
    if (p == before.position && angle == before.angle) continue;
    Node& node = r->GetNode();
    node.SetWorldPosition({p.x, p.y, node.WorldPosition().z});
    if (angle != before.angle)
      node.SetWorldRotation(node.WorldRotation() + (angle - before.angle) * kRadToDeg);
    r->syncedTransform_ = node.LocalToWorld();
  }
}

void Physics2D::Deliver(Node& node, Collider2D& other) {
  Ref<Node> nodeRef(&node);
  Ref<Collider2D> otherRef(&other);
  for (size_t i = 0; i < node.Components().size(); ++i) {
    if (!nodeRef || !otherRef || !other.registered_) return;
    Component* c = node.Components()[i].get();
    if (!c->IsDestroyed() && c->IsLive()) c->OnTriggerEnter(other);
  }
}

void Physics2D::RunStage(FrameStage stage) {
  if (stage != FrameStage::Triggers) return;
  if (bodies_.empty()) {  // contacts need a dynamic body, and nothing moves by itself
    touching_.clear();
    entered_.clear();
    // Box2D lists every fixture made or moved until its next step, and every fixture removed
    // searches that list: unstepped, it grew with each collider a scene ever made or moved
    // (memory, and removals slower the longer the game ran). A step of no time empties it;
    // static colliders never touch each other, so it reports and moves nothing. (Forces are
    // left alone: clearing them walks every body, one per collider here, and none has any.)
    stepping_ = true;
    b2world_->SetAutoClearForces(false);
    b2world_->Step(0, 0, 0);
    b2world_->SetAutoClearForces(true);
    stepping_ = false;
    return;
  }
  Step();
  auto entered = std::move(entered_);
  entered_.clear();
  for (auto& [refA, refB] : entered) {
    Collider2D* a = refA.Get();
    Collider2D* b = refB.Get();
    if (!a || !b || !a->registered_ || !b->registered_) continue;
    Deliver(a->GetNode(), *b);
    a = refA.Get();
    b = refB.Get();
    if (!a || !b || !a->registered_ || !b->registered_) continue;
    Deliver(b->GetNode(), *a);
  }
}

bool Physics2D::IsBusy() const {
  for (Rigidbody2D* r : bodies_) {
    if (r->body_->GetType() == b2_staticBody) continue;
    if (r->hasMoveTarget_ || r->body_->GetLinearVelocity().LengthSquared() > 0 ||
        r->body_->GetAngularVelocity() != 0)
      return true;
    if (r->body_->GetType() == b2_dynamicBody && r->gravityScale != 0 && (gravity_.x != 0 || gravity_.y != 0))
      return true;
  }
  return false;
}

}  // namespace platform

/*
 * Keeps a tree in which each parent owns its children, and caches two things that depend on the
 * ancestors: whether a node is active, and its world transform. Activity is pushed down the
 * subtree at once when a node is switched, while transforms are only marked stale and worked out
 * on the next read. The world is told of name, activation and component changes as they happen.
 * Components reach the world's scheduler through their node, so they must be attached first.
 */
#include "platform/core/node.h"

#include <algorithm>

#include "platform/core/world.h"

namespace platform {

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Node::~Node() {
  // Children first, then components: a component's destructor may still look at its node.
  children_.clear();
  components_.clear();
  if (named_) world_->ForgetName(*this);
}

void Node::SetName(std::string name) {
  // The old name has to be forgotten before name_ changes, since ForgetName is given only the node
  // to go by.
  if (named_) world_->ForgetName(*this);
  name_ = std::move(name);
  if (inWorld_ && !destroyed_) world_->NoteName(*this);
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy(true);
}

// Reads the parent's cached flag, so a parent must be refreshed before its children. Only the node
// where the change began passes notify, and NodeActivationChanged comes last, when the whole
// subtree holds its new flags. Switching on a child of an inactive parent leaves its flag false,
// so nothing is reported.
void Node::RefreshActiveInHierarchy(bool notify) {
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  bool now = parentActive && activeSelf_;
  bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  if (changed && activationWatched_ && inWorld_) world_->ActivationChanged(*this);
  for (auto& ch : children_) ch->RefreshActiveInHierarchy(false);
  if (notify && inWorld_ && changed) world_->NodeActivationChanged(*this);
}

void Node::MarkTransformDirty() const {
  // Children of a stale node are stale already: a node is fresh only with all its ancestors,
  // since reading a transform reads its parent's first. So a watched node turning stale is
  // every change there is to hear.
  if (transformDirty_) return;
  transformDirty_ = true;
  if (transformWatched_) world_->TransformChanged(*this);
  for (auto& ch : children_) ch->MarkTransformDirty();
}

void Node::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkTransformDirty();
}
void Node::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkTransformDirty();
}
void Node::SetLocalEulerAngles(Vec3 degrees) {
  localRotationX_ = degrees.x;
  localRotationY_ = degrees.y;
  localRotation_ = degrees.z;
  MarkTransformDirty();
}
void Node::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkTransformDirty();
}

const Affine2& Node::LocalToWorld() const {
  if (transformDirty_) {
    // A turn about z alone takes the simpler form; an angle about x or y needs the full rotation,
    // which can mirror the node or turn it edge-on.
    Affine2 local = localRotationX_ == 0 && localRotationY_ == 0
                        ? Affine2::TRS(localPosition_.XY(), localRotation_, localScale_.XY())
                        : Affine2::TRS(localPosition_.XY(), LocalEulerAngles(), localScale_.XY());
    if (parent_) {
      localToWorld_ = parent_->LocalToWorld() * local;
      // Depth only adds up: a parent at z 2 and a child at 3 give 5, whatever the parent's scale.
      // The parent's worldZ_ is current here because the line above has just called its
      // LocalToWorld.
      worldZ_ = parent_->worldZ_ + localPosition_.z;
    } else {
      localToWorld_ = local;
      worldZ_ = localPosition_.z;
    }
    transformDirty_ = false;
  }
  return localToWorld_;
}

Vec3 Node::WorldPosition() const {
  const Affine2& m = LocalToWorld();
  return {m.tx, m.ty, worldZ_};
}

void Node::SetWorldPosition(Vec3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  // Under a parent at (10, 0) with scale 2, the world point (16, 4) becomes local (3, 2). A parent
  // with a zero scale has no inverse and Inverse gives the identity, so x and y are then stored
  // unchanged.
  Vec2 local = parent_->LocalToWorld().Inverse().Apply(p.XY());
  parent_->LocalToWorld();  // brings the parent's z up to date
  SetLocalPosition({local.x, local.y, p.z - parent_->worldZ_});
}

// Sums the z angles up the chain without wrapping, so 350 under a parent at 20 gives 370. Turns
// about x or y and mirroring scales do not enter.
float Node::WorldRotation() const {
  return parent_ ? parent_->WorldRotation() + localRotation_ : localRotation_;
}

void Node::SetWorldRotation(float degrees) {
  SetLocalRotation(parent_ ? degrees - parent_->WorldRotation() : degrees);
}

// Multiplies the scales axis by axis and leaves out any rotation between the levels, so under a
// turned parent with uneven scale it is only an approximation.
Vec3 Node::LossyScale() const {
  if (!parent_) return localScale_;
  Vec3 p = parent_->LossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

int Node::SiblingIndex() const {
  if (parent_) {
    // The place noted last time, checked; when children moved since, the whole family is
    // numbered again (a row of hundreds of letters is asked about often and changes rarely).
    const auto& siblings = parent_->children_;
    if (siblingSlot_ < siblings.size() && siblings[siblingSlot_].get() == this) return int(siblingSlot_);
    for (size_t i = 0; i < siblings.size(); ++i) siblings[i]->siblingSlot_ = i;
    return siblingSlot_ < siblings.size() && siblings[siblingSlot_].get() == this ? int(siblingSlot_) : -1;
  }
  if (!inWorld_) return 0;
  auto roots = world_->Roots();
  auto it = std::find(roots.begin(), roots.end(), this);
  return it == roots.end() ? -1 : int(it - roots.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;  // root order is the order of creation
  auto& list = parent_->children_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == this; });
  if (it == list.end()) return;
  auto self = std::move(*it);
  list.erase(it);
  // Clamped after the erase, when the list is one shorter: among 4 siblings, index 9 becomes 3,
  // the last place.
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, std::move(self));
  world_->TouchHierarchy();
}

void Node::SetParent(Node* parent, bool keepWorldPosition) {
  const bool cycle = parent == this || (parent && parent->IsChildOf(this));
  JEJAK_ASSERT(!cycle, "a node moved under itself or under one of its own descendants");
  // Where asserts are off, a cycle is still refused here; otherwise the walks up the parents, as
  // in Root and IsChildOf, would never end.
  if (parent == parent_ || cycle) return;
  // A destroyed node stays with its tree until freed; a live one moved under it would be freed unannounced.
  if (destroyed_ || (parent && parent->IsDestroyed())) return;
  // The world values must be read before Reparent, because afterwards the same getters answer for
  // the new parent.
  Vec3 wp = WorldPosition();
  float wr = WorldRotation();
  Vec3 ws = LossyScale();
  world_->Reparent(*this, parent, -1);
  if (keepWorldPosition) {
    SetWorldPosition(wp);
    SetWorldRotation(wr);
    if (parent_) {
      Vec3 ps = parent_->LossyScale();
      // A world scale of 6 under a parent scale of 3 gives a local 2. A parent axis of zero keeps
      // the world value, avoiding a division by zero.
      auto div = [](float a, float b) { return b == 0 ? a : a / b; };
      SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    } else {
      SetLocalScale(ws);
    }
  }
}

// A node does not count as its own child, and a null ancestor gives false.
bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

// Goes down one level for each part between slashes, taking the first child of that name that is
// not destroyed. It does not go back to try a later twin: with two children named A, "A/B" looks
// only in the first. An empty path gives null.
Node* Node::Find(std::string_view path) const {
  const Node* n = this;
  while (!path.empty() && n) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& ch : n->children_)
      if (ch->name_ == part && !ch->destroyed_) {
        next = ch.get();
        break;
      }
    n = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(n == this ? nullptr : n);
}

Node& Node::CreateChild(std::string name) {
  return world_->CreateNode(std::move(name), this);
}

void Node::KeepAcrossScenes() {
  world_->KeepAcrossScenes(*Root());
}
bool Node::IsKeptAcrossScenes() const {
  return world_->IsKept(*const_cast<Node*>(this)->Root());
}

// The node owns the component, and node_ is set, before the world hears of it, so code run from
// ComponentAttached can already use GetNode. On a node that is not yet in the world the component
// is not announced here.
Component& Node::AttachComponent(std::unique_ptr<Component> c) {
  Component& ref = *c;
  c->node_ = this;
  components_.push_back(std::move(c));
  world_->TouchComponents();
  if (inWorld_) world_->ComponentAttached(ref);
  return ref;
}

// Passes ownership to the caller, so dropping the result frees the whole subtree; null means the
// node was not a child of this one. The active flags are not refreshed here or in AdoptChild.
std::unique_ptr<Node> Node::DetachChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  owned->MarkTransformDirty();
  return owned;
}

void Node::AdoptChild(std::unique_ptr<Node> child, int index) {
  child->parent_ = this;
  child->MarkTransformDirty();
  // An index out of range, such as the -1 that SetParent passes on, puts the child last.
  if (index < 0 || index > int(children_.size())) index = int(children_.size());
  children_.insert(children_.begin() + index, std::move(child));
}

// Component operations that need the world live here beside the node's.
namespace {
// The scheduler sees a component through its lifeline, so it can drop the entries of a
// component that is gone.
ScheduleOwner OwnerOf(const Component* c) {
  // The test looks only at the lifeline and not at the component, whose memory may be gone by
  // then.
  return {c, c->GetLifeline(),
          [](const void* lifeline) { return static_cast<const Lifeline*>(lifeline)->object != nullptr; }};
}
}  // namespace

World& Component::GetWorld() const {
  return node_->GetWorld();
}

bool Component::IsLive() const {
  return enabled_ && state_ != Lifecycle::Destroyed && node_ && node_->ActiveInHierarchy() &&
         node_->IsInWorld();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (node_) node_->GetWorld().TouchComponents();
  // ComponentAttached is called for switching off as well as on, so enabled_ must already hold the
  // new value.
  if (node_ && node_->IsInWorld()) node_->GetWorld().ComponentAttached(*this);
}

void Component::Invoke(std::function<void()> call, float delaySeconds) {
  GetWorld().GetScheduler().Schedule(OwnerOf(this), std::move(call), delaySeconds);
}
void Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float intervalSeconds) {
  // A negative interval is raised to 0 and still passed as an interval, unlike the single call in
  // Invoke, which gives none.
  GetWorld().GetScheduler().Schedule(OwnerOf(this), std::move(call), delaySeconds,
                                     std::max(0.0f, intervalSeconds));
}
void Component::CancelInvoke() {
  GetWorld().GetScheduler().Cancel(this);
}
bool Component::IsInvoking() const {
  return GetWorld().GetScheduler().HasPending(this);
}

RoutineId Component::StartRoutine(Routine routine) {
  World& w = GetWorld();
  // The current frame number goes along with the routine, whose first step ran before this call.
  return w.GetScheduler().Adopt(OwnerOf(this), std::move(routine), w.GetTime().frameCount);
}
void Component::StopRoutine(RoutineId id) {
  GetWorld().GetScheduler().Stop(id);
}
void Component::StopAllRoutines() {
  GetWorld().GetScheduler().StopAll(this);
}

}  // namespace platform

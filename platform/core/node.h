#pragma once
// A scene node: name, tag, active flag, a transform in a parent/children hierarchy,
// and the components attached to it. Parents own their children; nodes are created
// and destroyed through the World so that the lifecycle calls happen in order.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/assert.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {

class World;
class Component;

class Node : public Object {
 public:
  Node(World& world, std::string name);
  ~Node() override;

  World& GetWorld() const { return *world_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  /// The node's own flag; a node is live only when it and every ancestor are active.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Transform. Rotation is in degrees about z; z of positions only translates. A node may
  // also turn about x and y (Euler angles): the scene is seen along z, so for drawing and
  // hit-testing a half turn about x or y is a mirror. Nodes turned about z alone keep the
  // plain fast path.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  /// About z.
  float LocalRotation() const { return localRotation_; }
  /// About z; the turns about x and y stay.
  void SetLocalRotation(float degrees);
  Vec3 LocalEulerAngles() const { return {localRotationX_, localRotationY_, localRotation_}; }
  void SetLocalEulerAngles(Vec3 degrees);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  /// The sum of the turns about z along the parent chain (mirrors not counted).
  float WorldRotation() const;
  void SetWorldRotation(float degrees);
  /// Product of the scales along the parent chain (exact without skew).
  Vec3 LossyScale() const;
  const Affine2& LocalToWorld() const;
  /// While watched, the world's transform watchers hear each time this node's world transform
  /// may have changed since it was last read (it turns stale; reading it again re-arms).
  void WatchTransform(bool watch) { transformWatched_ = watch; }
  /// While watched, the world's activation watchers hear each time this node's active-in-hierarchy
  /// state changes (its own switch, an ancestor's, or a move to another parent).
  void WatchActivation(bool watch) { activationWatched_ = watch; }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

  // Hierarchy.
  Node* Parent() const { return parent_; }
  Node* Root();
  size_t ChildCount() const { return children_.size(); }
  /// The child at `index`, or null when there are fewer children (content that may lack it).
  Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  /// The child at `index`, which the caller knows exists: a wrong index is a programmer error.
  Node& ChildAt(size_t index) const {
    JEJAK_ASSERT(index < children_.size(), "child index out of range");
    return *children_[index];
  }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  /// Position among the parent's children (or among the scene's roots).
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  /// Moves this node under `parent` (nullptr: a root of the active scene).
  void SetParent(Node* parent, bool keepWorldPosition = true);
  bool IsChildOf(const Node* ancestor) const;
  /// A direct child by name, or a '/'-separated path of names below this node.
  Node* Find(std::string_view path) const;
  /// Creates an empty child node.
  Node& CreateChild(std::string name);

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInParent() const;  // this node first, then ancestors
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;  // this node first
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// Keeps this root node (and its subtree) alive across scene loads.
  void KeepAcrossScenes();
  bool IsKeptAcrossScenes() const;
  bool IsDestroyed() const { return destroyed_; }
  /// Part of the world's hierarchy (not a tree still being built by a loader).
  bool IsInWorld() const { return inWorld_; }

  /// Puts a detached tree under this node, which is not in the world either (loaders build
  /// trees this way before World::Attach).
  void AdoptChild(std::unique_ptr<Node> child, int index = -1);

 private:
  friend class World;
  Component& AttachComponent(std::unique_ptr<Component> c);
  std::unique_ptr<Node> DetachChild(Node* child);
  void MarkTransformDirty() const;
  void RefreshActiveInHierarchy(bool notify);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool inWorld_ = false;

  Vec3 localPosition_{};
  float localRotation_ = 0;
  float localRotationX_ = 0, localRotationY_ = 0;
  Vec3 localScale_{1, 1, 1};
  mutable Affine2 localToWorld_{};
  mutable float worldZ_ = 0;
  mutable bool transformDirty_ = true;
  bool transformWatched_ = false;
  bool activationWatched_ = false;

  Node* parent_ = nullptr;
  mutable size_t siblingSlot_ = 0;  // where SiblingIndex last found this node among its siblings
  size_t nameSlot_ = 0;             // place in the world's list of live nodes of its name
  bool named_ = false;              // in that list
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  template <class T, class F>
  void VisitComponents(bool includeInactive, F&& f) const;
};

}  // namespace platform

#include "platform/core/component.h"

namespace platform {

template <class T, class... Args>
T& Node::AddComponent(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *c;
  static_cast<Component&>(ref).hasFrameStep_ = detail::HasFrameStep<T>();
  AttachComponent(std::move(c));
  return ref;
}

template <class T>
T* Node::GetComponent() const {
  for (auto& c : components_)
    if (!c->IsDestroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->IsDestroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* Node::GetComponentInParent() const {
  for (const Node* n = this; n; n = n->parent_)
    if (auto* t = n->GetComponent<T>()) return t;
  return nullptr;
}

template <class T, class F>
void Node::VisitComponents(bool includeInactive, F&& f) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (!c->IsDestroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) {
        if (!f(t)) return;
      }
  for (auto& ch : children_) ch->VisitComponents<T>(includeInactive, f);
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitComponents<T>(includeInactive, [&](T* t) {
    if (!found) found = t;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitComponents<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return true;
  });
  return out;
}

}  // namespace platform

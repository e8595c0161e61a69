#pragma once
// Component lifecycle contract
// ----------------------------
// OnLoaded       once, when the component first sits on a node that is active in the
//                hierarchy: for a loaded scene or a template copy after the whole tree
//                is built and its references are resolved (depth-first order); for a
//                component added at run time, inside AddComponent.
// OnActivated    after OnLoaded, and every time the component becomes live again
//                (its node active in the hierarchy and the component enabled).
// OnSceneStart   once, before the component's first OnFrame: in the start pass of the
//                next frame step (also for nodes created at run time, whichever frame).
// OnFrame        every frame while live, after OnSceneStart.
// OnDeactivated  when it stops being live (node switched off, component disabled,
//                destruction). Its routines stop when its node is switched off.
// OnDestroyed    once, when the component or its node is destroyed, if OnLoaded ran.
// CheckContent  once per scene file, after its tree is built and before anything loads: what of the
//                scene's content the component cannot work with refuses the whole scene (scene_loader).
// Pointer hooks reach components on the node under the pointer (see input/), trigger
// hooks components on a node whose collider touched another (see physics2d/).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class Node;
class World;
class Collider2D;
class Routine;
using RoutineId = unsigned long long;
struct PointerEvent;

/// Where a component is in its life (see the contract above). Only the world moves it on.
enum class Lifecycle : uint8_t {
  Created,      ///< on a node, OnLoaded not yet run
  Loaded,       ///< OnLoaded ran; not live, never started
  Activated,    ///< live, waiting for its OnSceneStart
  Running,      ///< live and started: OnFrame every frame
  Deactivated,  ///< started once, not live now
  Destroying,   ///< being told (OnDeactivated done, OnDestroyed running)
  Destroyed,    ///< gone for good; references to it are null
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  Node& GetNode() const {
    JEJAK_ASSERT(node_, "a component used before it is attached to a node");
    return *node_;
  }
  World& GetWorld() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on a node that is active in the hierarchy.
  bool IsLive() const;
  bool IsDestroyed() const { return state_ == Lifecycle::Destroyed; }
  bool HasStarted() const { return state_ == Lifecycle::Running || state_ == Lifecycle::Deactivated; }
  Lifecycle State() const { return state_; }

  // Lifecycle hooks (see the contract above).
  virtual void OnLoaded() {}
  virtual void OnActivated() {}
  virtual void OnSceneStart() {}
  virtual void OnFrame() {}
  virtual void OnDeactivated() {}
  virtual void OnDestroyed() {}

  // Pointer hooks: the press began on this node / the pointer is over it this frame /
  // it left the node / the press that began on this node ended (wherever the pointer is).
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerOver(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  /// Up over the same node the press began on.
  virtual void OnPointerClick(const PointerEvent&) {}

  /// Content this component cannot work with, in the scene being built from `sceneRoots` (its own
  /// node among them, nothing loaded yet): a description naming the field, or empty when it fits.
  virtual std::string CheckContent(const std::vector<std::unique_ptr<Node>>& /*sceneRoots*/) const {
    return {};
  }

  // Trigger hook: a collider on this node began touching `other`.
  virtual void OnTriggerEnter(Collider2D& /*other*/) {}

  // Scheduled calls of this component's own operations.
  void Invoke(std::function<void()> call, float delaySeconds);
  void InvokeRepeating(std::function<void()> call, float delaySeconds, float intervalSeconds);
  /// Cancels every scheduled call pending on this component.
  void CancelInvoke();
  bool IsInvoking() const;

  // Routines owned by this component: stopped when it is destroyed or its node switched off.
  /// Takes over a routine that has already run its first step; 0 when it already ended.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 private:
  friend class Node;
  friend class World;
  Node* node_ = nullptr;
  /// Live as last reported through OnActivated/OnDeactivated.
  bool Reported() const { return state_ == Lifecycle::Activated || state_ == Lifecycle::Running; }
  bool Ending() const { return state_ >= Lifecycle::Destroying; }

  bool enabled_ = true;  // the component's own switch; its life is state_
  Lifecycle state_ = Lifecycle::Created;
  long worldIndex_ = -1;      // slot in the world's frame list once loaded
  bool hasFrameStep_ = true;  // its class overrides OnFrame (set by Node::AddComponent)
};

namespace detail {
/// Whether T (or a base between it and Component) overrides OnFrame. An OnFrame that cannot be
/// named from here (not public) counts as an override.
template <class T>
constexpr bool HasFrameStep() {
  if constexpr (requires { &T::OnFrame; })
    return !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
  else
    return true;
}
}  // namespace detail

}  // namespace platform

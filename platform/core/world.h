#pragma once
// The world: the live scene, the nodes kept across scenes, the clock, the scheduler
// and the engine services (input, physics, tweens, drawing, ...).
//
// Frame order of Step():
//   1. time advances by the clock's delta
//   2. input: queued events become this frame's pointer and key state  (FrameStage::Input)
//   3. OnSceneStart of components that have not started
//   4. pointer events routed to UI elements, then 2D colliders          (FrameStage::Pointer),
//      then OnSceneStart of components those events created
//   5. OnFrame of every live, started component (only components whose class overrides
//      OnFrame are visited, so a scene of many still components costs nothing here)
//   6. scheduled calls, then routines
//   7. tweens                                                            (FrameStage::Tweens)
//   8. trigger contacts                                                  (FrameStage::Triggers)
//   9. end-of-frame destruction, then a requested scene load
//  10. drawing                                                           (FrameStage::Draw)
//  11. services settle what the frame did, such as making its stored writes
//      durable                                                           (FrameStage::EndOfFrame)
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/node.h"
#include "platform/schedule/scheduler.h"
#include "platform/time/time.h"

namespace platform {

enum class FrameStage { Input, Pointer, Tweens, Triggers, Draw, EndOfFrame };

/// "No frame is needed until input comes": what NextWake answers for a world at rest.
inline constexpr double kNoWake = std::numeric_limits<double>::infinity();

/// An engine module that lives in the world and may run at a stage of every frame.
class Service {
 public:
  virtual ~Service() = default;
  virtual void RunStage(FrameStage) {}
  /// True while the service has work that needs frames (an idle screen sleeps otherwise).
  virtual bool IsBusy() const { return false; }
  /// Seconds of game time from now until the service next needs a frame: 0 for the next frame,
  /// kNoWake when only input can give it work. A busy service needs the next frame.
  virtual double NextWake() const { return IsBusy() ? 0 : kNoWake; }
  /// The world slept `seconds` between two frames (a window at rest waiting for input): a service
  /// that follows time moves on by as much, without a frame (see World::PassIdleTime).
  virtual void PassIdleTime(double /*seconds*/) {}
  /// The game is put away (its window hidden or minimised) or brought back: nothing plays, moves
  /// or counts time meanwhile, and what was going on resumes as it was.
  virtual void SetSuspended(bool /*suspended*/) {}
  /// The game's window lost (false) or regained (true) the keyboard focus: another program is in
  /// front, the game plays on behind it.
  virtual void SetFocused(bool /*focused*/) {}
};

/// Told when a node that asked for it (Node::WatchTransform) may have a new world transform:
/// the node or one of its ancestors moved, turned, scaled or changed parent since the node's
/// transform was last read. Services that mirror node transforms (physics) follow only the
/// nodes that moved this way instead of comparing every node every frame.
class TransformWatcher {
 public:
  virtual void TransformChanged(const Node& node) = 0;

 protected:
  ~TransformWatcher() = default;
};

/// Told when a node that asked for it (Node::WatchActivation) becomes active or inactive in the
/// hierarchy, so a service can set aside what waits on a switched-off node instead of looking at
/// it every frame.
class ActivationWatcher {
 public:
  virtual void ActivationChanged(const Node& node) = 0;

 protected:
  ~ActivationWatcher() = default;
};

/// How far in from each side of the screen, in pixels, the window's edges are covered (a phone's
/// notch or rounded corners, its home bar): what the system reports, none on a desktop window.
struct ScreenInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ScreenInsets&) const = default;
};

/// Builds the root nodes of a scene by name; false with a message when it cannot.
using SceneBuilder = std::function<bool(World&, const std::string& name,
                                        std::vector<std::unique_ptr<Node>>& roots, std::string& error)>;

class World {
 public:
  explicit World(std::unique_ptr<Clock> clock = std::make_unique<FixedStepClock>());
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const Time& GetTime() const { return time_; }
  Scheduler& GetScheduler() { return scheduler_; }
  void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

  /// The service of type T, created on first use (T needs a constructor taking World&).
  template <class T>
  T& Get();
  template <class T>
  T* Find() const;

  // Nodes.
  /// A new node in the active scene (a root when parent is null); components added to
  /// it are loaded at once.
  Node& CreateNode(std::string name, Node* parent = nullptr);
  /// A node outside the world, for building a tree before it goes live (loaders).
  std::unique_ptr<Node> NewDetachedNode(std::string name);
  /// Puts a detached tree into the world under parent (null: a root of the active scene),
  /// then loads and activates its components depth-first.
  Node& Attach(std::unique_ptr<Node> tree, Node* parent = nullptr, int siblingIndex = -1);

  /// Removes the node from the scene now: its components are told, references to it
  /// become null at once; the memory is freed at the end of the frame.
  void DestroyNow(Node& node);
  /// Destroys the node at the end of this frame (references stay valid until then).
  void Destroy(Node& node);
  void Destroy(Node& node, float delaySeconds);
  void DestroyComponent(Component& component);

  // Finding (live nodes only, in the active scene and the kept nodes).
  Node* FindByName(std::string_view name) const;
  Node* FindWithTag(std::string_view tag) const;
  std::vector<Node*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const;
  /// Roots of the active scene, then the kept roots.
  std::vector<Node*> Roots() const;
  /// Whether `a` comes before `b` in a depth-first walk of Roots() (a node before its children,
  /// siblings in their order). Both in the world.
  static bool Precedes(const Node& a, const Node& b);
  const std::vector<std::unique_ptr<Node>>& SceneRoots() const { return sceneRoots_; }
  const std::vector<std::unique_ptr<Node>>& KeptRoots() const { return keptRoots_; }

  // Scenes.
  void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
  /// Scene names in build order; a scene's build index is its position here.
  void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  const std::vector<std::string>& BuildList() const { return buildList_; }
  /// Replaces the active scene now (start-up); false with the builder's message.
  [[nodiscard]] bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
  /// Replaces the active scene at the end of this frame. A scene that fails to build is
  /// refused with a log line and the current scene goes on.
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  const std::string& ActiveSceneName() const { return activeScene_; }
  int ActiveSceneIndex() const;
  /// Called after every scene load with the new scene's name.
  void OnSceneLoaded(std::function<void(const std::string&)> listener) {
    sceneLoadedListeners_.push_back(std::move(listener));
  }

  // Frames.
  void Step();
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  /// Nothing is scheduled or running that needs another frame soon.
  bool IsIdle() const;
  /// Seconds of game time from now until something needs a frame: 0 when the next frame is
  /// needed (a tween plays, a routine waits for the next frame or a condition, a start or a scene
  /// load is pending), kNoWake when only input can change the world. The scheduler's waits, the
  /// services and the requests of WakeWithin count. A window at rest sleeps that long, unless
  /// input comes first; headless runs step every frame whatever it says.
  double NextWake() const;
  /// For what counts time in its every-frame call rather than through the scheduler: the world
  /// needs a frame within `seconds` (0: the next one). A request lasts until the next frame
  /// begins, so ask again in every frame while it holds.
  void WakeWithin(double seconds) { wakeRequest_ = std::min(wakeRequest_, std::max(0.0, seconds)); }
  /// The loop slept `seconds` without stepping (a window at rest waiting for input): game time
  /// moves on by as much, the scheduler's waits and the services count it, and the next frame's
  /// delta leaves it out. So what waits for a time wakes on time, while what starts in the frame
  /// after the sleep (a tween a tap begins) starts from its beginning, not seconds into it.
  void PassIdleTime(double seconds);
  /// The game is put away (true) or back (false): every service hears it (sounds pause and
  /// resume as they were). While put away the loop does not step; Resume's `awaySeconds` is left
  /// out of the next frame's delta and counts for nothing, so timers and waits stand still.
  void Suspend();
  void Resume(double awaySeconds);
  bool Suspended() const { return suspended_; }
  /// The window lost (false) or regained (true) the focus: every service hears it (the music
  /// plays lower behind another program).
  void SetFocused(bool focused);
  bool Focused() const { return focused_; }

  void RequestQuit() { quitRequested_ = true; }
  /// Forgets a requested quit (a soak run that plays on).
  void CancelQuit() { quitRequested_ = false; }
  bool QuitRequested() const { return quitRequested_; }

  /// Screen size in pixels (set by the renderer or the headless driver).
  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size) { screenSize_ = size; }
  /// The covered edges of the screen: controls anchored to an edge of a screen canvas keep clear
  /// of them (RectTransform), the scenery still reaches the window's edges.
  ScreenInsets SafeAreaInsets() const { return safeAreaInsets_; }
  void SetSafeAreaInsets(ScreenInsets insets) { safeAreaInsets_ = insets; }

  /// Changes whenever a node is added, removed or moved: services cache what they derive
  /// from the hierarchy by it.
  uint64_t HierarchyVersion() const { return hierarchyVersion_; }
  /// Changes whenever a component is added, removed, switched on or off: what is derived from
  /// which components a node has (a layout's parent rectangle) is cached by both versions.
  uint64_t ComponentsVersion() const { return componentsVersion_; }

  /// The watcher hears every watched node's transform change until it is removed again.
  void AddTransformWatcher(TransformWatcher& watcher);
  void RemoveTransformWatcher(TransformWatcher& watcher);
  /// The watcher hears every watched node's activation change until it is removed again.
  void AddActivationWatcher(ActivationWatcher& watcher);
  void RemoveActivationWatcher(ActivationWatcher& watcher);

 private:
  // Nodes and components report their changes; nothing else drives the lifecycle.
  friend class Node;
  friend class Component;
  void ComponentAttached(Component& c);
  void NodeActivationChanged(Node& node);
  void KeepAcrossScenes(Node& root);
  bool IsKept(const Node& root) const;
  void Reparent(Node& node, Node* newParent, int index);
  void TouchHierarchy() { ++hierarchyVersion_; }
  void TouchComponents() { ++componentsVersion_; }
  void TransformChanged(const Node& node) {
    for (TransformWatcher* w : transformWatchers_) w->TransformChanged(node);
  }
  void ActivationChanged(const Node& node) {
    for (ActivationWatcher* w : activationWatchers_) w->ActivationChanged(node);
  }
  void MarkInWorld(Node& n);
  // Live nodes by name, so FindByName looks at the few of that name instead of every node.
  void NoteName(Node& node);
  void ForgetName(Node& node);
  void RunStage(FrameStage stage);
  void StartPending();
  void LoadComponents(Node& node);
  void UpdateLiveness(Node& node);
  void DestroyTree(Node& node);
  void TearDown(Component& c);
  void ReportNotLive(Component& c);
  void FlushDestroyed();
  [[nodiscard]] bool ApplySceneLoad(const std::string& name, std::string* error);
  std::vector<std::unique_ptr<Node>>& RootListOf(const Node& root);

  std::unique_ptr<Clock> clock_;
  bool suspended_ = false;
  bool focused_ = true;
  Time time_;
  Scheduler scheduler_;
  std::unordered_map<std::string, std::vector<Node*>> byName_;  // before the nodes: they leave it as they go
  std::vector<std::unique_ptr<Node>> sceneRoots_;
  std::vector<std::unique_ptr<Node>> keptRoots_;
  std::vector<std::unique_ptr<Node>> graveyard_;  // removed now, freed at the end of frame
  std::vector<Ref<Node>> destroyAtEndOfFrame_;
  std::vector<Component*> components_;  // loaded components with an OnFrame, for the frame pass
  bool componentsHaveGaps_ = false;     // a removed component left a null in components_
  std::vector<Ref<Component>> pendingStart_;
  std::vector<std::type_index> serviceOrder_;
  std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
  SceneBuilder sceneBuilder_;
  std::vector<std::string> buildList_;
  std::string activeScene_;
  std::string pendingScene_;
  bool scenePending_ = false;
  std::vector<std::function<void(const std::string&)>> sceneLoadedListeners_;
  std::vector<TransformWatcher*> transformWatchers_;
  std::vector<ActivationWatcher*> activationWatchers_;
  bool quitRequested_ = false;
  bool stepping_ = false;
  Vec2 screenSize_{1920, 1080};
  ScreenInsets safeAreaInsets_{};
  uint64_t hierarchyVersion_ = 0;
  uint64_t componentsVersion_ = 0;
  double wakeRequest_ = kNoWake;
};

template <class T>
T& World::Get() {
  auto key = std::type_index(typeid(T));
  auto it = services_.find(key);
  if (it != services_.end()) return static_cast<T&>(*it->second);
  auto s = std::make_unique<T>(*this);
  T& ref = *s;
  services_.emplace(key, std::move(s));
  serviceOrder_.push_back(key);
  return ref;
}

template <class T>
T* World::Find() const {
  auto it = services_.find(std::type_index(typeid(T)));
  return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T>
T* World::FindComponent(bool includeInactive) const {
  for (Node* r : Roots())
    if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::FindComponents(bool includeInactive) const {
  std::vector<T*> out;
  for (Node* r : Roots()) {
    auto part = r->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

}  // namespace platform

#include "platform/core/world.h"

#include <algorithm>

#include "platform/log/log.h"

namespace platform {

World::World(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {}

World::~World() {
  // Components are told first (they may still use services), then memory goes, then services.
  // Until both lists are empty: a kept node's OnDestroyed may create a scene node.
  while (!sceneRoots_.empty() || !keptRoots_.empty())
    DestroyNow(sceneRoots_.empty() ? *keptRoots_.back() : *sceneRoots_.back());
  graveyard_.clear();
  scheduler_.Clear();
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
}

void World::AddTransformWatcher(TransformWatcher& watcher) {
  if (std::find(transformWatchers_.begin(), transformWatchers_.end(), &watcher) == transformWatchers_.end())
    transformWatchers_.push_back(&watcher);
}

void World::RemoveTransformWatcher(TransformWatcher& watcher) {
  std::erase(transformWatchers_, &watcher);
}

void World::AddActivationWatcher(ActivationWatcher& watcher) {
  if (std::find(activationWatchers_.begin(), activationWatchers_.end(), &watcher) ==
      activationWatchers_.end())
    activationWatchers_.push_back(&watcher);
}

void World::RemoveActivationWatcher(ActivationWatcher& watcher) {
  std::erase(activationWatchers_, &watcher);
}

Node& World::CreateNode(std::string name, Node* parent) {
  return Attach(NewDetachedNode(std::move(name)), parent);
}

std::unique_ptr<Node> World::NewDetachedNode(std::string name) {
  return std::make_unique<Node>(*this, std::move(name));
}

void World::MarkInWorld(Node& n) {
  n.inWorld_ = true;
  if (!n.destroyed_ && !n.named_) NoteName(n);
  for (auto& ch : n.Children()) MarkInWorld(*ch);
}

void World::NoteName(Node& node) {
  auto& list = byName_[node.name_];
  node.nameSlot_ = list.size();
  node.named_ = true;
  list.push_back(&node);
}

void World::ForgetName(Node& node) {
  auto it = byName_.find(node.name_);
  node.named_ = false;
  if (it == byName_.end()) return;
  auto& list = it->second;
  if (node.nameSlot_ >= list.size() || list[node.nameSlot_] != &node) return;
  list[node.nameSlot_] = list.back();
  list[node.nameSlot_]->nameSlot_ = node.nameSlot_;
  list.pop_back();
  if (list.empty()) byName_.erase(it);
}

bool World::Precedes(const Node& a, const Node& b) {
  if (&a == &b) return false;
  auto depth = [](const Node* n) {
    int d = 0;
    for (; n->Parent(); n = n->Parent()) ++d;
    return d;
  };
  // Both lifted to the same depth, then together to the children of the node where they part.
  const Node* x = &a;
  const Node* y = &b;
  int dx = depth(x), dy = depth(y);
  for (; dx > dy; --dx) x = x->Parent();
  for (; dy > dx; --dy) y = y->Parent();
  if (x == y) return x == &a;  // one is an ancestor of the other: the ancestor comes first
  while (x->Parent() != y->Parent()) {
    x = x->Parent();
    y = y->Parent();
  }
  return x->SiblingIndex() < y->SiblingIndex();  // roots: their place among the world's roots
}

Node& World::Attach(std::unique_ptr<Node> tree, Node* parent, int siblingIndex) {
  Node& ref = *tree;
  if (parent) {
    parent->AdoptChild(std::move(tree), siblingIndex);
  } else {
    tree->parent_ = nullptr;
    tree->MarkTransformDirty();
    sceneRoots_.push_back(std::move(tree));
  }
  MarkInWorld(ref);
  ref.RefreshActiveInHierarchy(false);
  TouchHierarchy();
  // Under a node that is already gone (a destroy hook spawning a child): it goes with it,
  // never loaded, instead of being freed with it behind the frame list's back.
  if (parent && parent->IsDestroyed())
    DestroyTree(ref);
  else
    UpdateLiveness(ref);
  return ref;
}

void World::ComponentAttached(Component& c) {
  Node& n = c.GetNode();
  if (!n.IsInWorld() || n.IsDestroyed() || c.Ending()) return;
  // Same rules as for a whole tree, for this one component.
  if (c.state_ == Lifecycle::Created && n.ActiveInHierarchy()) {
    c.state_ = Lifecycle::Loaded;
    if (c.hasFrameStep_) {  // the frame pass visits only components that do something in it
      c.worldIndex_ = long(components_.size());
      components_.push_back(&c);
    }
    c.OnLoaded();
    if (c.Ending() || n.IsDestroyed()) return;
  }
  bool wantLive = c.IsLive() && c.state_ != Lifecycle::Created;
  if (wantLive && !c.Reported()) {
    bool started = c.HasStarted();
    c.state_ = started ? Lifecycle::Running : Lifecycle::Activated;
    c.OnActivated();
    if (!started) pendingStart_.emplace_back(&c);
  } else if (!wantLive && c.Reported()) {
    ReportNotLive(c);
  }
  // Also for a disabled component: switching its node off ends its routines all the same.
  if (!n.ActiveInHierarchy()) scheduler_.StopAll(&c);
}

void World::UpdateLiveness(Node& node) {
  if (node.IsDestroyed()) return;
  // Index loops: a hook may add components or children while we walk.
  for (size_t i = 0; i < node.Components().size(); ++i) {
    ComponentAttached(*node.Components()[i]);
    if (node.IsDestroyed()) return;
  }
  if (node.ChildCount() == 0) return;
  // On a copy: a child destroyed or moved by a hook would shift the list and skip its next
  // sibling. Removed children live until the end of the frame; moved ones were updated on the move.
  std::vector<Node*> children;
  children.reserve(node.ChildCount());
  for (auto& ch : node.Children()) children.push_back(ch.get());
  for (Node* ch : children)
    if (ch->Parent() == &node) UpdateLiveness(*ch);
}

void World::NodeActivationChanged(Node& node) {
  UpdateLiveness(node);
}

std::vector<std::unique_ptr<Node>>& World::RootListOf(const Node& root) {
  for (auto& n : keptRoots_)
    if (n.get() == &root) return keptRoots_;
  return sceneRoots_;
}

void World::Reparent(Node& node, Node* newParent, int index) {
  std::unique_ptr<Node> owned;
  if (Node* old = node.Parent()) {
    owned = old->DetachChild(&node);
  } else {
    auto& list = RootListOf(node);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &node; });
    if (it == list.end()) return;
    owned = std::move(*it);
    list.erase(it);
  }
  if (newParent) {
    newParent->AdoptChild(std::move(owned), index);
  } else {
    owned->MarkTransformDirty();
    sceneRoots_.push_back(std::move(owned));
  }
  TouchHierarchy();
  node.RefreshActiveInHierarchy(false);
  if (node.IsInWorld()) UpdateLiveness(node);
}

void World::KeepAcrossScenes(Node& root) {
  if (root.Parent()) return;
  auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](auto& p) { return p.get() == &root; });
  if (it == sceneRoots_.end()) return;  // already kept, or not in the world
  keptRoots_.push_back(std::move(*it));
  sceneRoots_.erase(it);
  TouchHierarchy();
}

bool World::IsKept(const Node& root) const {
  return std::any_of(keptRoots_.begin(), keptRoots_.end(), [&](auto& p) { return p.get() == &root; });
}

void World::DestroyTree(Node& node) {
  node.destroyed_ = true;
  if (node.named_) ForgetName(node);
  // Index loops, repeated until quiet: the hooks below may add children or components
  // to this node, or destroy a sibling now (which shifts the list).
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < node.ChildCount(); ++i)
      if (!node.ChildAt(i).destroyed_) {
        DestroyTree(node.ChildAt(i));
        again = true;
      }
  }
  for (size_t i = 0; i < node.Components().size(); ++i) TearDown(*node.Components()[i]);
  node.Expire();
}

void World::DestroyNow(Node& node) {
  if (node.IsDestroyed() || node.IsExpired()) return;
  DestroyTree(node);
  std::unique_ptr<Node> owned;
  if (Node* p = node.Parent()) {
    owned = p->DetachChild(&node);
  } else {
    for (auto* list : {&sceneRoots_, &keptRoots_}) {
      auto it = std::find_if(list->begin(), list->end(), [&](auto& r) { return r.get() == &node; });
      if (it != list->end()) {
        owned = std::move(*it);
        list->erase(it);
        break;
      }
    }
  }
  TouchHierarchy();
  if (owned) graveyard_.push_back(std::move(owned));
}

void World::Destroy(Node& node) {
  destroyAtEndOfFrame_.emplace_back(&node);
}

void World::Destroy(Node& node, float delaySeconds) {
  Ref<Node> ref(&node);
  scheduler_.Schedule(
      {},
      [this, ref] {
        if (Node* n = ref.Get()) Destroy(*n);
      },
      delaySeconds);
}

void World::DestroyComponent(Component& c) {
  TearDown(c);
  // The object itself stays on its node until the node goes; GetComponent skips it.
}

void World::ReportNotLive(Component& c) {
  c.state_ = c.state_ == Lifecycle::Running ? Lifecycle::Deactivated : Lifecycle::Loaded;
  c.OnDeactivated();
}

// The one way a component ends, alone or with its node: OnDeactivated if it was live, its
// routines and calls stopped, OnDestroyed if it was loaded, then references to it turn null.
// A hook may destroy the component again meanwhile; that call finds it ending and returns.
void World::TearDown(Component& c) {
  if (c.Ending()) return;
  ++componentsVersion_;
  if (c.Reported()) {
    ReportNotLive(c);
    if (c.Ending()) return;  // it removed itself there
  }
  bool loaded = c.state_ != Lifecycle::Created;
  c.state_ = Lifecycle::Destroying;
  scheduler_.StopAll(&c);
  scheduler_.Cancel(&c);
  if (loaded) c.OnDestroyed();
  c.state_ = Lifecycle::Destroyed;
  if (c.worldIndex_ >= 0) {
    components_[size_t(c.worldIndex_)] = nullptr;
    componentsHaveGaps_ = true;
  }
  c.worldIndex_ = -1;
  c.Expire();
}

void World::FlushDestroyed() {
  // Destruction may request more destruction (OnDestroyed hooks); drain until quiet.
  while (!destroyAtEndOfFrame_.empty()) {
    auto batch = std::move(destroyAtEndOfFrame_);
    destroyAtEndOfFrame_.clear();
    for (auto& ref : batch)
      if (Node* n = ref.Get()) DestroyNow(*n);
  }
  graveyard_.clear();
  // Only after a removal: a frame that removed nothing does not walk every component.
  if (!componentsHaveGaps_) return;
  componentsHaveGaps_ = false;
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->worldIndex_ = long(i);
}

namespace {
void FindTagIn(Node& n, std::string_view tag, std::vector<Node*>& out, bool firstOnly) {
  if (!n.ActiveInHierarchy() || n.IsDestroyed() || (firstOnly && !out.empty())) return;
  if (n.Tag() == tag) out.push_back(&n);
  for (auto& ch : n.Children()) FindTagIn(*ch, tag, out, firstOnly);
}
}  // namespace

std::vector<Node*> World::Roots() const {
  std::vector<Node*> out;
  out.reserve(sceneRoots_.size() + keptRoots_.size());
  for (auto& r : sceneRoots_) out.push_back(r.get());
  for (auto& r : keptRoots_) out.push_back(r.get());
  return out;
}

Node* World::FindByName(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {  // a path from a root: "Canvas/Panel/Button"
    std::string_view path = name.front() == '/' ? name.substr(1) : name;
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Node* r : Roots())
      if (r->Name() == rootName && r->ActiveInHierarchy()) {
        if (slash == std::string_view::npos) return r;  // "/Canvas": the root itself
        Node* n = r->Find(path.substr(slash + 1));
        if (n && n->ActiveInHierarchy()) return n;
      }
    return nullptr;
  }
  // The first live one a depth-first walk of the roots would meet.
  auto it = byName_.find(std::string(name));
  if (it == byName_.end()) return nullptr;
  Node* first = nullptr;
  for (Node* n : it->second)
    if (n->ActiveInHierarchy() && !n->IsDestroyed() && (!first || Precedes(*n, *first))) first = n;
  return first;
}

Node* World::FindWithTag(std::string_view tag) const {
  std::vector<Node*> out;
  for (Node* r : Roots()) {
    FindTagIn(*r, tag, out, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

std::vector<Node*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<Node*> out;
  for (Node* r : Roots()) FindTagIn(*r, tag, out, false);
  return out;
}

int World::ActiveSceneIndex() const {
  auto it = std::find(buildList_.begin(), buildList_.end(), activeScene_);
  return it == buildList_.end() ? -1 : int(it - buildList_.begin());
}

bool World::ApplySceneLoad(const std::string& name, std::string* error) {
  std::string message;
  std::vector<std::unique_ptr<Node>> roots;
  if (!sceneBuilder_) {
    message = "no scene builder to load scene \"" + name + "\"";
  } else if (!sceneBuilder_(*this, name, roots, message)) {
    if (message.empty()) message = "scene \"" + name + "\" could not be built";
  } else {
    message.clear();
  }
  if (!message.empty()) {
    if (error) *error = message;
    return false;
  }
  while (!sceneRoots_.empty()) DestroyNow(*sceneRoots_.back());
  activeScene_ = name;
  for (auto& r : roots) Attach(std::move(r), nullptr);
  // By index and on a copy: a listener may add listeners.
  for (size_t i = 0; i < sceneLoadedListeners_.size(); ++i) {
    auto listener = sceneLoadedListeners_[i];
    listener(name);
  }
  return true;
}

bool World::LoadSceneNow(const std::string& name, std::string* error) {
  return ApplySceneLoad(name, error);
}

void World::LoadScene(const std::string& name) {
  pendingScene_ = name;
  scenePending_ = true;
}

void World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= int(buildList_.size())) {
    log::Error("no scene at build index " + std::to_string(buildIndex));
    return;
  }
  LoadScene(buildList_[size_t(buildIndex)]);
}

void World::RunStage(FrameStage stage) {
  for (size_t i = 0; i < serviceOrder_.size(); ++i) services_[serviceOrder_[i]]->RunStage(stage);
}

void World::StartPending() {
  // Components that start here may create more; they start in this same pass.
  while (!pendingStart_.empty()) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
      Component* c = ref.Get();
      // Only a live component that has not started: one switched off before it started
      // starts when it comes back.
      if (!c || c->state_ != Lifecycle::Activated) continue;
      c->state_ = Lifecycle::Running;
      c->OnSceneStart();
    }
  }
}

void World::Step() {
  stepping_ = true;
  wakeRequest_ = kNoWake;
  time_.Advance(clock_->Advance());
  RunStage(FrameStage::Input);
  StartPending();  // a component hears no pointer event before it has started
  RunStage(FrameStage::Pointer);
  StartPending();
  size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->state_ == Lifecycle::Running) c->OnFrame();
  }
  scheduler_.Tick(time_.deltaTime, time_.frameCount);
  RunStage(FrameStage::Tweens);
  RunStage(FrameStage::Triggers);
  FlushDestroyed();
  if (scenePending_) {
    scenePending_ = false;
    std::string error;
    if (!ApplySceneLoad(pendingScene_, &error)) log::Error("scene load refused: " + error);
    FlushDestroyed();
  }
  RunStage(FrameStage::Draw);
  RunStage(FrameStage::EndOfFrame);
  stepping_ = false;
}

double World::NextWake() const {
  if (!pendingStart_.empty() || !destroyAtEndOfFrame_.empty() || scenePending_) return 0;
  double next = std::min(wakeRequest_, scheduler_.NextDue());
  for (auto& [key, s] : services_) {
    if (next <= 0) return 0;
    next = std::min(next, s->NextWake());
  }
  return std::max(0.0, next);
}

void World::PassIdleTime(double seconds) {
  if (!(seconds > 0)) return;
  time_.PassIdle(seconds);
  clock_->Exclude(seconds);
  scheduler_.Elapse(seconds);
  for (size_t i = 0; i < serviceOrder_.size(); ++i) services_[serviceOrder_[i]]->PassIdleTime(seconds);
}

void World::Suspend() {
  if (suspended_) return;
  suspended_ = true;
  for (size_t i = 0; i < serviceOrder_.size(); ++i) services_[serviceOrder_[i]]->SetSuspended(true);
}

void World::Resume(double awaySeconds) {
  if (!suspended_) return;
  suspended_ = false;
  if (awaySeconds > 0) clock_->Exclude(awaySeconds);
  for (size_t i = 0; i < serviceOrder_.size(); ++i) services_[serviceOrder_[i]]->SetSuspended(false);
}

void World::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  for (size_t i = 0; i < serviceOrder_.size(); ++i) services_[serviceOrder_[i]]->SetFocused(focused);
}

bool World::IsIdle() const {
  if (!scheduler_.IsIdle() || !pendingStart_.empty() || !destroyAtEndOfFrame_.empty() || scenePending_)
    return false;
  for (auto& [key, s] : services_)
    if (s->IsBusy()) return false;
  return true;
}

}  // namespace platform

#pragma once
// Events a component exposes as fields ("onClick", "onValueChanged", "onComplete", ...).
//
// An event has two lists of listeners, called in this order each time it is sent:
//  - persistent listeners, written in scene files (or added by code through the operation
//    registry, platform/assets/operation_registry.h): a target (a component or a node), one
//    of the target's bindable operations, and the argument the file gives it, if any;
//  - listeners added by code at run time (any callable taking the event's values).
// An Event<T> sends a T along. A persistent listener whose operation takes a T and that has
// no argument of its own gets the sent value (a slider's new value); others ignore it.
//
// Sending is safe against listeners that change the world. Each send walks the lists as they
// were when it began (listeners added or removed apply to the next send) and keeps them
// alive, so a listener may destroy the event's owner, or load another scene: the remaining
// listeners still hear the send. A listener whose target has been destroyed is skipped with
// a log line.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {

class Node;
class Component;
class Asset;

/// The kinds of value an operation may take (and an event may send).
enum class ArgumentKind { None, Bool, Int, Float, String, Vec2, Node, Component, Asset };

/// One value handed to an operation; its index is its ArgumentKind.
using Argument = std::variant<std::monostate, bool, int, float, std::string, Vec2, Ref<Node>, Ref<Component>,
                              std::shared_ptr<Asset>>;

inline ArgumentKind KindOf(const Argument& a) {
  return ArgumentKind(a.index());
}
/// "a string", "an int", ... for messages.
const char* ArgumentKindName(ArgumentKind kind);

/// An operation of a component type (or of Node) that content may bind to an event.
struct BindableOperation {
  std::string name;
  ArgumentKind parameter = ArgumentKind::None;
  /// The class a component or asset argument must be (typeid(void) for others).
  std::type_index parameterType = typeid(void);
  /// Component parameters: whether a component is of the class the operation takes.
  bool (*accepts)(const Component&) = nullptr;
  /// Asset parameters: loads the asset from a resolved path (for the loader).
  std::shared_ptr<Asset> (*loadAsset)(const std::string& resolvedPath, std::string& error) = nullptr;
  /// Runs the operation on a target of its type with an argument of its kind (none: monostate).
  std::function<void(Object& target, const Argument& argument)> call;
};

/// A listener written in content: target, operation and the file's argument.
struct PersistentListener {
  /// A component or a node.
  Ref<Object> target;
  bool targetIsNode = false;
  const BindableOperation* operation = nullptr;
  /// Given in the file; monostate: none (the operation takes nothing, or the sent value).
  Argument argument;
  /// Where the listener was written ("file: node "A/B" component Button field "onClick[0]""), for log lines.
  std::string origin;
};

class EventBase {
 public:
  using PersistentList = std::vector<PersistentListener>;

  explicit EventBase(ArgumentKind sent) : sent_(sent) {}

  /// The kind of value the event sends along (None when it sends nothing).
  ArgumentKind SentKind() const { return sent_; }

  void AddPersistentListener(PersistentListener listener);
  /// Replaces every persistent listener; `list` must not change afterwards (the loader fills
  /// the entries in place while references resolve, before the event is ever sent).
  void SetPersistentListeners(std::shared_ptr<PersistentList> list) { persistent_ = std::move(list); }
  void RemoveAllPersistentListeners() { persistent_.reset(); }
  size_t PersistentListenerCount() const { return persistent_ ? persistent_->size() : 0; }
  const PersistentListener& PersistentListenerAt(size_t i) const { return (*persistent_)[i]; }

 protected:
  std::shared_ptr<const PersistentList> Persistent() const { return persistent_; }
  /// Calls each persistent listener of `list`; `sent` is the value the event sends.
  static void Send(const PersistentList& list, const Argument& sent);

 private:
  ArgumentKind sent_;
  std::shared_ptr<PersistentList> persistent_;
};

namespace detail {

template <class T>
constexpr ArgumentKind SentKindOf() {
  using V = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<V, bool>)
    return ArgumentKind::Bool;
  else if constexpr (std::is_same_v<V, int>)
    return ArgumentKind::Int;
  else if constexpr (std::is_same_v<V, float>)
    return ArgumentKind::Float;
  else if constexpr (std::is_same_v<V, std::string>)
    return ArgumentKind::String;
  else if constexpr (std::is_same_v<V, Vec2>)
    return ArgumentKind::Vec2;
  else
    static_assert(sizeof(V) == 0, "an event sends nothing, or a bool, int, float, string or Vec2");
}

}  // namespace detail

/// An event sending no value (Event<>) or one value (Event<float>, Event<const std::string&>).
template <class... Args>
class Event : public EventBase {
  static_assert(sizeof...(Args) <= 1, "an event sends at most one value");

 public:
  using Listener = std::function<void(Args...)>;

  Event() : EventBase(SentKindFor()) {}

  void AddListener(Listener listener) {
    auto next = runtime_ ? std::make_shared<std::vector<Listener>>(*runtime_)
                         : std::make_shared<std::vector<Listener>>();
    next->push_back(std::move(listener));
    runtime_ = std::move(next);
  }
  /// Removes the listeners added by code; the persistent ones stay.
  void RemoveAllListeners() { runtime_.reset(); }
  /// Listeners added by code.
  size_t ListenerCount() const { return runtime_ ? runtime_->size() : 0; }

  /// Sends the event: persistent listeners first, in their order, then those added by code.
  void Invoke(Args... args) const {
    // Copies of the lists: a listener may destroy this event's owner.
    std::shared_ptr<const PersistentList> persistent = Persistent();
    std::shared_ptr<const std::vector<Listener>> runtime = runtime_;
    if (persistent && !persistent->empty()) {
      if constexpr (sizeof...(Args) == 0)
        Send(*persistent, Argument());
      else
        Send(*persistent, Argument(std::in_place_index<size_t(detail::SentKindOf<Args...>())>, args...));
    }
    if (runtime)
      for (auto& l : *runtime)
        if (l) l(args...);
  }

 private:
  static constexpr ArgumentKind SentKindFor() {
    if constexpr (sizeof...(Args) == 0)
      return ArgumentKind::None;
    else
      return detail::SentKindOf<Args...>();
  }

  std::shared_ptr<const std::vector<Listener>> runtime_;
};

template <class T>
concept IsEvent = std::is_base_of_v<EventBase, T>;

}  // namespace platform

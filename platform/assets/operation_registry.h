#pragma once
// The registry of bindable operations: for each component type (and for Node), the public
// operations that content may bind to events, by name, with the kind of argument each takes.
// Operations are listed where their component type is registered:
//
//   registry.Register<UIEvents>("UIEvents")
//       .Operation("ResetShape", &UIEvents::ResetShape)
//       .Operation("ResetConfirmDialogEvent", &UIEvents::ResetConfirmDialogEvent)
//       .Operation("Toggle", [](UIEvents& e, bool on) { e.Show(on); });
//
// An operation takes nothing or one parameter: bool, int, float, std::string (or
// std::string_view), Vec2, a node (Node*, Node& or Ref<Node>), a component (C*, C& or Ref<C>),
// or an asset (std::shared_ptr<A>). Its return value is ignored. A reference parameter (Node&,
// C&) is never called with null: a listener whose argument is gone is skipped with a log line.
//
// Scene files bind them in event fields (see README.md, "Events"); code may bind them with
// Bind, and SendMessage calls one by name on every component of a node.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/node.h"

namespace platform {

class OperationRegistry {
 public:
  OperationRegistry();

  /// Adds (or replaces) the operation `op.name` of the class `owner`; `is` tells whether an
  /// object is of that class (so subclasses find the operations of their registered bases).
  void Add(std::type_index owner, std::string ownerName, bool (*is)(const Object&), BindableOperation op);
  /// The operation `name` of the target's class, or else of a registered base class; null when none.
  const BindableOperation* Find(const Object& target, std::string_view name) const;
  /// The names of every operation the target has, sorted.
  std::vector<std::string> Names(const Object& target) const;
  /// The name the operations of the target's class were registered under ("" when none).
  std::string OwnerName(const Object& target) const;

 private:
  struct Owner {
    std::string name;
    bool (*is)(const Object&) = nullptr;
    std::map<std::string, BindableOperation, std::less<>> operations;  // nodes: entries stay put
  };
  std::unordered_map<std::type_index, Owner> owners_;
};

namespace operations {

template <class M>
struct MemberTraits;
template <class R, class C, class... A>
struct MemberTraits<R (C::*)(A...)> {
  using Class = C;
  using Params = std::tuple<A...>;
};
template <class R, class C, class... A>
struct MemberTraits<R (C::*)(A...) const> : MemberTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberTraits<R (C::*)(A...) noexcept> : MemberTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberTraits<R (C::*)(A...) const noexcept> : MemberTraits<R (C::*)(A...)> {};

template <class T>
struct RefTarget {
  using Type = void;
};
template <class T>
struct RefTarget<Ref<T>> {
  using Type = T;
};
template <class T>
struct SharedTarget {
  using Type = void;
};
template <class T>
struct SharedTarget<std::shared_ptr<T>> {
  using Type = T;
};

/// What a parameter type P is as an argument: its kind and, for components and assets, its class.
template <class P>
struct Parameter {
  using V = std::remove_cvref_t<P>;
  using Pointee = std::remove_cv_t<std::remove_pointer_t<V>>;
  using Referee = std::remove_cvref_t<P>;  // for P = C&
  // The class of a node or component parameter, whichever way it is written.
  using Class = std::conditional_t<
      std::is_pointer_v<V>, Pointee,
      std::conditional_t<!std::is_void_v<typename RefTarget<V>::Type>, typename RefTarget<V>::Type, Referee>>;
  static constexpr bool isReference =
      std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

  static constexpr ArgumentKind Kind() {
    if constexpr (std::is_same_v<V, bool>)
      return ArgumentKind::Bool;
    else if constexpr (std::is_same_v<V, int>)
      return ArgumentKind::Int;
    else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>)
      return ArgumentKind::Float;
    else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>)
      return ArgumentKind::String;
    else if constexpr (std::is_same_v<V, Vec2>)
      return ArgumentKind::Vec2;
    else if constexpr (!std::is_void_v<typename SharedTarget<V>::Type>)
      return ArgumentKind::Asset;
    else if constexpr (std::is_same_v<Class, Node>)
      return ArgumentKind::Node;
    else if constexpr (std::is_base_of_v<Component, Class>)
      return ArgumentKind::Component;
    else
      static_assert(sizeof(V) == 0, "this parameter type cannot be bound");
  }
};

void LogSkipped(const std::string& operation, const char* why);

/// Calls `invoke(target, value)` with the argument converted to P; false (nothing called)
/// when the argument does not fit.
template <class P, class T, class Invoke>
void CallWith(const std::string& name, T& target, const Argument& argument, const Invoke& invoke) {
  using Param = Parameter<P>;
  using V = typename Param::V;
  constexpr ArgumentKind kind = Param::Kind();
  if constexpr (kind == ArgumentKind::Node || kind == ArgumentKind::Component) {
    using C = typename Param::Class;
    using Held = std::conditional_t<kind == ArgumentKind::Node, Ref<Node>, Ref<Component>>;
    const Held* held = std::get_if<Held>(&argument);
    if (!held && !std::holds_alternative<std::monostate>(argument))
      return LogSkipped(name, "argument of another kind");
    C* value = nullptr;
    if (held) {
      if constexpr (kind == ArgumentKind::Node)
        value = held->Get();
      else
        value = dynamic_cast<C*>(held->Get());
      if (held->Get() && !value) return LogSkipped(name, "argument of another class");
    }
    if constexpr (std::is_pointer_v<V>) {
      invoke(target, value);
    } else if constexpr (!std::is_void_v<typename RefTarget<V>::Type>) {
      invoke(target, V(value));
    } else {
      if (!value) return LogSkipped(name, "its argument is gone");
      invoke(target, *value);
    }
  } else if constexpr (kind == ArgumentKind::Asset) {
    using A = typename SharedTarget<V>::Type;
    const auto* held = std::get_if<std::shared_ptr<Asset>>(&argument);
    std::shared_ptr<A> value = held ? std::dynamic_pointer_cast<A>(*held) : nullptr;
    invoke(target, value);
  } else {
    using Stored = std::conditional_t<kind == ArgumentKind::String, std::string,
                                      std::conditional_t<kind == ArgumentKind::Float, float,
                                                         std::conditional_t<std::is_same_v<V, int>, int, V>>>;
    const Stored* held = std::get_if<Stored>(&argument);
    if (!held) return LogSkipped(name, "argument of another kind");
    if constexpr (std::is_same_v<V, double>)
      invoke(target, double(*held));
    else
      invoke(target, *held);
  }
}

template <class T, class P, class Invoke>
BindableOperation Make(std::string name, Invoke invoke) {
  BindableOperation op;
  op.name = name;
  if constexpr (!std::is_void_v<P>) {
    using Param = Parameter<P>;
    op.parameter = Param::Kind();
    if constexpr (Param::Kind() == ArgumentKind::Component) {
      using C = typename Param::Class;
      op.parameterType = typeid(C);
      op.accepts = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
    } else if constexpr (Param::Kind() == ArgumentKind::Asset) {
      using A = typename SharedTarget<typename Param::V>::Type;
      op.parameterType = typeid(A);
      op.loadAsset = [](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
        return A::LoadAsset(path, error);
      };
    }
  }
  op.call = [name, invoke](Object& object, const Argument& argument) {
    T* target = dynamic_cast<T*>(&object);
    if (!target) return LogSkipped(name, "target of another class");
    if constexpr (std::is_void_v<P>)
      invoke(*target);
    else
      CallWith<P>(name, *target, argument, invoke);
  };
  return op;
}

}  // namespace operations

/// Lists the bindable operations of T (returned by ComponentRegistry::Register<T>).
template <class T>
class OperationList {
 public:
  explicit OperationList(OperationRegistry& registry, std::string ownerName)
      : registry_(registry), ownerName_(std::move(ownerName)) {}

  /// A member function of T (or of a base), or a callable taking T& and at most one parameter.
  template <class F>
  OperationList& Operation(std::string name, F f) {
    using namespace operations;
    if constexpr (std::is_member_function_pointer_v<F>) {
      using Params = typename MemberTraits<F>::Params;
      static_assert(std::is_base_of_v<typename MemberTraits<F>::Class, T>, "an operation of another class");
      static_assert(std::tuple_size_v<Params> <= 1, "a bindable operation takes at most one parameter");
      if constexpr (std::tuple_size_v<Params> == 0)
        Add(Make<T, void>(std::move(name), [f](T& t) { (t.*f)(); }));
      else
        Add(Make<T, std::tuple_element_t<0, Params>>(std::move(name), [f](T& t, auto&& a) { (t.*f)(a); }));
    } else {
      using Params = typename MemberTraits<decltype(&F::operator())>::Params;
      static_assert(std::tuple_size_v<Params> >= 1 && std::tuple_size_v<Params> <= 2,
                    "a bindable callable takes the target and at most one parameter");
      if constexpr (std::tuple_size_v<Params> == 1)
        Add(Make<T, void>(std::move(name), [f](T& t) { f(t); }));
      else
        Add(Make<T, std::tuple_element_t<1, Params>>(std::move(name), [f](T& t, auto&& a) { f(t, a); }));
    }
    return *this;
  }

 private:
  void Add(BindableOperation op) {
    registry_.Add(
        typeid(T), ownerName_, [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; },
        std::move(op));
  }
  OperationRegistry& registry_;
  std::string ownerName_;
};

/// Binds the operation `operation` of `target` (a component or a node) to `event`, as a scene
/// file would; false with a message when the target has no such operation or the argument
/// does not fit it.
[[nodiscard]] bool Bind(EventBase& event, Object& target, std::string_view operation, Argument argument,
                        std::string& error);
/// Calls the operation `name` on every component of `node` that has it, with `argument` (or with
/// nothing, for operations that take nothing); the number of components called. No receiver
/// is not an error for the caller, but a log line.
int SendMessage(Node& node, std::string_view name, const Argument& argument = {});

}  // namespace platform

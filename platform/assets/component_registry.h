#pragma once
// The registry of component types that scene and template files may name, with the
// editor-set fields of each. A component lists its fields once:
//
//   template <class F> void Fields(F& f) { f("orthographicSize", orthographicSize); }
//
// and Register<T>("Camera") instantiates that list twice: with a reader that fills the
// fields from a JSON object (checking every type, refusing unknown names) and with a
// writer that turns them back into JSON (used to copy live nodes).
//
// Supported field types: bool, int, float, double, std::string, Vec2, Vec3, Color,
// enums (numbers, or names through EnumNames<E>), Ref<Node>, Ref<C> for a component
// type C, std::shared_ptr<A> for an asset type A, events (Event<...>, whose listeners are
// checked against the operation registry), plain structs with their own Fields, and
// std::vector of any of these. The JSON form of each is described in README.md.
//
// References to nodes and components are read as locators and resolved by the
// ReadContext once the whole tree exists; the field keeps its address until then,
// which holds because readers size a vector before reading its elements.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/assets/lazy_asset.h"
#include "platform/assets/operation_registry.h"
#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace platform {

using Json = nlohmann::json;

class ComponentRegistry;

/// Loads an asset from a resolved file path; null with a message on failure.
using AssetLoadFunction = std::shared_ptr<Asset> (*)(const std::string& resolvedPath, std::string& error);

/// Where the reader reports errors and hands over the references it cannot resolve yet.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  virtual const ComponentRegistry& Registry() const = 0;
  /// Records an error at the current field (the context knows the file, node and component).
  virtual void Error(const std::string& message) = 0;
  /// Resolves a node locator once the tree is built and calls `then` with the node;
  /// an unresolvable locator is reported as an error at the current field.
  virtual void DeferNode(const Json& locator, std::function<void(Node&)> then) = 0;
  /// Loads (or takes from the cache) the asset named by `value`; null after an error.
  virtual std::shared_ptr<Asset> ReadAsset(const Json& value, std::type_index type,
                                           AssetLoadFunction load) = 0;
  /// The current place for log lines of run time ("file: node "A/B" component C field "f"").
  virtual std::string Where() const { return FieldPath(); }

  // Field path for messages: "items[2].color".
  void PushField(std::string segment) { fieldPath_.push_back(std::move(segment)); }
  void PushIndex(size_t index);
  void PopField() { fieldPath_.pop_back(); }
  std::string FieldPath() const;

 private:
  std::vector<std::string> fieldPath_;
};

/// How the writer names nodes and assets when turning fields back into JSON.
class WriteContext {
 public:
  virtual ~WriteContext() = default;
  virtual const ComponentRegistry& Registry() const = 0;
  /// A locator the matching ReadContext understands; null for a null node.
  virtual Json NodeLocator(const Node* node) = 0;
  virtual Json AssetLocator(const std::shared_ptr<Asset>& asset) = 0;
};

class JsonFieldReader;
class JsonFieldWriter;

namespace fields {

/// Accepts any field; used to detect whether a type lists its fields.
struct Probe {
  template <class V>
  void operator()(const char*, V&) {}
};

template <class T>
concept HasFields = requires(T& t, Probe& p) {
  t.Fields(p);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Target = T;
};

template <class T>
struct IsLazyAsset : std::false_type {};
template <class T>
struct IsLazyAsset<LazyAsset<T>> : std::true_type {
  using Target = T;
};

template <class E>
concept HasEnumNames = requires {
  EnumNames<E>::names;
};

template <class A>
std::shared_ptr<Asset> LoadAs(const std::string& resolvedPath, std::string& error) {
  return A::LoadAsset(resolvedPath, error);
}

const char* JsonTypeName(const Json& v);
bool ReadColor(const Json& v, Color& out, std::string& error);

/// The index-th component on `node` accepted by `matches` whose registered name is
/// `typeName` (any name when empty).
Component* FindComponent(const Node& node, const ComponentRegistry& registry, const std::string& typeName,
                         int index, bool (*matches)(Component*));
/// The locator of component `c` among those accepted by `matches` on its node.
Json ComponentLocator(const Component& c, WriteContext& ctx, bool (*matches)(Component*));

template <class T>
bool Is(Component* c) {
  return dynamic_cast<T*>(c) != nullptr;
}

template <class V>
void Read(const Json& v, V& out, ReadContext& ctx);
template <class V>
Json Write(const V& value, WriteContext& ctx);

/// Events: a list of listeners, each checked against the registry's operations.
void ReadEvent(const Json& v, EventBase& out, ReadContext& ctx);
Json WriteEvent(const EventBase& event, WriteContext& ctx);

}  // namespace fields

/// Reads the fields of one object (a component or a nested struct) from a JSON object.
class JsonFieldReader {
 public:
  JsonFieldReader(const Json& object, ReadContext& ctx, std::vector<std::string> reserved = {})
      : object_(object), ctx_(ctx), reserved_(std::move(reserved)) {}

  template <class V>
  void operator()(const char* name, V& value) {
    seen_.push_back(name);
    auto it = object_.find(name);
    if (it == object_.end()) return;  // missing: the constructor's default stays
    ctx_.PushField(name);
    fields::Read(*it, value, ctx_);
    ctx_.PopField();
  }

  /// Reports every key of the object that names no field.
  void CheckUnknown();

 private:
  const Json& object_;
  ReadContext& ctx_;
  std::vector<std::string> reserved_;
  std::vector<std::string_view> seen_;
};

/// Writes the fields of one object into a JSON object.
class JsonFieldWriter {
 public:
  JsonFieldWriter(Json& object, WriteContext& ctx) : object_(object), ctx_(ctx) {}
  template <class V>
  void operator()(const char* name, V& value) {
    object_[name] = fields::Write(static_cast<const V&>(value), ctx_);
  }

 private:
  Json& object_;
  WriteContext& ctx_;
};

/// One registered component type.
struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  Component& (*create)(Node& node) = nullptr;
  /// Fills the fields from a component object; the keys in `reserved` are not fields.
  void (*read)(Component& c, const Json& object, ReadContext& ctx,
               const std::vector<std::string>& reserved) = nullptr;
  void (*write)(const Component& c, Json& object, WriteContext& ctx) = nullptr;
};

class ComponentRegistry {
 public:
  /// The registry the scene loader uses.
  static ComponentRegistry& Global();

  /// Registers T under `name`. Registering the same type under the same name again is a
  /// no-op; a name already taken by another type (or a second name for T) is refused with a log line.
  /// List T's bindable operations on the result: Register<T>("T").Operation("Open", &T::Open).
  template <class T>
  OperationList<T> Register(std::string name);

  /// The bindable operations of the registered types (and of Node).
  OperationRegistry& Operations() { return operations_; }
  const OperationRegistry& Operations() const { return operations_; }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  /// Adds a component of the named type to `node`; null when the name is not registered.
  Component* Create(Node& node, std::string_view name) const;
  /// The registered name of the component's dynamic type; empty when unregistered.
  const std::string& TypeName(const Component& c) const;
  std::vector<std::string> Names() const;

 private:
  bool Add(ComponentType type);
  OperationRegistry operations_;
  std::vector<ComponentType> types_;
  std::unordered_map<std::string, size_t> byName_;
  std::unordered_map<std::type_index, size_t> byType_;
};

template <class T>
OperationList<T> ComponentRegistry::Register(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
  static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
  ComponentType t;
  t.name = std::move(name);
  t.type = typeid(T);
  t.create = [](Node& node) -> Component& { return node.AddComponent<T>(); };
  t.read = [](Component& c, const Json& object, ReadContext& ctx, const std::vector<std::string>& reserved) {
    JsonFieldReader reader(object, ctx, reserved);
    if constexpr (fields::HasFields<T>) static_cast<T&>(c).Fields(reader);
    reader.CheckUnknown();
  };
  t.write = [](const Component& c, Json& object, WriteContext& ctx) {
    JsonFieldWriter writer(object, ctx);
    // Fields is one list for reading and writing, so it takes a non-const object.
    if constexpr (fields::HasFields<T>) const_cast<T&>(static_cast<const T&>(c)).Fields(writer);
  };
  std::string ownerName = t.name;
  Add(std::move(t));
  return OperationList<T>(operations_, std::move(ownerName));
}

// ---------------------------------------------------------------------------------
// Reading and writing one value.

namespace fields {

inline bool ReadFloat(const Json& v, float& out, ReadContext& ctx) {
  if (!v.is_number()) {
    ctx.Error(std::string("expected a number, got ") + JsonTypeName(v));
    return false;
  }
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) {
    ctx.Error("number out of range");
    return false;
  }
  out = float(d);
  return true;
}

template <class V>
void ReadVector(const Json& v, V& out, ReadContext& ctx) {
  constexpr bool is3 = std::is_same_v<V, Vec3>;
  constexpr size_t maxSize = is3 ? 3 : 2;
  const char* names[3] = {"x", "y", "z"};
  V value = out;
  float* parts[3] = {&value.x, &value.y, nullptr};
  if constexpr (is3) parts[2] = &value.z;
  if (v.is_array()) {
    if (v.size() < 2 || v.size() > maxSize)
      return ctx.Error(is3 ? "expected [x, y] or [x, y, z]" : "expected [x, y]");
    for (size_t i = 0; i < v.size(); ++i)
      if (!ReadFloat(v[i], *parts[i], ctx)) return;
  } else if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& key = it.key();
      const Json& item = it.value();
      size_t index = maxSize;
      for (size_t i = 0; i < maxSize; ++i)
        if (key == names[i]) index = i;
      if (index == maxSize) return ctx.Error("unknown member \"" + key + "\"");
      if (!ReadFloat(item, *parts[index], ctx)) return;
    }
  } else {
    return ctx.Error(std::string("expected a vector (array or object), got ") + JsonTypeName(v));
  }
  out = value;
}

template <class V>
void Read(const Json& v, V& out, ReadContext& ctx) {
  if constexpr (std::is_same_v<V, bool>) {
    if (!v.is_boolean()) return ctx.Error(std::string("expected true or false, got ") + JsonTypeName(v));
    out = v.get<bool>();
  } else if constexpr (std::is_same_v<V, float>) {
    ReadFloat(v, out, ctx);
  } else if constexpr (std::is_same_v<V, double>) {
    if (!v.is_number()) return ctx.Error(std::string("expected a number, got ") + JsonTypeName(v));
    out = v.get<double>();
  } else if constexpr (std::is_integral_v<V>) {
    if (!v.is_number_integer()) return ctx.Error(std::string("expected an integer, got ") + JsonTypeName(v));
    if (v.is_number_unsigned()) {
      auto u = v.get<std::uint64_t>();
      if (u > std::uint64_t(std::numeric_limits<V>::max())) return ctx.Error("integer out of range");
      out = V(u);
    } else {
      auto i = v.get<std::int64_t>();
      if (i < std::int64_t(std::numeric_limits<V>::min()) ||
          (i > 0 && std::uint64_t(i) > std::uint64_t(std::numeric_limits<V>::max())))
        return ctx.Error("integer out of range");
      out = V(i);
    }
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (!v.is_string()) return ctx.Error(std::string("expected a string, got ") + JsonTypeName(v));
    out = v.get<std::string>();
  } else if constexpr (std::is_same_v<V, Vec2>) {
    ReadVector(v, out, ctx);
  } else if constexpr (std::is_same_v<V, Vec3>) {
    ReadVector(v, out, ctx);
  } else if constexpr (std::is_same_v<V, Color>) {
    std::string error;
    if (!ReadColor(v, out, error)) ctx.Error(error);
  } else if constexpr (std::is_enum_v<V>) {
    using U = std::underlying_type_t<V>;
    if (v.is_string()) {
      if constexpr (HasEnumNames<V>) {
        const auto& names = EnumNames<V>::names;
        for (size_t i = 0; i < names.size(); ++i)
          if (v.get<std::string>() == names[i]) {
            out = V(U(i));
            return;
          }
        std::string list;
        for (auto* n : names) list += std::string(list.empty() ? "" : ", ") + n;
        ctx.Error("unknown value \"" + v.get<std::string>() + "\" (one of " + list + ")");
      } else {
        ctx.Error("this enumeration takes numbers only");
      }
    } else if (v.is_number_integer()) {
      auto i = v.get<std::int64_t>();
      if constexpr (HasEnumNames<V>) {
        if (i < 0 || i >= std::int64_t(EnumNames<V>::names.size()))
          return ctx.Error("value " + std::to_string(i) + " out of range");
      }
      if (i < std::int64_t(std::numeric_limits<U>::min()) || i > std::int64_t(std::numeric_limits<U>::max()))
        return ctx.Error("value " + std::to_string(i) + " out of range");
      out = V(U(i));
    } else {
      ctx.Error(std::string("expected a name or a number, got ") + JsonTypeName(v));
    }
  } else if constexpr (IsRef<V>::value) {
    using T = typename IsRef<V>::Target;
    out.Reset();
    if (v.is_null()) return;
    V* field = &out;
    if constexpr (std::is_same_v<T, Node>) {
      ctx.DeferNode(v, [field](Node& node) { *field = Ref<Node>(&node); });
    } else {
      static_assert(std::is_base_of_v<Component, T>, "Ref fields point to nodes or components");
      // A path (the first T on that node) or {"node": path, "component": "Name", "index": n}.
      Json nodeLocator = v;
      std::string typeName;
      int index = 0;
      if (v.is_object() && v.contains("node")) {
        for (auto it = v.begin(); it != v.end(); ++it) {
          const std::string& key = it.key();
          const Json& item = it.value();
          if (key == "node") {
            nodeLocator = item;
          } else if (key == "component") {
            if (!item.is_string()) return ctx.Error("\"component\" must be a type name");
            typeName = item.get<std::string>();
            if (!ctx.Registry().Find(typeName))
              return ctx.Error("unknown component type \"" + typeName + "\"");
          } else if (key == "index") {
            if (!item.is_number_integer() || item.get<std::int64_t>() < 0 ||
                item.get<std::int64_t>() > 1000000)
              return ctx.Error("\"index\" must be a non-negative integer");
            index = int(item.get<std::int64_t>());
          } else {
            return ctx.Error("unknown member \"" + key + "\" of a component reference");
          }
        }
      }
      const ComponentRegistry* registry = &ctx.Registry();
      ReadContext* context = &ctx;
      ctx.DeferNode(nodeLocator, [field, registry, typeName, index, context](Node& node) {
        Component* c = FindComponent(node, *registry, typeName, index, &Is<T>);
        if (c) {
          *field = Ref<T>(static_cast<T*>(c));
        } else {
          std::string what = typeName.empty() ? std::string("the expected type") : typeName;
          context->Error("node \"" + node.Name() + "\" has no component of " + what +
                         (index ? " at index " + std::to_string(index) : std::string()));
        }
      });
    }
  } else if constexpr (IsSharedPtr<V>::value) {
    using A = typename IsSharedPtr<V>::Target;
    static_assert(std::is_base_of_v<Asset, A>, "shared_ptr fields hold assets");
    out.reset();
    if (v.is_null()) return;
    auto asset = ctx.ReadAsset(v, typeid(A), &LoadAs<A>);
    if (!asset) return;
    out = std::dynamic_pointer_cast<A>(asset);
    if (!out) ctx.Error("the asset is of another type");
  } else if constexpr (IsLazyAsset<V>::value) {
    using A = typename IsLazyAsset<V>::Target;
    static_assert(std::is_base_of_v<Asset, A>, "LazyAsset fields hold assets");
    out = V();
    if (v.is_null()) return;
    if (v.is_string()) {  // only checked to be there now; loaded when first used
      std::string error;
      if (ResolveAssetPath(v.get<std::string>(), error).empty()) return ctx.Error(error);
      out = V::Named(v.get<std::string>());
      return;
    }
    auto asset = ctx.ReadAsset(v, typeid(A), &LoadAs<A>);  // a copy's own form of an asset
    if (!asset) return;
    auto typed = std::dynamic_pointer_cast<A>(asset);
    if (!typed) return ctx.Error("the asset is of another type");
    out = V(std::move(typed));
  } else if constexpr (IsEvent<V>) {
    ReadEvent(v, out, ctx);
  } else if constexpr (IsVector<V>::value) {
    if (!v.is_array()) return ctx.Error(std::string("expected a list, got ") + JsonTypeName(v));
    using E = typename V::value_type;
    out.clear();
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      ctx.PushIndex(i);
      if constexpr (std::is_same_v<E, bool>) {
        bool b = false;
        Read(v[i], b, ctx);
        out[i] = b;
      } else {
        Read(v[i], out[i], ctx);
      }
      ctx.PopField();
    }
  } else if constexpr (HasFields<V>) {
    if (!v.is_object()) return ctx.Error(std::string("expected an object, got ") + JsonTypeName(v));
    JsonFieldReader reader(v, ctx);
    out.Fields(reader);
    reader.CheckUnknown();
  } else {
    static_assert(sizeof(V) == 0, "this field type cannot be read from a scene file");
  }
}

template <class V>
Json Write(const V& value, WriteContext& ctx) {
  if constexpr (std::is_same_v<V, bool> || std::is_arithmetic_v<V> || std::is_same_v<V, std::string>) {
    return Json(value);
  } else if constexpr (std::is_same_v<V, Vec2>) {
    return Json::array({value.x, value.y});
  } else if constexpr (std::is_same_v<V, Vec3>) {
    return Json::array({value.x, value.y, value.z});
  } else if constexpr (std::is_same_v<V, Color>) {
    return Json::array({value.r, value.g, value.b, value.a});
  } else if constexpr (std::is_enum_v<V>) {
    using U = std::underlying_type_t<V>;
    if constexpr (HasEnumNames<V>) {
      auto i = std::int64_t(U(value));
      if (i >= 0 && i < std::int64_t(EnumNames<V>::names.size())) return Json(EnumNames<V>::names[size_t(i)]);
    }
    return Json(std::int64_t(U(value)));
  } else if constexpr (IsRef<V>::value) {
    using T = typename IsRef<V>::Target;
    if constexpr (std::is_same_v<T, Node>) {
      return ctx.NodeLocator(value.Get());
    } else {
      if (!value) return Json();
      return ComponentLocator(*value.Get(), ctx, &Is<T>);
    }
  } else if constexpr (IsSharedPtr<V>::value) {
    if (!value) return Json();
    return ctx.AssetLocator(std::static_pointer_cast<Asset>(value));
  } else if constexpr (IsLazyAsset<V>::value) {
    if (!value.Path().empty()) return Json(value.Path());
    if (!value.IsLoaded()) return Json();
    return ctx.AssetLocator(std::static_pointer_cast<Asset>(value.Get()));
  } else if constexpr (IsEvent<V>) {
    return WriteEvent(value, ctx);
  } else if constexpr (IsVector<V>::value) {
    Json a = Json::array();
    for (const auto& e : value) {
      if constexpr (std::is_same_v<typename V::value_type, bool>)
        a.push_back(bool(e));
      else
        a.push_back(Write(e, ctx));
    }
    return a;
  } else if constexpr (HasFields<V>) {
    Json o = Json::object();
    JsonFieldWriter writer(o, ctx);
    const_cast<V&>(value).Fields(writer);
    return o;
  } else {
    static_assert(sizeof(V) == 0, "this field type cannot be written to a scene file");
  }
}

}  // namespace fields

}  // namespace platform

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
// The JSON library itself is only declared here (platform/assets/json_fwd.h): each field type
// is read and written by functions of component_registry.cpp, so a registration compiles without
// it, and only the files that read or write JSON include platform/assets/json.h.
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
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/assets/json_fwd.h"
#include "platform/assets/lazy_asset.h"
#include "platform/assets/operation_registry.h"
#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace platform {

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
[[nodiscard]] std::shared_ptr<Asset> LoadAs(const std::string& resolvedPath, std::string& error) {
  return A::LoadAsset(resolvedPath, error);
}

const char* JsonTypeName(const Json& v);
[[nodiscard]] bool ReadColor(const Json& v, Color& out, std::string& error);

/// The index-th component on `node` accepted by `matches` whose registered name is
/// `typeName` (any name when empty).
Component* FindComponent(const Node& node, const ComponentRegistry& registry, const std::string& typeName,
                         int index, bool (*matches)(Component*));
/// The locator of component `c` among those accepted by `matches` on its node.
Json ComponentLocator(const Component& c, WriteContext& ctx, bool (*matches)(Component*));
void WriteComponentLocator(const Component& c, WriteContext& ctx, bool (*matches)(Component*), Json& out);

template <class T>
bool Is(Component* c) {
  return dynamic_cast<T*>(c) != nullptr;
}

template <class V>
void Read(const Json& v, V& out, ReadContext& ctx);
/// Writes `value` into `out` (a null value until then).
template <class V>
void Write(const V& value, Json& out, WriteContext& ctx);

/// Events: a list of listeners, each checked against the registry's operations.
void ReadEvent(const Json& v, EventBase& out, ReadContext& ctx);
Json WriteEvent(const EventBase& event, WriteContext& ctx);

// The values of each field type, outside the templates (component_registry.cpp). Each Read...
// reports what it refuses at the current field; false then.
[[nodiscard]] bool ReadValue(const Json& v, bool& out, ReadContext& ctx);
[[nodiscard]] bool ReadValue(const Json& v, float& out, ReadContext& ctx);
[[nodiscard]] bool ReadValue(const Json& v, double& out, ReadContext& ctx);
[[nodiscard]] bool ReadValue(const Json& v, std::string& out, ReadContext& ctx);
[[nodiscard]] bool ReadValue(const Json& v, Vec2& out, ReadContext& ctx);
[[nodiscard]] bool ReadValue(const Json& v, Vec3& out, ReadContext& ctx);
[[nodiscard]] bool ReadValue(const Json& v, Color& out, ReadContext& ctx);
/// An integer from `lowest` to `highest`, in `out` as its two's-complement bits.
[[nodiscard]] bool ReadInteger(const Json& v, std::int64_t lowest, std::uint64_t highest, std::uint64_t& out,
                               ReadContext& ctx);
/// An enumeration: one of `names` (when given: `count` of them) or a number from `lowest` to `highest`.
[[nodiscard]] bool ReadEnum(const Json& v, const char* const* names, size_t count, std::int64_t lowest,
                            std::int64_t highest, std::int64_t& out, ReadContext& ctx);
/// A component reference: a node locator, or {"node": locator, "component": "Name", "index": n}.
[[nodiscard]] bool ReadComponentLocator(const Json& v, ReadContext& ctx, const Json*& node,
                                        std::string& typeName, int& index);
/// The items of a list; false (reported) when `v` is not one.
[[nodiscard]] bool ReadList(const Json& v, size_t& size, ReadContext& ctx);
const Json& ListItem(const Json& v, size_t index);
/// False (reported) when `v` is not an object.
[[nodiscard]] bool ReadObject(const Json& v, ReadContext& ctx);
bool IsNull(const Json& v);
/// The text of a string value; null for any other value.
const std::string* StringOf(const Json& v);
/// The member `name` of an object; null when it has none.
const Json* MemberOf(const Json& object, const char* name);

void WriteValue(bool value, Json& out);
void WriteValue(std::int64_t value, Json& out);
void WriteValue(std::uint64_t value, Json& out);
void WriteValue(double value, Json& out);
void WriteValue(const std::string& value, Json& out);
void WriteValue(Vec2 value, Json& out);
void WriteValue(Vec3 value, Json& out);
void WriteValue(Color value, Json& out);
void WriteNull(Json& out);
void WriteNodeLocator(const Node* node, WriteContext& ctx, Json& out);
void WriteAssetLocator(const std::shared_ptr<Asset>& asset, WriteContext& ctx, Json& out);
void WriteEventValue(const EventBase& event, WriteContext& ctx, Json& out);
/// Makes `out` an empty list, and adds a null item to it.
void WriteList(Json& out);
Json& AddListItem(Json& list);
/// Makes `out` an empty object, and its member `name` (null until written).
void WriteObject(Json& out);
Json& MemberFor(Json& object, const char* name);

}  // namespace fields

/// Reads the fields of one object (a component or a nested struct) from a JSON object.
class JsonFieldReader {
 public:
  JsonFieldReader(const Json& object, ReadContext& ctx, std::vector<std::string> reserved = {})
      : object_(object), ctx_(ctx), reserved_(std::move(reserved)) {}

  template <class V>
  void operator()(const char* name, V& value) {
    seen_.push_back(name);
    const Json* member = fields::MemberOf(object_, name);
    if (!member) return;  // missing: the constructor's default stays
    ctx_.PushField(name);
    fields::Read(*member, value, ctx_);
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
    fields::Write(static_cast<const V&>(value), fields::MemberFor(object_, name), ctx_);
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
// Reading and writing one value: the templates pick the function of each field type.

namespace fields {

template <class V>
void Read(const Json& v, V& out, ReadContext& ctx) {
  if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, float> || std::is_same_v<V, double> ||
                std::is_same_v<V, std::string> || std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> ||
                std::is_same_v<V, Color>) {
    if (!ReadValue(v, out, ctx)) return;  // said at the field
  } else if constexpr (std::is_integral_v<V>) {
    std::uint64_t bits = 0;
    if (ReadInteger(v, std::int64_t(std::numeric_limits<V>::min()),
                    std::uint64_t(std::numeric_limits<V>::max()), bits, ctx))
      out = V(bits);
  } else if constexpr (std::is_enum_v<V>) {
    using U = std::underlying_type_t<V>;
    const char* const* names = nullptr;
    size_t count = 0;
    if constexpr (HasEnumNames<V>) {
      names = EnumNames<V>::names.data();
      count = EnumNames<V>::names.size();
    }
    std::int64_t value = 0;
    if (ReadEnum(v, names, count, std::int64_t(std::numeric_limits<U>::min()),
                 std::int64_t(std::numeric_limits<U>::max()), value, ctx))
      out = V(U(value));
  } else if constexpr (IsRef<V>::value) {
    using T = typename IsRef<V>::Target;
    out.Reset();
    if (IsNull(v)) return;
    V* field = &out;
    if constexpr (std::is_same_v<T, Node>) {
      ctx.DeferNode(v, [field](Node& node) { *field = Ref<Node>(&node); });
    } else {
      static_assert(std::is_base_of_v<Component, T>, "Ref fields point to nodes or components");
      const Json* nodeLocator = nullptr;
      std::string typeName;
      int index = 0;
      if (!ReadComponentLocator(v, ctx, nodeLocator, typeName, index)) return;
      const ComponentRegistry* registry = &ctx.Registry();
      ReadContext* context = &ctx;
      ctx.DeferNode(*nodeLocator, [field, registry, typeName, index, context](Node& node) {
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
    if (IsNull(v)) return;
    auto asset = ctx.ReadAsset(v, typeid(A), &LoadAs<A>);
    if (!asset) return;
    out = std::dynamic_pointer_cast<A>(asset);
    if (!out) ctx.Error("the asset is of another type");
  } else if constexpr (IsLazyAsset<V>::value) {
    using A = typename IsLazyAsset<V>::Target;
    static_assert(std::is_base_of_v<Asset, A>, "LazyAsset fields hold assets");
    out = V();
    if (IsNull(v)) return;
    if (const std::string* path = StringOf(v)) {  // only checked to be there now; loaded when first used
      std::string error;
      if (ResolveAssetPath(*path, error).empty()) return ctx.Error(error);
      out = V::Named(*path);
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
    size_t size = 0;
    if (!ReadList(v, size, ctx)) return;
    using E = typename V::value_type;
    out.clear();
    out.resize(size);
    for (size_t i = 0; i < size; ++i) {
      ctx.PushIndex(i);
      if constexpr (std::is_same_v<E, bool>) {
        bool b = false;
        Read(ListItem(v, i), b, ctx);
        out[i] = b;
      } else {
        Read(ListItem(v, i), out[i], ctx);
      }
      ctx.PopField();
    }
  } else if constexpr (HasFields<V>) {
    if (!ReadObject(v, ctx)) return;
    JsonFieldReader reader(v, ctx);
    out.Fields(reader);
    reader.CheckUnknown();
  } else {
    static_assert(sizeof(V) == 0, "this field type cannot be read from a scene file");
  }
}

template <class V>
void Write(const V& value, Json& out, WriteContext& ctx) {
  if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::string> || std::is_same_v<V, Vec2> ||
                std::is_same_v<V, Vec3> || std::is_same_v<V, Color>) {
    WriteValue(value, out);
  } else if constexpr (std::is_floating_point_v<V>) {
    WriteValue(double(value), out);
  } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
    WriteValue(std::int64_t(value), out);
  } else if constexpr (std::is_integral_v<V>) {
    WriteValue(std::uint64_t(value), out);
  } else if constexpr (std::is_enum_v<V>) {
    using U = std::underlying_type_t<V>;
    if constexpr (HasEnumNames<V>) {
      auto i = std::int64_t(U(value));
      if (i >= 0 && i < std::int64_t(EnumNames<V>::names.size()))
        return WriteValue(std::string(EnumNames<V>::names[size_t(i)]), out);
    }
    WriteValue(std::int64_t(U(value)), out);
  } else if constexpr (IsRef<V>::value) {
    using T = typename IsRef<V>::Target;
    if constexpr (std::is_same_v<T, Node>) {
      WriteNodeLocator(value.Get(), ctx, out);
    } else {
      if (!value) return WriteNull(out);
      WriteComponentLocator(*value.Get(), ctx, &Is<T>, out);
    }
  } else if constexpr (IsSharedPtr<V>::value) {
    if (!value) return WriteNull(out);
    WriteAssetLocator(std::static_pointer_cast<Asset>(value), ctx, out);
  } else if constexpr (IsLazyAsset<V>::value) {
    if (!value.Path().empty()) return WriteValue(value.Path(), out);
    if (!value.IsLoaded()) return WriteNull(out);
    WriteAssetLocator(std::static_pointer_cast<Asset>(value.Get()), ctx, out);
  } else if constexpr (IsEvent<V>) {
    WriteEventValue(value, ctx, out);
  } else if constexpr (IsVector<V>::value) {
    WriteList(out);
    for (const auto& e : value) {
      if constexpr (std::is_same_v<typename V::value_type, bool>)
        WriteValue(bool(e), AddListItem(out));
      else
        Write(e, AddListItem(out), ctx);
    }
  } else if constexpr (HasFields<V>) {
    WriteObject(out);
    JsonFieldWriter writer(out, ctx);
    const_cast<V&>(value).Fields(writer);
  } else {
    static_assert(sizeof(V) == 0, "this field type cannot be written to a scene file");
  }
}

}  // namespace fields

}  // namespace platform

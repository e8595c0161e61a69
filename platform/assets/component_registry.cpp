/*
 * Turns JSON values into component fields and back, and keeps the table that links component type
 * names to C++ types. The readers check a value's kind and range, report a problem through
 * ReadContext with the path of the field, and return false; the writers build the matching JSON.
 * References to components go through ReadComponentLocator, FindComponent and ComponentLocator,
 * which must count components alike. Those functions ask the registry for type names, so a type
 * has to be added before content that names it is read.
 */
#include "platform/assets/component_registry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/assets/json.h"
#include "platform/log/log.h"

namespace platform {

// List indexes carry their own brackets and join without a dot: the parts "rules", "[2]" and
// "start" give "rules[2].start".
std::string ReadContext::FieldPath() const {
  std::string out;
  for (auto& s : fieldPath_) {
    if (!out.empty() && s.front() != '[') out += '.';
    out += s;
  }
  return out;
}

void ReadContext::PushIndex(size_t index) {
  std::string s = "[";
  s += std::to_string(index);
  s += ']';
  fieldPath_.push_back(std::move(s));
}

// Runs after the fields have been read, because a key not yet in seen_ counts as unknown. It goes
// on after an error, so one pass reports each unknown key under its own path.
void JsonFieldReader::CheckUnknown() {
  if (!object_.is_object()) return;
  for (auto& [key, value] : object_.items()) {
    if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) continue;
    if (std::find(reserved_.begin(), reserved_.end(), key) != reserved_.end()) continue;
    ctx_.PushField(key);
    ctx_.Error("unknown field");
    ctx_.PopField();
  }
}

namespace fields {

// The words carry their article because callers put them straight after "got ".
const char* JsonTypeName(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unexpected value";
  }
}

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast matters for bytes above 127: a negative char passed to tolower is undefined.
  c = char(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Assigns out only once the whole colour has been checked, so a refused value leaves the old
// colour in place.
bool ReadColor(const Json& v, Color& out, std::string& error) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (s.size() != 7 && s.size() != 9) {
      error = "expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"";
      return false;
    }
    if (s[0] != '#') {
      error = "expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"";
      return false;
    }
    // Alpha starts at 255, so the form without alpha digits is opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    // Seven characters give three rounds and nine give four. "#FF8000" becomes the bytes 255, 128,
    // 0 and the preset 255.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) {
        error = "expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"";
        return false;
      }
      bytes[i] = uint8_t(hi * 16 + lo);
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
  }
  if (v.is_array()) {
    if (v.size() != 3 && v.size() != 4) {
      error = "expected [r, g, b] or [r, g, b, a]";
      return false;
    }
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) {
        error = std::string("colour channels are numbers, got ") + JsonTypeName(v[i]);
        return false;
      }
      double d = v[i].get<double>();
      // Written as a negation so that NaN, which fails both comparisons, is refused too.
      if (!(d >= 0 && d <= 1)) {
        error = "colour channels are between 0 and 1, got " + v[i].dump();
        return false;
      }
      c[i] = float(d);
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  error = std::string("expected a colour ([r, g, b, a] or \"#RRGGBB\"), got ") + JsonTypeName(v);
  return false;
}

// The index counts only live components that pass matches and, when a type name is given, have
// that name. With components A, B, B that all match, "B" with index 1 finds the third and an empty
// name with index 1 finds the second. Null when there are too few.
Component* FindComponent(const Node& node, const ComponentRegistry& registry, const std::string& typeName,
                         int index, bool (*matches)(Component*)) {
  int seen = 0;
  for (auto& c : node.Components()) {
    if (c->IsDestroyed() || !matches(c.get())) continue;
    if (!typeName.empty() && registry.TypeName(*c) != typeName) continue;
    if (seen++ == index) return c.get();
  }
  return nullptr;
}

// Writes the shortest reference that leads back to c. With A, B, B all matching, A is the node
// alone, the first B adds "component", and the second B also adds "index" 1. Destroyed components
// are skipped just as in FindComponent; if the two counted differently, a saved reference would
// lead to another component.
Json ComponentLocator(const Component& c, WriteContext& ctx, bool (*matches)(Component*)) {
  const Node& node = c.GetNode();
  const std::string& typeName = ctx.Registry().TypeName(c);
  int index = 0;
  bool first = true;  // first match of any registered name: the short form names it
  for (auto& other : node.Components()) {
    if (other.get() == &c) break;
    if (other->IsDestroyed() || !matches(other.get())) continue;
    first = false;
    if (ctx.Registry().TypeName(*other) == typeName) ++index;
  }
  Json nodeLocator = ctx.NodeLocator(&node);
  if (first) return nodeLocator;
  Json o = Json::object();
  o["node"] = nodeLocator;
  if (!typeName.empty()) o["component"] = typeName;
  if (index || typeName.empty()) o["index"] = index;
  return o;
}

void WriteComponentLocator(const Component& c, WriteContext& ctx, bool (*matches)(Component*), Json& out) {
  out = ComponentLocator(c, ctx, matches);
}

bool ReadValue(const Json& v, bool& out, ReadContext& ctx) {
  if (!v.is_boolean()) {
    ctx.Error(std::string("expected true or false, got ") + JsonTypeName(v));
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool ReadValue(const Json& v, float& out, ReadContext& ctx) {
  if (!v.is_number()) {
    ctx.Error(std::string("expected a number, got ") + JsonTypeName(v));
    return false;
  }
  double d = v.get<double>();
  // The range is tested on the double before narrowing: 1e39 is a fine double but does not fit a
  // float.
  if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) {
    ctx.Error("number out of range");
    return false;
  }
  out = float(d);
  return true;
}

bool ReadValue(const Json& v, double& out, ReadContext& ctx) {
  if (!v.is_number()) {
    ctx.Error(std::string("expected a number, got ") + JsonTypeName(v));
    return false;
  }
  out = v.get<double>();
  return true;
}

bool ReadValue(const Json& v, std::string& out, ReadContext& ctx) {
  if (!v.is_string()) {
    ctx.Error(std::string("expected a string, got ") + JsonTypeName(v));
    return false;
  }
  out = v.get<std::string>();
  return true;
}

namespace {

// [x, y], [x, y, z] (a Vec3 only) or {"x": .., "y": .., "z": ..}; parts not given keep their value.
bool ReadParts(const Json& v, float* const* parts, size_t maxSize, ReadContext& ctx) {
  // Parts are written one by one, so a failure at the second leaves the first already changed;
  // callers therefore pass pointers into a copy.
  const char* names[3] = {"x", "y", "z"};
  const bool is3 = maxSize == 3;
  if (v.is_array()) {
    if (v.size() < 2 || v.size() > maxSize) {
      ctx.Error(is3 ? "expected [x, y] or [x, y, z]" : "expected [x, y]");
      return false;
    }
    for (size_t i = 0; i < v.size(); ++i)
      if (!ReadValue(v[i], *parts[i], ctx)) return false;
    return true;
  }
  if (!v.is_object()) {
    ctx.Error(std::string("expected a vector (array or object), got ") + JsonTypeName(v));
    return false;
  }
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    // maxSize stands for "not found". For a Vec2 the search ends after two names, which makes "z"
    // an unknown member.
    size_t index = maxSize;
    for (size_t i = 0; i < maxSize; ++i)
      if (key == names[i]) index = i;
    if (index == maxSize) {
      ctx.Error("unknown member \"" + key + "\"");
      return false;
    }
    if (!ReadValue(it.value(), *parts[index], ctx)) return false;
  }
  return true;
}

}  // namespace

bool ReadValue(const Json& v, Vec2& out, ReadContext& ctx) {
  // Starting from the current value keeps parts that are not given, and the copy back happens only
  // on success. For a Vec3 of (0, 0, 5), [1, 2] gives (1, 2, 5).
  Vec2 value = out;
  float* parts[3] = {&value.x, &value.y, nullptr};
  if (!ReadParts(v, parts, 2, ctx)) return false;
  out = value;
  return true;
}

bool ReadValue(const Json& v, Vec3& out, ReadContext& ctx) {
  Vec3 value = out;
  float* parts[3] = {&value.x, &value.y, &value.z};
  if (!ReadParts(v, parts, 3, ctx)) return false;
  out = value;
  return true;
}

bool ReadValue(const Json& v, Color& out, ReadContext& ctx) {
  std::string error;
  if (ReadColor(v, out, error)) return true;
  ctx.Error(error);
  return false;
}

// Serves signed and unsigned targets with one result type. A negative number is returned as its
// 64-bit pattern, so -1 arrives as the highest uint64 and converting to a signed type restores it.
bool ReadInteger(const Json& v, std::int64_t lowest, std::uint64_t highest, std::uint64_t& out,
                 ReadContext& ctx) {
  if (!v.is_number_integer()) {
    ctx.Error(std::string("expected an integer, got ") + JsonTypeName(v));
    return false;
  }
  // Kept apart because values above the int64 maximum fit only here. The lower limit is not tested
  // in this branch, so it is expected to be 0 or less.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > highest) {
      ctx.Error("integer out of range");
      return false;
    }
    out = u;
    return true;
  }
  auto i = v.get<std::int64_t>();
  // The i > 0 test guards the cast: a negative i would turn into a huge unsigned number and fail
  // against highest.
  if (i < lowest || (i > 0 && std::uint64_t(i) > highest)) {
    ctx.Error("integer out of range");
    return false;
  }
  out = std::uint64_t(i);
  return true;
}

// A name's place in the table is its value, so the table must follow the enumeration's order from
// 0: with "Bool", "Trigger", the text "Trigger" gives 1. Without a table only numbers are taken.
bool ReadEnum(const Json& v, const char* const* names, size_t count, std::int64_t lowest,
              std::int64_t highest, std::int64_t& out, ReadContext& ctx) {
  if (v.is_string()) {
    if (!names) {
      ctx.Error("this enumeration takes numbers only");
      return false;
    }
    const std::string& text = v.get_ref<const std::string&>();
    for (size_t i = 0; i < count; ++i)
      if (text == names[i]) {
        out = std::int64_t(i);
        return true;
      }
    std::string list;
    for (size_t i = 0; i < count; ++i) list += std::string(list.empty() ? "" : ", ") + names[i];
    ctx.Error("unknown value \"" + text + "\" (one of " + list + ")");
    return false;
  }
  if (!v.is_number_integer()) {
    ctx.Error(std::string("expected a name or a number, got ") + JsonTypeName(v));
    return false;
  }
  auto i = v.get<std::int64_t>();
  // With a table a number must also have a name: two names allow 0 and 1, and 2 is refused even if
  // highest is larger.
  if ((names && (i < 0 || i >= std::int64_t(count))) || i < lowest || i > highest) {
    ctx.Error("value " + std::to_string(i) + " out of range");
    return false;
  }
  out = i;
  return true;
}

// Splits a reference into its parts without looking up the node. The node pointer aims into v,
// which must outlive its use; typeName and index change only when given, so the caller sets their
// defaults beforehand.
bool ReadComponentLocator(const Json& v, ReadContext& ctx, const Json*& node, std::string& typeName,
                          int& index) {
  node = &v;
  if (!v.is_object() || !v.contains("node")) return true;  // a path: the first such component there
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    const Json& item = it.value();
    if (key == "node") {
      node = &item;
    } else if (key == "component") {
      if (!item.is_string()) {
        ctx.Error("\"component\" must be a type name");
        return false;
      }
      typeName = item.get<std::string>();
      // Checked here so that a misspelt type is reported as such and not as a component that could
      // not be found.
      if (!ctx.Registry().Find(typeName)) {
        ctx.Error("unknown component type \"" + typeName + "\"");
        return false;
      }
    } else if (key == "index") {
      // The upper bound keeps the narrowing to int below within range.
      if (!item.is_number_integer() || item.get<std::int64_t>() < 0 || item.get<std::int64_t>() > 1000000) {
        ctx.Error("\"index\" must be a non-negative integer");
        return false;
      }
      index = int(item.get<std::int64_t>());
    } else {
      ctx.Error("unknown member \"" + key + "\" of a component reference");
      return false;
    }
  }
  return true;
}

bool ReadList(const Json& v, size_t& size, ReadContext& ctx) {
  if (!v.is_array()) {
    ctx.Error(std::string("expected a list, got ") + JsonTypeName(v));
    return false;
  }
  size = v.size();
  return true;
}

// The index is not checked against the list, so it must be below the size ReadList gave.
const Json& ListItem(const Json& v, size_t index) {
  return v[index];
}

bool ReadObject(const Json& v, ReadContext& ctx) {
  if (v.is_object()) return true;
  ctx.Error(std::string("expected an object, got ") + JsonTypeName(v));
  return false;
}

bool IsNull(const Json& v) {
  return v.is_null();
}

// The pointer leads into v itself and lasts only as long as that string stays there unchanged.
const std::string* StringOf(const Json& v) {
  return v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
}

// Null when the member is absent, which differs from a member present with the value null.
const Json* MemberOf(const Json& object, const char* name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

void WriteValue(bool value, Json& out) {
  out = value;
}
void WriteValue(std::int64_t value, Json& out) {
  out = value;
}
void WriteValue(std::uint64_t value, Json& out) {
  out = value;
}
void WriteValue(double value, Json& out) {
  out = value;
}
void WriteValue(const std::string& value, Json& out) {
  out = value;
}
void WriteValue(Vec2 value, Json& out) {
  out = Json::array({value.x, value.y});
}
void WriteValue(Vec3 value, Json& out) {
  out = Json::array({value.x, value.y, value.z});
}
void WriteValue(Color value, Json& out) {
  out = Json::array({value.r, value.g, value.b, value.a});
}
void WriteNull(Json& out) {
  out = nullptr;
}
void WriteNodeLocator(const Node* node, WriteContext& ctx, Json& out) {
  out = ctx.NodeLocator(node);
}
void WriteAssetLocator(const std::shared_ptr<Asset>& asset, WriteContext& ctx, Json& out) {
  out = ctx.AssetLocator(asset);
}
void WriteEventValue(const EventBase& event, WriteContext& ctx, Json& out) {
  out = WriteEvent(event, ctx);
}
void WriteList(Json& out) {
  out = Json::array();
}
// The new item starts as null for the caller to fill. Fill it before adding the next one, since
// the list may move its items when it grows and the reference would then dangle.
Json& AddListItem(Json& list) {
  list.push_back(nullptr);
  return list.back();
}
void WriteObject(Json& out) {
  out = Json::object();
}
// Adds the member as null when it is absent; an existing one is returned to be overwritten.
Json& MemberFor(Json& object, const char* name) {
  return object[name];
}

}  // namespace fields

// Built at the first call, so code that runs during static initialisation can already register
// types.
ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  return registry;
}

// Keeps names and C++ types one to one. Adding the same pair again succeeds and keeps the first
// entry, so a register function may run twice; a name used for a second type, or a type under a
// second name, is refused and changes nothing.
bool ComponentRegistry::Add(ComponentType type) {
  auto byName = byName_.find(type.name);
  auto byType = byType_.find(type.type);
  if (byName != byName_.end() && byType != byType_.end() && byName->second == byType->second) return true;
  if (byName != byName_.end()) {
    log::Error("component type name \"" + type.name + "\" is already registered for another type");
    return false;
  }
  if (byType != byType_.end()) {
    log::Error("component type \"" + type.name + "\" is already registered as \"" +
               types_[byType->second].name + "\"");
    return false;
  }
  // Both maps store the place the entry is about to take, so they are filled before push_back; the
  // move also has to come last because it empties type.name.
  byName_[type.name] = types_.size();
  byType_.emplace(type.type, types_.size());
  types_.push_back(std::move(type));
  return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : &types_[it->second];
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : &types_[it->second];
}

// An unknown name gives null without a log message, so reporting it is left to the caller.
Component* ComponentRegistry::Create(Node& node, std::string_view name) const {
  const ComponentType* t = Find(name);
  return t ? &t->create(node) : nullptr;
}

const std::string& ComponentRegistry::TypeName(const Component& c) const {
  static const std::string none;
  // typeid on a reference gives the object's actual class, so a subclass that is not registered
  // itself yields the empty name and not its base's.
  const ComponentType* t = Find(std::type_index(typeid(c)));
  return t ? t->name : none;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& t : types_) out.push_back(t.name);
  // Sorting makes the result independent of the order of registration.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace platform

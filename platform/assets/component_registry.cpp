/*
 * Holds the untemplated part of reading and writing component fields as JSON, and the table of
 * component types. The reading side tracks the path of the current field so errors can name it,
 * and refuses keys it does not know. ComponentLocator writes a reference to a component by node,
 * type name and index, the same terms by which FindComponent picks one. The registry keeps each
 * type once in a list, and its two maps, by name and by C++ type, hold positions in that list.
 */
#include "platform/assets/component_registry.h"

#include <algorithm>
#include <cctype>

#include "platform/log/log.h"

namespace platform {

std::string ReadContext::FieldPath() const {
  std::string out;
  for (auto& s : fieldPath_) {
    // Names are joined with dots and indexes attach directly: "rules", "[2]", "start" gives
    // "rules[2].start".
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

// Reports the keys that are in neither seen_ nor reserved_ at the time of the call, so it belongs
// after the fields have been read.
void JsonFieldReader::CheckUnknown() {
  if (!object_.is_object()) return;
  for (auto& [key, value] : object_.items()) {
    if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) continue;
    if (std::find(reserved_.begin(), reserved_.end(), key) != reserved_.end()) continue;
    // Pushed so the error's path ends in the key itself, and popped again so the next key starts
    // from the same path.
    ctx_.PushField(key);
    ctx_.Error("unknown field");
    ctx_.PopField();
  }
}

namespace fields {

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
  // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
  // bytes; hence the cast.
  c = char(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Takes a hex string or a list of channels from 0 to 1; alpha is opaque when left out. `out` is
// written only once the whole value has been checked, so a failed read leaves the old colour.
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
    uint8_t bytes[4] = {0, 0, 0, 255};
    // Pair i starts at character 1 + 2i. "#FFD6A5" has 7 characters, so i runs from 0 to 2 and
    // gives 255, 214 (13 * 16 + 6) and 165, while bytes[3] stays 255.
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
      // Written as a negated range so that NaN, which fails every comparison, is refused too.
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

// `index` counts from 0 over the live components that pass `matches` and, when a type name is
// given, carry that name. Returns null when there are fewer.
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

// Writes the shortest form that still picks out `c`. The first match on its node needs only the
// node's locator. With an A followed by two Bs that all match, the first B adds its component name
// and the second B also index 1.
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

}  // namespace fields

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  return registry;
}

bool ComponentRegistry::Add(ComponentType type) {
  auto byName = byName_.find(type.name);
  auto byType = byType_.find(type.type);
  // Registering the same name and type again is accepted and changes nothing; a clash on just one
  // of them is an error and leaves the table as it was.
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
  // The size before push_back is the position the new entry will get. `type` is moved from last,
  // after its name and type have been used.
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

Component* ComponentRegistry::Create(Node& node, std::string_view name) const {
  const ComponentType* t = Find(name);
  return t ? &t->create(node) : nullptr;
}

const std::string& ComponentRegistry::TypeName(const Component& c) const {
  // A static, because the function returns a reference that must outlive the call.
  static const std::string none;
  // typeid of a polymorphic object gives its actual class, so a subclass that is not registered
  // itself gets the empty name, not its base's.
  const ComponentType* t = Find(std::type_index(typeid(c)));
  return t ? t->name : none;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& t : types_) out.push_back(t.name);
  // Sorted, so the result does not depend on the order of registration.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace platform

/*
 * Connects operation names to callable bindings, and carries event listeners between JSON and
 * events. Reading has two stages: ReadListener checks a listener's shape at once, then defers a
 * callback that picks the target object and operation when the node resolves and has ReadArgument
 * check the argument. These callbacks share one listener list, sized up front, and address its
 * slots by index. A slot gets its operation last, after its argument is accepted, and WriteEvent
 * leaves out slots without one. Bind makes the same kind of listener from code, while SendMessage
 * looks operations up and calls them at once.
 */
#include "platform/assets/operation_registry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/assets/component_registry.h"
#include "platform/assets/json.h"
#include "platform/log/log.h"

namespace platform {

namespace {

// Climbs the parents and puts each name in front, so node "c" under "b" under root "a" gives
// "a/b/c"; a root gives its bare name.
std::string PathOf(const Node& node) {
  std::string path = node.Name();
  for (const Node* p = node.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

std::string List(const std::vector<std::string>& names) {
  std::string out;
  for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

/// The operations a listener may name on `node`: the node's own and its components'.
std::string OperationsOn(const Node& node, const OperationRegistry& ops) {
  std::string out;
  std::vector<std::string> owners;
  auto add = [&](const Object& o) {
    std::vector<std::string> names = ops.Names(o);
    std::string owner = ops.OwnerName(o);
    // Two components with the same owner name would repeat the same names, so an owner is listed
    // once; objects without operations are left out.
    if (names.empty() || std::find(owners.begin(), owners.end(), owner) != owners.end()) return;
    owners.push_back(owner);
    out += (out.empty() ? "" : "; ") + owner + ": " + List(names);
  };
  add(node);
  for (auto& c : node.Components())
    if (!c->IsDestroyed()) add(*c);
  return out.empty() ? "none" : out;
}

// Holds for any component; WriteArgument passes it to ComponentLocator where a narrower predicate
// could stand.
bool IsComponent(Component*) {
  return true;
}

/// A target or component argument: a node path, or {"node": path, "component": "Type", "index": n}.
struct Locator {
  // Kept as JSON because DeferNode takes the path in that form.
  Json node;
  // Empty means a component of any type.
  std::string typeName;
  // Zero-based, counted among the components that match, not among all on the node.
  int index = 0;
  // Set by "component" or by "index" alone, so {"node": "a", "index": 0} means a component and not
  // the node itself.
  bool namesComponent = false;
};

// A plain string stays whole in `out.node`, with the other members at their defaults. On false the
// error has been reported and `out` may be half filled, so callers must drop it.
bool ParseLocator(const Json& v, Locator& out, const char* what, ReadContext& ctx) {
  out.node = v;
  if (v.is_string()) return true;
  if (!v.is_object()) {
    ctx.Error(std::string(what) + " is a node path or {\"node\", \"component\"}, got " +
              fields::JsonTypeName(v));
    return false;
  }
  if (!v.contains("node")) {
    ctx.Error(std::string(what) + " needs a \"node\"");
    return false;
  }
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    const Json& item = it.value();
    if (key == "node") {
      out.node = item;
    } else if (key == "component") {
      if (!item.is_string()) {
        ctx.Error("\"component\" must be a type name");
        return false;
      }
      out.typeName = item.get<std::string>();
      // Checked while reading, so a misspelt type is reported as such and not later as a component
      // the node lacks.
      if (!ctx.Registry().Find(out.typeName)) {
        ctx.Error("unknown component type \"" + out.typeName + "\"");
        return false;
      }
      out.namesComponent = true;
    } else if (key == "index") {
      // The upper bound keeps the cast to int below in range. An unsigned value too big for int64
      // comes out negative here and is refused by the first comparison.
      if (!item.is_number_integer() || item.get<std::int64_t>() < 0 || item.get<std::int64_t>() > 1000000) {
        ctx.Error("\"index\" must be a non-negative integer");
        return false;
      }
      out.index = int(item.get<std::int64_t>());
      out.namesComponent = true;
    } else {
      ctx.Error("unknown member \"" + key + "\" of " + what);
      return false;
    }
  }
  return true;
}

/// The component a locator names on `node` among those `accepts` takes (all when null).
Component* FindOn(const Node& node, const ComponentRegistry& registry, const Locator& at,
                  bool (*accepts)(const Component&)) {
  // Counts only components that pass both filters: with components A, B, A, type A and index 1,
  // the second A is returned. The type name must be equal, so a subclass registered under another
  // name does not match.
  int seen = 0;
  for (auto& c : node.Components()) {
    if (c->IsDestroyed() || (accepts && !accepts(*c))) continue;
    if (!at.typeName.empty() && registry.TypeName(*c) != at.typeName) continue;
    if (seen++ == at.index) return c.get();
  }
  return nullptr;
}

// Index 0 is left unsaid, so the message reads "has no Camera" for the first and "has no Camera at
// index 2" for a later one.
std::string NoComponent(const Node& node, const Locator& at, const char* kind) {
  std::string what = at.typeName.empty() ? std::string(kind) : at.typeName;
  return "node \"" + node.Name() + "\" has no " + what +
         (at.index ? " at index " + std::to_string(at.index) : "");
}

/// Checks `argument` (the file's JSON, or none) against `op`; fills the listener's argument
/// (node and component arguments once references resolve). False on an error.
bool ReadArgument(const Json* argument, const BindableOperation& op, ArgumentKind sent,
                  std::shared_ptr<EventBase::PersistentList> list, size_t index, ReadContext& ctx) {
  // This reference holds only while the list keeps its size. The deferred callbacks below outlive
  // this call, so they capture the shared list and the index instead.
  Argument& slot = (*list)[index].argument;
  const std::string name = Quoted(op.name);
  if (!argument) {
    // With no argument in the file the slot stays empty, which is accepted if the operation takes
    // nothing or takes the kind the event sends. A bool operation on an event that sends bool
    // needs none; on an event that sends nothing it is an error.
    if (op.parameter == ArgumentKind::None || op.parameter == sent) return true;
    std::string error = name + " takes " + ArgumentKindName(op.parameter) + ": give it an \"argument\"";
    if (sent != ArgumentKind::None) error += std::string(" (the event sends ") + ArgumentKindName(sent) + ")";
    ctx.Error(error);
    return false;
  }
  const Json& v = *argument;
  auto wrong = [&] {
    ctx.Error(name + " takes " + ArgumentKindName(op.parameter) + ", got " + fields::JsonTypeName(v));
    return false;
  };
  switch (op.parameter) {
    case ArgumentKind::None:
      ctx.Error(name + " takes no argument");
      return false;
    case ArgumentKind::Bool:
      if (!v.is_boolean()) return wrong();
      slot = v.get<bool>();
      return true;
    case ArgumentKind::Int: {
      if (!v.is_number_integer()) return wrong();
      int i = 0;
      // The unsigned test is needed as well: 18446744073709551615 reads as -1 through int64 and
      // would pass the first two comparisons.
      if (v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
          v.get<std::int64_t>() > std::numeric_limits<int>::max() ||
          (v.is_number_unsigned() &&
           v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))) {
        ctx.Error(name + ": integer out of range");
        return false;
      }
      i = int(v.get<std::int64_t>());
      slot = i;
      return true;
    }
    case ArgumentKind::Float: {
      if (!v.is_number()) return wrong();
      double d = v.get<double>();
      // A finite double can still be too large for a float: 1e39 is refused, since the largest
      // float is about 3.4e38.
      if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) {
        ctx.Error(name + ": number out of range");
        return false;
      }
      slot = float(d);
      return true;
    }
    case ArgumentKind::String:
      if (!v.is_string()) return wrong();
      slot = v.get<std::string>();
      return true;
    case ArgumentKind::Vec2: {
      // Only the outer shape is checked here; the coordinates are left to fields::Read, which
      // reports through the same context.
      if (!v.is_array() && !v.is_object()) return wrong();
      Vec2 p{};
      fields::Read(v, p, ctx);
      slot = p;
      return true;
    }
    case ArgumentKind::Node:
      // The slot gets an empty reference of the right kind before the path resolves. An explicit
      // null keeps it, which WriteEvent can tell from no argument at all.
      slot = Ref<Node>();
      if (v.is_null()) return true;
      if (!v.is_string()) return wrong();
      ctx.DeferNode(v, [list, index](Node& node) { (*list)[index].argument = Ref<Node>(&node); });
      return true;
    case ArgumentKind::Component: {
      slot = Ref<Component>();
      if (v.is_null()) return true;
      if (!v.is_string() && !v.is_object()) return wrong();
      Locator at;
      if (!ParseLocator(v, at, "a component argument", ctx)) return false;
      // The callback runs after this call returns, so it holds pointers: `op` is an entry in the
      // registry's map, which does not move, and the context must live until its deferred work is
      // done.
      const BindableOperation* operation = &op;
      ReadContext* context = &ctx;
      ctx.DeferNode(at.node, [list, index, at, operation, context](Node& node) {
        const ComponentRegistry& registry = context->Registry();
        // The index counts only components the operation accepts, so with no type named, index 0
        // is the first usable one even if others stand before it.
        if (Component* c = FindOn(node, registry, at, operation->accepts)) {
          (*list)[index].argument = Ref<Component>(c);
          return;
        }
        // Searching again without the filter only chooses the message: a component of the wrong
        // kind, or none at all.
        if (Component* other = FindOn(node, registry, at, nullptr))
          return context->Error(Quoted(operation->name) + " takes another kind of component than " +
                                registry.TypeName(*other));
        context->Error(NoComponent(node, at, "component"));
      });
      return true;
    }
    case ArgumentKind::Asset: {
      if (v.is_null()) {
        slot = std::shared_ptr<Asset>();
        return true;
      }
      if (!v.is_string()) return wrong();
      // A null result fails the argument, which leaves the listener without an operation.
      auto asset = ctx.ReadAsset(v, op.parameterType, op.loadAsset);
      slot = asset;
      return asset != nullptr;
    }
  }
  return false;
}

// Checks what can be known without the target node, then defers the rest. Any error returns early
// and leaves the slot without an operation, so one bad listener does not stop the others from
// being read.
void ReadListener(const Json& j, std::shared_ptr<EventBase::PersistentList> list, size_t index,
                  ArgumentKind sent, ReadContext& ctx) {
  if (!j.is_object()) return ctx.Error("a listener is an object with a \"target\" and an \"operation\"");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "operation" && it.key() != "argument")
      return ctx.Error("unknown member \"" + it.key() + "\" of a listener (target, operation, argument)");
  auto op = j.find("operation");
  if (op == j.end() || !op->is_string() || op->get<std::string>().empty())
    return ctx.Error("a listener needs an \"operation\" (the name of one of its target's operations)");
  auto target = j.find("target");
  if (target == j.end() || target->is_null()) return ctx.Error("a listener needs a \"target\"");
  // A node path: the node itself, or the one component on it that has the operation.
  Locator at;
  if (!ParseLocator(*target, at, "a listener's \"target\"", ctx)) return;

  (*list)[index].origin = ctx.Where();
  std::string operation = op->get<std::string>();
  std::shared_ptr<Json> argument;
  // Copied to the heap because the callback may run after `j` is gone. A null pointer means the
  // member is absent, while a JSON null is an argument given as null; ReadArgument treats the two
  // differently.
  if (auto a = j.find("argument"); a != j.end()) argument = std::make_shared<Json>(*a);
  ReadContext* context = &ctx;
  // Captures by value, apart from the context, which is held by pointer. ReadArgument may call
  // DeferNode again from inside this callback for node and component arguments.
  ctx.DeferNode(at.node, [=](Node& node) {
    const ComponentRegistry& registry = context->Registry();
    const OperationRegistry& ops = registry.Operations();
    Object* found = nullptr;
    const BindableOperation* bound = nullptr;
    if (at.namesComponent) {
      Component* c = FindOn(node, registry, at, nullptr);
      if (!c) return context->Error(NoComponent(node, at, "component"));
      bound = ops.Find(*c, operation);
      if (!bound) {
        std::vector<std::string> names = ops.Names(*c);
        return context->Error(registry.TypeName(*c) + " has no bindable operation " + Quoted(operation) +
                              " (it has " + (names.empty() ? std::string("none") : List(names)) + ")");
      }
      found = c;
    } else {
      // A bare node path must have exactly one match among the node and its live components. Two
      // components of one type that both have the operation are already ambiguous, and an error
      // asks for the explicit form.
      std::vector<std::pair<Object*, const BindableOperation*>> matches;
      if (auto* o = ops.Find(node, operation)) matches.emplace_back(&node, o);
      for (auto& c : node.Components())
        if (!c->IsDestroyed())
          if (auto* o = ops.Find(*c, operation)) matches.emplace_back(c.get(), o);
      if (matches.empty())
        return context->Error("nothing on node \"" + node.Name() + "\" has a bindable operation " +
                              Quoted(operation) + " (there: " + OperationsOn(node, ops) + ")");
      if (matches.size() > 1) {
        std::vector<std::string> owners;
        for (auto& m : matches) owners.push_back(ops.OwnerName(*m.first));
        return context->Error("several on node \"" + node.Name() + "\" have " + Quoted(operation) + " (" +
                              List(owners) + "): name one with {\"node\": ..., \"component\": ...}");
      }
      found = matches[0].first;
      bound = matches[0].second;
    }
    PersistentListener& l = (*list)[index];
    l.target = Ref<Object>(found);
    // WriteEvent relies on this flag to choose its static_cast, so it must agree with the real
    // class of the target.
    l.targetIsNode = found == &node;
    // The operation is set last, so a listener whose argument was refused stays unbound.
    if (ReadArgument(argument.get(), *bound, sent, list, index, *context)) l.operation = bound;
  });
}

// The reverse of ReadArgument: each kind is written in a form that function accepts, and an empty
// argument, component or asset becomes null.
Json WriteArgument(const Argument& a, WriteContext& ctx) {
  switch (KindOf(a)) {
    case ArgumentKind::None:
      return Json();
    case ArgumentKind::Bool:
      return Json(std::get<bool>(a));
    case ArgumentKind::Int:
      return Json(std::get<int>(a));
    case ArgumentKind::Float:
      return Json(std::get<float>(a));
    case ArgumentKind::String:
      return Json(std::get<std::string>(a));
    case ArgumentKind::Vec2: {
      Vec2 v = std::get<Vec2>(a);
      return Json::array({v.x, v.y});
    }
    case ArgumentKind::Node:
      return ctx.NodeLocator(std::get<Ref<Node>>(a).Get());
    case ArgumentKind::Component: {
      Component* c = std::get<Ref<Component>>(a).Get();
      if (!c) return Json();
      return fields::ComponentLocator(*c, ctx, &IsComponent);
    }
    case ArgumentKind::Asset: {
      auto& asset = std::get<std::shared_ptr<Asset>>(a);
      return asset ? ctx.AssetLocator(asset) : Json();
    }
  }
  return Json();
}

}  // namespace

OperationRegistry::OperationRegistry() {
  // Makes nodes valid targets before any component type is registered. OperationList calls back
  // into Add on this object, which works here because `owners_` is already constructed.
  OperationList<Node>(*this, "Node").Operation("SetActive", &Node::SetActive);
}

// Each call adds one operation, and the first for a class creates its entry. The owner's name and
// class test are overwritten by every call, so the latest ones count.
void OperationRegistry::Add(std::type_index owner, std::string ownerName, bool (*is)(const Object&),
                            BindableOperation op) {
  Owner& o = owners_[owner];
  o.name = std::move(ownerName);
  o.is = is;
  // Copied first, because moving `op` in the same call that reads its name could leave an empty
  // key. An existing entry is replaced in place, so pointers handed out by Find stay valid.
  std::string name = op.name;
  o.operations.insert_or_assign(std::move(name), std::move(op));
}

// The target's exact class is searched first, so an operation it registers hides one of the same
// name from a base. The pointer belongs to the registry.
const BindableOperation* OperationRegistry::Find(const Object& target, std::string_view name) const {
  auto exact = owners_.find(std::type_index(typeid(target)));
  if (exact != owners_.end()) {
    auto it = exact->second.operations.find(name);
    if (it != exact->second.operations.end()) return &it->second;
  }
  for (auto& [type, owner] : owners_) {
    // The exact class was searched above without success, so it is passed over here.
    if (exact != owners_.end() && &owner == &exact->second) continue;
    if (!owner.is(target)) continue;
    auto it = owner.operations.find(name);
    if (it != owner.operations.end()) return &it->second;
  }
  return nullptr;
}

// Gathers the operations of the class and its registered bases. A name found in both appears twice
// at first; sorting brings the copies together, which std::unique needs to drop them.
std::vector<std::string> OperationRegistry::Names(const Object& target) const {
  std::vector<std::string> names;
  for (auto& [type, owner] : owners_)
    if (owner.is(target))
      for (auto& [name, op] : owner.operations) names.push_back(name);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::string OperationRegistry::OwnerName(const Object& target) const {
  auto exact = owners_.find(std::type_index(typeid(target)));
  // An exact registration wins; otherwise a registered base lends its name, so an unregistered
  // subclass is reported under that base.
  if (exact != owners_.end()) return exact->second.name;
  for (auto& [type, owner] : owners_)
    if (owner.is(target)) return owner.name;
  return "";
}

namespace operations {

void LogSkipped(const std::string& operation, const char* why) {
  log::Write("\"" + operation + "\" skipped: " + why);
}

}  // namespace operations

namespace fields {

// Anything but an array leaves the event untouched. An array replaces its persistent listeners,
// even when some entries turn out to be bad.
void ReadEvent(const Json& v, EventBase& out, ReadContext& ctx) {
  if (!v.is_array()) return ctx.Error(std::string("expected a list of listeners, got ") + JsonTypeName(v));
  // Created at full size with blank listeners, because the callbacks keep indices into it. The
  // event is handed the list before the slots are filled.
  auto list = std::make_shared<EventBase::PersistentList>(v.size());
  out.SetPersistentListeners(list);
  for (size_t i = 0; i < v.size(); ++i) {
    // Pushed and popped here and not in ReadListener, whose many early returns would otherwise
    // each have to restore the context's position.
    ctx.PushIndex(i);
    ReadListener(v[i], list, i, out.SentKind(), ctx);
    ctx.PopField();
  }
}

Json WriteEvent(const EventBase& event, WriteContext& ctx) {
  Json out = Json::array();
  for (size_t i = 0; i < event.PersistentListenerCount(); ++i) {
    const PersistentListener& l = event.PersistentListenerAt(i);
    Object* target = l.target.Get();
    if (!target || !l.operation) continue;  // nothing a file could name
    Json j = Json::object();
    if (l.targetIsNode) {
      j["target"] = ctx.NodeLocator(static_cast<Node*>(target));
    } else {
      // Always the explicit form: a bare path would look the operation up among all the node's.
      auto& c = static_cast<Component&>(*target);
      const std::string& type = ctx.Registry().TypeName(c);
      // Counts the live components of the same type before this one, by the rules FindOn uses, so
      // reading finds the same component. With Camera, UIEvents, Camera, the second Camera gets
      // index 1.
      int index = 0;
      for (auto& other : c.GetNode().Components()) {
        if (other.get() == &c) break;
        if (!other->IsDestroyed() && ctx.Registry().TypeName(*other) == type) ++index;
      }
      Json t = Json::object();
      t["node"] = ctx.NodeLocator(&c.GetNode());
      t["component"] = type;
      // Zero is the reader's default, so it is left out.
      if (index) t["index"] = index;
      j["target"] = t;
    }
    j["operation"] = l.operation->name;
    // An empty argument means the listener relies on what the event sends. Writing null instead
    // would read back as an explicit argument.
    if (!std::holds_alternative<std::monostate>(l.argument)) j["argument"] = WriteArgument(l.argument, ctx);
    out.push_back(std::move(j));
  }
  return out;
}

}  // namespace fields

// Looks the operation up in the global registry and applies the checks a file's listener gets. On
// false the event is unchanged; on success `error` is not touched.
bool Bind(EventBase& event, Object& target, std::string_view operation, Argument argument,
          std::string& error) {
  const OperationRegistry& ops = ComponentRegistry::Global().Operations();
  const BindableOperation* op = ops.Find(target, operation);
  if (!op) {
    error = (ops.OwnerName(target).empty() ? std::string("the target") : ops.OwnerName(target)) +
            " has no bindable operation " + Quoted(operation);
    return false;
  }
  ArgumentKind given = KindOf(argument);
  // The kinds must agree, or no argument is given and the operation takes nothing or what the
  // event sends. An int is not converted for a float operation.
  bool fits =
      given == op->parameter || (given == ArgumentKind::None &&
                                 (op->parameter == ArgumentKind::None || op->parameter == event.SentKind()));
  // Equal kinds are not enough for components: the class must be accepted too. A null component
  // passes, as it does in a file.
  if (op->parameter == ArgumentKind::Component && given == ArgumentKind::Component) {
    Component* c = std::get<Ref<Component>>(argument).Get();
    fits = !c || !op->accepts || op->accepts(*c);
  }
  if (!fits) {
    error =
        Quoted(operation) + " takes " + ArgumentKindName(op->parameter) + ", not " + ArgumentKindName(given);
    return false;
  }
  PersistentListener l;
  l.target = Ref<Object>(&target);
  l.targetIsNode = dynamic_cast<Node*>(&target) != nullptr;
  l.operation = op;
  l.argument = std::move(argument);
  if (auto* c = dynamic_cast<Component*>(&target)) l.origin = PathOf(c->GetNode());
  if (auto* n = dynamic_cast<Node*>(&target)) l.origin = PathOf(*n);
  l.origin = "listener bound by code to " + l.origin;
  event.AddPersistentListener(std::move(l));
  return true;
}

int SendMessage(Node& node, std::string_view name, const Argument& argument) {
  const OperationRegistry& ops = ComponentRegistry::Global().Operations();
  // A copy of the list: a receiver may add or remove components.
  std::vector<Ref<Component>> receivers;
  for (auto& c : node.Components())
    if (!c->IsDestroyed()) receivers.emplace_back(c.get());
  int called = 0;
  for (auto& r : receivers) {
    Component* c = r.Get();
    if (!c) continue;
    const BindableOperation* op = ops.Find(*c, name);
    if (!op) continue;
    // Operations that take nothing are called even when the message carries an argument, which is
    // then dropped.
    if (op->parameter == ArgumentKind::None) {
      op->call(*c, Argument());
    } else if (op->parameter == KindOf(argument)) {
      op->call(*c, argument);
    } else {
      // A mismatch is logged and not counted: if one of three receivers takes another kind, the
      // result is 2.
      log::Write("SendMessage " + Quoted(name) + " to \"" + PathOf(node) + "\": " + ops.OwnerName(*c) +
                 " takes " + ArgumentKindName(op->parameter) + ", not " + ArgumentKindName(KindOf(argument)));
      continue;
    }
    ++called;
  }
  if (!called) log::Write("SendMessage " + Quoted(name) + " to \"" + PathOf(node) + "\": no receiver");
  return called;
}

}  // namespace platform

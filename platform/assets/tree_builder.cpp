/*
 * Reads JSON files and turns node descriptions into detached trees, noting errors as it goes
 * rather than stopping at the first. BuildFile and BuildSingle let BuildNode recurse through the
 * description while DeferNode queues references; ResolveAll works off the queue once tops_ lists
 * the top-level nodes. During the first pass nodePath_, component_ and the field path say where an
 * error belongs, and during the second the place saved with each reference does. Nothing here
 * resets errors_ or tops_, so a builder serves one build.
 */
#include "platform/assets/tree_builder.h"

#include <fstream>
#include <sstream>

#include "platform/assets/asset_cache.h"
#include "platform/assets/template.h"
#include "platform/core/world.h"

namespace platform {

namespace {

// Label for a node without a usable name or a component whose type is not known yet: the first in
// its list is "#0".
std::string Numbered(size_t index) {
  std::string s = "#";
  s += std::to_string(index);
  return s;
}

// The deepest nesting of lists and objects in JSON text, counted without parsing it, so a
// file nested thousands deep is refused before any recursive walk of it; 1-based line of
// the first place where `limit` is passed, or 0.
size_t LineBeyondDepth(std::string_view text, int limit) {
  int depth = 0;
  size_t line = 1;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n') ++line;
    if (inString) {
      // Skips the escaped character, so a \" does not end the string and brackets after it are
      // still taken as text.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return line;
    } else if (c == ']' || c == '}') {
      // A stray closing bracket can take the depth below zero; that is left for the parser to
      // report.
      --depth;
    }
  }
  return 0;
}

}  // namespace

bool ReadJsonFile(const std::string& resolvedPath, const std::string& displayPath, Json& out,
                  std::string& error) {
  std::ifstream in(resolvedPath, std::ios::binary);
  if (!in) {
    error = displayPath + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (size_t line = LineBeyondDepth(text.view(), kMaxJsonDepth)) {
    error = displayPath + ": line " + std::to_string(line) + ": nested deeper than " +
            std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  try {
    out = Json::parse(text.str());
  } catch (const Json::exception& e) {
    // what(): "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ...",
    // or for a number no double holds "[json.exception.out_of_range.406] number overflow parsing '1e400'".
    std::string what = e.what();
    auto at = what.find(" at line ");
    if (at == std::string::npos) {
      auto tag = what.find("] ");
      error = displayPath + ": invalid JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2));
    } else {
      error = displayPath + ": invalid JSON: " + what.substr(at + 4);
    }
    return false;
  }
  return true;
}

TreeBuilder::TreeBuilder(World& world, const ComponentRegistry& registry, std::string displayFile, Kind kind)
    : world_(world), registry_(registry), file_(std::move(displayFile)), kind_(kind) {}

std::string TreeBuilder::Message() const {
  std::string out;
  for (auto& e : errors_) {
    if (!out.empty()) out += '\n';
    out += e;
  }
  return out;
}

// A copy by value, because the members it is taken from change as building moves on while a
// deferred reference keeps its place.
TreeBuilder::Place TreeBuilder::Here() const {
  return {nodePath_, component_, FieldPath()};
}

// Empty parts are left out. A full place reads like: menu.json: node "Panel/Icon" component Sprite
// field "size".
std::string TreeBuilder::Describe(const Place& p) const {
  std::string line = file_ + ":";
  if (!p.node.empty()) line += " node \"" + p.node + "\"";
  if (!p.component.empty()) line += " component " + p.component;
  if (!p.field.empty()) line += " field \"" + p.field + "\"";
  return line;
}

void TreeBuilder::Error(const std::string& message) {
  std::string line = Describe(resolving_ ? *resolving_ : Here());
  // With no node, component or field known, the place is just the file name and its colon, so only
  // a space is added.
  line += (line.back() == ':' ? " " : ": ") + message;
  errors_.push_back(std::move(line));
}

std::string TreeBuilder::Where() const {
  return Describe(resolving_ ? *resolving_ : Here());
}

// Queues a copy of the locator, so the JSON it came from need not stay. `then` runs in ResolveAll,
// and only if the node is found; otherwise an error is noted at the saved place.
void TreeBuilder::DeferNode(const Json& locator, std::function<void(Node&)> then) {
  // A reference found while resolving another (an event's argument) keeps that one's place.
  deferred_.push_back({resolving_ ? *resolving_ : Here(), locator, std::move(then)});
}

std::shared_ptr<Asset> TreeBuilder::ReadAsset(const Json& value, std::type_index type,
                                              AssetLoadFunction load) {
  if (!value.is_string()) {
    Error(std::string("expected an asset path, got ") + fields::JsonTypeName(value));
    return nullptr;
  }
  std::string path = value.get<std::string>();
  std::string error;
  auto asset = AssetCache::Global().Load(path, type, load, error);
  // The path is put in front only if the message does not hold it already, so it is not named
  // twice.
  if (!asset)
    Error(error.find(path) == std::string::npos ? "\"" + path + "\": " + error : error);
  else
    asset->Prefetch();
  return asset;
}

// The first part of the path is matched against the top-level nodes, where the first of several
// equal names wins, and the rest goes to Node::Find. "Menu/Panel/Icon" looks for "Panel/Icon"
// below the top node "Menu". In a scene a leading '/' changes nothing. An empty path, or one that
// ends right after the top name's slash as in "Menu/", finds no node.
Node* TreeBuilder::ResolveLocator(const Json& locator, std::string& error) {
  if (!locator.is_string()) {
    error = std::string("expected a node path, got ") + fields::JsonTypeName(locator);
    return nullptr;
  }
  std::string path = locator.get<std::string>();
  std::string_view rest = path;
  if (!rest.empty() && rest.front() == '/') {
    if (kind_ == Kind::Template) {
      error = "a template names its nodes from its root (\"" + path.substr(1) + "\"), not from the scene";
      return nullptr;
    }
    rest.remove_prefix(1);
  }
  size_t slash = rest.find('/');
  std::string_view top = rest.substr(0, slash);
  Node* found = nullptr;
  if (!top.empty())
    for (Node* n : tops_)
      if (n->Name() == top) {
        found = n;
        break;
      }
  if (found && slash != std::string_view::npos) {
    std::string_view below = rest.substr(slash + 1);
    found = below.empty() ? nullptr : found->Find(below);
  }
  if (!found) error = "no node \"" + path + "\"";
  return found;
}

void TreeBuilder::UnknownComponentType(const std::string& name) {
  Error("unknown component type \"" + name + "\"");
}

std::vector<std::unique_ptr<Node>> TreeBuilder::BuildFile(const Json& file) {
  std::vector<std::unique_ptr<Node>> roots;
  if (!file.is_object()) {
    Error("expected an object with \"nodes\"");
    return roots;
  }
  // Unknown keys are noted without stopping, so that one run reports them together with the errors
  // of the nodes.
  for (auto it = file.begin(); it != file.end(); ++it)
    if (it.key() != "nodes") Error("unknown key \"" + it.key() + "\" (a file holds only \"nodes\")");
  auto nodes = file.find("nodes");
  if (nodes == file.end() || !nodes->is_array()) {
    Error("\"nodes\" must be a list of nodes");
    return roots;
  }
  if (kind_ == Kind::Template && nodes->size() != 1) {
    Error("a template holds exactly one root node, found " + std::to_string(nodes->size()));
    return roots;
  }
  // A node that could not be built is left out, but `i` stays its position in the file, so labels
  // such as "#2" point at the right entry. Moving the owner into `roots` does not move the node,
  // so the pointer in tops_ stays good.
  for (size_t i = 0; i < nodes->size(); ++i)
    if (auto n = BuildNode((*nodes)[i], "", i)) {
      tops_.push_back(n.get());
      roots.push_back(std::move(n));
    }
  ResolveAll();
  if (Failed()) roots.clear();
  return roots;
}

std::unique_ptr<Node> TreeBuilder::BuildSingle(const Json& node) {
  auto n = BuildNode(node, "", 0);
  if (n) tops_.push_back(n.get());
  ResolveAll();
  if (Failed() && kind_ != Kind::Copy) n.reset();  // a copy keeps what it could copy
  return n;
}

void TreeBuilder::ResolveAll() {
  // By index, moving each out: resolving one reference may defer more (they run in this pass).
  for (size_t i = 0; i < deferred_.size(); ++i) {
    // Moved out because d.then may call DeferNode, and a growing deferred_ could reallocate and
    // leave a reference to its element dangling.
    Deferred d = std::move(deferred_[i]);
    // Set before the lookup and the callback, so that errors from either name the place where the
    // reference stands and not where building ended.
    resolving_ = d.place;
    std::string error;
    if (Node* n = ResolveLocator(d.locator, error))
      d.then(*n);
    else
      Error(error);
  }
  resolving_.reset();
  deferred_.clear();
}

void TreeBuilder::ReadTransform(Node& node, const Json& j) {
  // `value` starts as the node's present value and also fixes the type to read. The error count
  // before and after shows whether reading failed; if so, or if the key is missing, the node keeps
  // what it has.
  auto read = [&](const char* key, auto&& apply, auto value) {
    auto it = j.find(key);
    if (it == j.end()) return;
    PushField(key);
    size_t before = errors_.size();
    fields::Read(*it, value, *this);
    if (errors_.size() == before) apply(value);
    PopField();
  };
  read(
      "position", [&](Vec3 v) { node.SetLocalPosition(v); }, node.LocalPosition());
  // A list or object is read as three Euler angles, and anything else as the single number for
  // SetLocalRotation, so 90 takes the second branch. A value of a wrong type also goes there and
  // is reported by that read.
  if (auto it = j.find("rotation"); it != j.end() && (it->is_array() || it->is_object())) {
    read(
        "rotation", [&](Vec3 v) { node.SetLocalEulerAngles(v); }, node.LocalEulerAngles());
  } else {
    read(
        "rotation", [&](float v) { node.SetLocalRotation(v); }, node.LocalRotation());
  }
  read(
      "scale", [&](Vec3 v) { node.SetLocalScale(v); }, node.LocalScale());
  read(
      "tag", [&](std::string v) { node.SetTag(std::move(v)); }, node.Tag());
  read(
      "active", [&](bool v) { node.SetActive(v); }, node.ActiveSelf());
}

// Returns null when there is nothing to build on: nested too deep, not an object, or a template
// that fails. Other errors are noted and building goes on. The label shows the place: a nameless
// second child of "Menu" is "Menu/#1".
std::unique_ptr<Node> TreeBuilder::BuildNode(const Json& j, const std::string& parentPath, size_t index) {
  std::string savedPath = nodePath_;
  std::string label = parentPath.empty() ? "" : parentPath + "/";
  if (j.is_object() && j.contains("name") && j["name"].is_string())
    label += j["name"].get<std::string>();
  else
    label += Numbered(index);
  nodePath_ = label;
  // Puts the path and depth back on every return below. Without it, errors of the next sibling
  // would be reported under this node's path and the depth would keep growing.
  struct Restore {
    std::string& target;
    std::string value;
    int& depth;
    ~Restore() {
      target = std::move(value);
      --depth;
    }
  } restore{nodePath_, savedPath, ++depth_};
  // A top-level node has depth 1, so 256 levels pass and the 257th is refused. A template used
  // inside the tree counts from 1 again, since BuildTree makes its own builder.
  if (depth_ > kMaxNodeDepth) {
    Error("nodes are nested deeper than " + std::to_string(kMaxNodeDepth) + " levels");
    return nullptr;
  }

  if (!j.is_object()) {
    Error(std::string("a node is an object, got ") + fields::JsonTypeName(j));
    return nullptr;
  }
  const bool fromTemplate = j.contains("template");
  static const char* nodeKeys[] = {"name",     "tag",   "active",     "position",
                                   "rotation", "scale", "components", "children"};
  static const char* templateKeys[] = {"name", "tag", "active", "position", "rotation", "scale", "template"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    if (fromTemplate) {
      for (auto* k : templateKeys) known = known || it.key() == k;
    } else {
      for (auto* k : nodeKeys) known = known || it.key() == k;
    }
    if (!known) {
      if (fromTemplate && (it.key() == "components" || it.key() == "children"))
        Error("a template instance takes no \"" + it.key() +
              "\" (only its root's name, tag, active and transform)");
      else
        Error("unknown key \"" + it.key() + "\"");
    }
  }

  std::string name;
  if (auto it = j.find("name"); kind_ == Kind::Copy && it != j.end() && it->is_string()) {
    name = it->get<std::string>();  // live nodes may carry any name
  } else if (it != j.end()) {
    if (!it->is_string() || it->get<std::string>().empty()) {
      Error("\"name\" must be a non-empty string");
    } else {
      name = it->get<std::string>();
      // ResolveLocator splits paths at '/', so such a name could not be addressed.
      if (name.find('/') != std::string::npos) Error("a node name cannot contain '/'");
    }
  } else if (!fromTemplate) {
    // A template instance may go without a name and then keeps that of the template's root.
    Error("a node needs a \"name\"");
  }

  std::unique_ptr<Node> node;
  if (fromTemplate) {
    const Json& path = j["template"];
    if (!path.is_string()) {
      Error("\"template\" must be a path");
      return nullptr;
    }
    std::string error;
    auto tmpl = AssetCache::Global().Load<Template>(path.get<std::string>(), error);
    // The template's own builder resolves the references inside it, so the node arrives finished
    // and adds nothing to deferred_ here.
    if (tmpl) node = tmpl->BuildTree(world_, error);
    if (!node) {
      // A broken template lists its own problems, one per line, under its own file name.
      bool several = error.find('\n') != std::string::npos;
      Error("template \"" + path.get<std::string>() + "\"" + (several ? " has errors:\n" : ": ") + error);
      return nullptr;
    }
    if (!name.empty()) node->SetName(name);
  } else {
    // For a file, an empty name has already been noted as an error; "Node" only lets the rest of
    // the description be checked.
    node = world_.NewDetachedNode(name.empty() && kind_ != Kind::Copy ? "Node" : name);
  }
  // Runs after a template is built, so keys given here override its root, while missing ones keep
  // the template's values.
  ReadTransform(*node, j);
  if (fromTemplate) return node;

  if (auto it = j.find("components"); it != j.end()) ReadComponents(*node, *it);
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) {
      Error("\"children\" must be a list of nodes");
    } else {
      // A child that fails is not adopted, but its later siblings are still built and checked.
      for (size_t i = 0; i < it->size(); ++i)
        if (auto child = BuildNode((*it)[i], label, i)) node->AdoptChild(std::move(child));
    }
  }
  return node;
}

void TreeBuilder::ReadComponents(Node& node, const Json& list) {
  if (!list.is_array()) {
    Error("\"components\" must be a list");
    return;
  }
  static const std::vector<std::string> reserved{"type", "enabled"};
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& c = list[i];
    // Stands in for the type in messages until it is known. Each way out of the loop body clears
    // component_, so that later errors on child nodes do not name a component.
    component_ = Numbered(i);
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      Error("a component is an object with a \"type\"");
      component_.clear();
      continue;
    }
    std::string typeName = c["type"].get<std::string>();
    const ComponentType* type = registry_.Find(typeName);
    if (!type) {
      UnknownComponentType(typeName);
      component_.clear();
      continue;
    }
    component_ = typeName;
    Component& component = type->create(node);
    // Without the key the component stays as it was created. CopyWriter relies on this and writes
    // "enabled" only when it is false.
    if (auto e = c.find("enabled"); e != c.end()) {
      PushField("enabled");
      bool enabled = true;
      fields::Read(*e, enabled, *this);
      component.SetEnabled(enabled);
      PopField();
    }
    type->read(component, c, *this, reserved);
    component_.clear();
  }
}

}  // namespace platform

/*
 * Builds detached node trees from a stored JSON description, and copies live trees by writing them
 * to the same kind of description and reading that back. FromJson proves a description with one
 * trial build and keeps the JSON; BuildTree then runs a new TreeBuilder over it for each copy, and
 * Instantiate attaches the result to the world. Clone runs a CopyWriter over the live tree and
 * then a CopyBuilder over the JSON it wrote. Those two share the writer's side tables, so the
 * writer must be finished before the build starts and must outlive it.
 */
#include "platform/assets/template.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/assets/asset_cache.h"
#include "platform/assets/json.h"
#include "platform/assets/tree_builder.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace platform {

std::shared_ptr<Template> Template::LoadAsset(const std::string& resolvedPath, std::string& error) {
  std::string display = DisplayAssetPath(resolvedPath);
  Json file;
  if (!ReadJsonFile(resolvedPath, display, file, error)) return nullptr;
  return FromJson(file, display, error);
}

std::shared_ptr<Template> Template::FromJson(const Json& file, const std::string& displayPath,
                                             std::string& error) {
  return FromJson(file, displayPath, error, ComponentRegistry::Global());
}

std::shared_ptr<Template> Template::FromJson(const Json& file, const std::string& displayPath,
                                             std::string& error, const ComponentRegistry& registry) {
  std::shared_ptr<Template> t(new Template());
  t->root_ = std::make_shared<const Json>(file);
  t->displayPath_ = displayPath;
  // Only the address is kept, so the registry has to outlive the template and every later
  // BuildTree call.
  t->registry_ = &registry;
  // A trial build in a world of its own checks everything once; the nodes never go live.
  World scratch;
  std::string buildError;
  // Declared after scratch, so the trial nodes are destroyed before the world they were made in.
  auto tree = t->BuildTree(scratch, buildError);
  if (!tree) {
    error = buildError;
    return nullptr;
  }
  // Taken from the built node, not from the JSON: a root that is itself a template instance may
  // give no name and then carries the one of the inner template.
  t->rootName_ = tree->Name();
  return t;
}

// Looks at the stored JSON, not at a built node. The first component of the type decides: with two
// of them and the field only in the second, the answer is false. A root that is a template
// instance has no "components" and also gives false.
bool Template::RootSets(std::string_view component, std::string_view field) const {
  if (!root_) return false;
  const Json& file = *root_;
  auto nodes = file.find("nodes");
  if (nodes == file.end() || !nodes->is_array() || nodes->empty()) return false;
  auto components = nodes->front().find("components");
  if (components == nodes->front().end() || !components->is_array()) return false;
  for (const Json& c : *components) {
    auto type = c.find("type");
    if (type != c.end() && type->is_string() && type->get<std::string>() == component)
      return c.contains(std::string(field));
  }
  return false;
}

std::unique_ptr<Node> Template::BuildTree(World& world, std::string& error) const {
  TreeBuilder builder(world, *registry_, displayPath_, TreeBuilder::Kind::Template);
  auto roots = builder.BuildFile(*root_);
  if (builder.Failed() || roots.size() != 1) {
    error = builder.Message();
    return nullptr;
  }
  return std::move(roots.front());
}

Node& Instantiate(World& world, const Template& tmpl, Node* parent) {
  std::string error;
  auto tree = tmpl.BuildTree(world, error);
  if (!tree) {
    // Only when a file it needs went away after it loaded: an empty stand-in keeps the caller going.
    log::Error("template copy failed: " + error);
    tree = world.NewDetachedNode(tmpl.RootName());
  }
  return world.Attach(std::move(tree), parent);
}

// ---------------------------------------------------------------------------------
// Copies of live trees. The tree is written to the file schema, with nodes inside it
// named by child indices from its root (names may repeat), nodes outside and assets
// by slots in side tables, and read back by a builder that understands those forms.

namespace {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // The demangled name is allocated with malloc and has to be freed here; on failure it is null,
  // which free accepts, and the raw type name is used.
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

// The root counts as within itself; a null node does not.
bool IsWithin(const Node* n, const Node& root) {
  for (; n; n = n->Parent())
    if (n == &root) return true;
  return false;
}

class CopyWriter : public WriteContext {
 public:
  CopyWriter(const ComponentRegistry& registry, const Node& root) : registry_(registry), root_(root) {}
  const ComponentRegistry& Registry() const override { return registry_; }

  Json NodeLocator(const Node* node) override {
    if (!node) return Json();
    if (!IsWithin(node, root_)) {
      externals.emplace_back(const_cast<Node*>(node));
      return Json{{"$external", externals.size() - 1}};
    }
    // Walks upwards and puts each index in front, so the list reads from the root down: the first
    // child of the root's third child is [2, 0], and the root itself is [].
    Json indices = Json::array();
    for (const Node* n = node; n != &root_; n = n->Parent()) {
      int index = 0;
      for (auto& sibling : n->Parent()->Children()) {
        if (sibling.get() == n) break;
        // Destroyed siblings are not counted because WriteNode leaves them out, and the index must
        // fit the children of the copy. With A destroyed, B and C get 0 and 1.
        if (!sibling->IsDestroyed()) ++index;
      }
      indices.insert(indices.begin(), index);
    }
    return Json{{"$copy", indices}};
  }

  Json AssetLocator(const std::shared_ptr<Asset>& asset) override {
    assets.push_back(asset);
    return Json{{"$asset", assets.size() - 1}};
  }

  Json WriteNode(const Node& n) {
    Json j = Json::object();
    j["name"] = n.Name();
    j["tag"] = n.Tag();
    j["active"] = n.ActiveSelf();
    fields::Write(n.LocalPosition(), j["position"], *this);
    Vec3 euler = n.LocalEulerAngles();
    // A turn about z alone is written as one number, the form ReadTransform hands to
    // SetLocalRotation: (0, 0, 90) becomes 90.
    if (euler.x == 0 && euler.y == 0)
      j["rotation"] = euler.z;
    else
      fields::Write(euler, j["rotation"], *this);
    fields::Write(n.LocalScale(), j["scale"], *this);
    Json components = Json::array();
    for (auto& c : n.Components()) {
      if (c->IsDestroyed()) continue;
      const ComponentType* type = registry_.Find(std::type_index(typeid(*c)));
      if (!type) {
        std::string name = ReadableTypeName(typeid(*c));
        if (std::find(skipped.begin(), skipped.end(), name) == skipped.end()) skipped.push_back(name);
        continue;
      }
      Json o = Json::object();
      o["type"] = type->name;
      if (!c->Enabled()) o["enabled"] = false;
      type->write(*c, o, *this);
      components.push_back(std::move(o));
    }
    j["components"] = std::move(components);
    Json children = Json::array();
    for (auto& child : n.Children())
      if (!child->IsDestroyed()) children.push_back(WriteNode(*child));
    j["children"] = std::move(children);
    return j;
  }

  std::vector<Ref<Node>> externals;
  std::vector<std::shared_ptr<Asset>> assets;
  std::vector<std::string> skipped;

 private:
  const ComponentRegistry& registry_;
  const Node& root_;
};

class CopyBuilder : public TreeBuilder {
 public:
  CopyBuilder(World& world, const ComponentRegistry& registry, std::string display, const CopyWriter& writer)
      : TreeBuilder(world, registry, std::move(display), Kind::Copy), writer_(writer) {}

  // Hands out the very asset the original holds, by its slot, so the copy shares it and no path or
  // cache lookup is needed.
  std::shared_ptr<Asset> ReadAsset(const Json& value, std::type_index, AssetLoadFunction) override {
    return writer_.assets.at(value.at("$asset").get<size_t>());
  }

 protected:
  Node* ResolveLocator(const Json& locator, std::string& error) override {
    if (auto it = locator.find("$external"); it != locator.end()) {
      Node* n = writer_.externals.at(it->get<size_t>()).Get();
      if (!n) error = "the referenced node is gone";
      return n;
    }
    // BuildSingle enters the copied root in the tops before it resolves references, so there is a
    // front here. An empty index list stays at that root.
    Node* n = Tops().front();
    for (auto& index : locator.at("$copy")) {
      size_t i = index.get<size_t>();
      n = n->Child(i);
      if (!n) break;
    }
    if (!n) error = "no such node in the copy";
    return n;
  }

 private:
  const CopyWriter& writer_;
};

}  // namespace

Node& Clone(const Node& original, Node* parent) {
  return Clone(original, parent, ComponentRegistry::Global());
}

Node& Clone(const Node& original, Node* parent, const ComponentRegistry& registry) {
  World& world = original.GetWorld();
  CopyWriter writer(registry, original);
  // The description is complete before the copy is attached, so a parent inside the original does
  // not make the copy contain itself.
  Json description = writer.WriteNode(original);
  if (!writer.skipped.empty()) {
    std::string list;
    for (auto& s : writer.skipped) list += (list.empty() ? "" : ", ") + s;
    log::Write("copy of \"" + original.Name() + "\" leaves out components of unregistered types: " + list);
  }
  CopyBuilder builder(world, registry, "copy of \"" + original.Name() + "\"", writer);
  auto tree = builder.BuildSingle(description);
  if (builder.Failed()) log::Error(builder.Message());
  return world.Attach(std::move(tree), parent);
}

}  // namespace platform

#pragma once
// Templates: node trees described once in assets/templates/*.json and copied into the
// world as often as needed, and copies of live node trees.
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/asset.h"
#include "platform/assets/json_fwd.h"
#include "platform/assets/lazy_asset.h"  // a component holds a template as LazyAsset<Template>

namespace platform {

class World;
class Node;
class ComponentRegistry;

class Template : public Asset {
 public:
  /// Parses and checks the file once (every component type, field and reference); a
  /// template that loads always builds.
  [[nodiscard]] static std::shared_ptr<Template> LoadAsset(const std::string& resolvedPath,
                                                           std::string& error);
  /// A template from JSON text (tests, generated content); null with a message. Its components are
  /// of `registry` (else of the global one).
  [[nodiscard]] static std::shared_ptr<Template> FromJson(const Json& file, const std::string& displayPath,
                                                          std::string& error);
  [[nodiscard]] static std::shared_ptr<Template> FromJson(const Json& file, const std::string& displayPath,
                                                          std::string& error,
                                                          const ComponentRegistry& registry);

  const std::string& DisplayPath() const { return displayPath_; }
  const std::string& RootName() const { return rootName_; }
  /// True when the file gives the root node's `component` (its type name) a value for `field`,
  /// rather than leaving the component's own default: a size a template must say for itself.
  bool RootSets(std::string_view component, std::string_view field) const;

  /// A fresh detached copy of the tree (nothing loaded yet); null with a message.
  [[nodiscard]] std::unique_ptr<Node> BuildTree(World& world, std::string& error) const;

 private:
  Template() = default;
  std::shared_ptr<const Json> root_;
  std::string displayPath_;
  std::string rootName_;
  const ComponentRegistry* registry_ = nullptr;
};

/// Builds a copy of the template under `parent` (null: a root of the active scene); its
/// components are loaded as it joins the world.
Node& Instantiate(World& world, const Template& tmpl, Node* parent = nullptr);

/// Copies a live node tree with the fields of its registered components under `parent`
/// (null: a root of the active scene). References to nodes and components inside the
/// copied tree point into the copy; references outside keep their target. Components
/// of unregistered types are left out (with one log line).
Node& Clone(const Node& original, Node* parent = nullptr);
Node& Clone(const Node& original, Node* parent, const ComponentRegistry& registry);

}  // namespace platform

#pragma once
// Internal to the assets module: builds detached node trees from the JSON of scene and
// template files (and from the JSON a live tree is written to when it is copied).
//
// Building runs in two passes. The first creates every node and component and reads
// plain fields; references are only recorded. The second resolves the references
// against the finished tree. Errors of both passes are collected with their place
// (file, node path, component, field); a builder that has any error hands out nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/component_registry.h"
#include "platform/assets/json.h"

namespace platform {

class World;

/// Deepest nesting of lists and objects a scene or template file may hold: far more than a
/// node tree of kMaxNodeDepth needs, and few enough that nothing reading it runs out of stack.
inline constexpr int kMaxJsonDepth = 1024;

/// Reads a JSON file; false with "file: line L, column C: ..." on a syntax error, and for a
/// file nested deeper than kMaxJsonDepth.
[[nodiscard]] bool ReadJsonFile(const std::string& resolvedPath, const std::string& displayPath, Json& out,
                                std::string& error);

class TreeBuilder : public ReadContext {
 public:
  enum class Kind { Scene, Template, Copy };
  /// Deepest node tree a file may hold; a deeper node is an error of its file.
  static constexpr int kMaxNodeDepth = 256;

  TreeBuilder(World& world, const ComponentRegistry& registry, std::string displayFile, Kind kind);

  /// Builds the top-level nodes of a file object ({"nodes": [...]}); a template file
  /// must hold exactly one. Empty when there were errors (see Message()).
  std::vector<std::unique_ptr<Node>> BuildFile(const Json& file);
  /// Builds one node description and resolves its references.
  std::unique_ptr<Node> BuildSingle(const Json& node);

  bool Failed() const { return !errors_.empty(); }
  /// Every error, one per line.
  std::string Message() const;

  const ComponentRegistry& Registry() const override { return registry_; }
  void Error(const std::string& message) override;
  void DeferNode(const Json& locator, std::function<void(Node&)> then) override;
  std::shared_ptr<Asset> ReadAsset(const Json& value, std::type_index type, AssetLoadFunction load) override;
  std::string Where() const override;

 protected:
  /// The node a locator names once the tree is built; null with a message otherwise.
  [[nodiscard]] virtual Node* ResolveLocator(const Json& locator, std::string& error);
  /// Copies skip what they cannot copy; files report it.
  virtual void UnknownComponentType(const std::string& name);

  const std::vector<Node*>& Tops() const { return tops_; }

 private:
  struct Place {
    std::string node;
    std::string component;
    std::string field;
  };
  struct Deferred {
    Place place;
    Json locator;
    std::function<void(Node&)> then;
  };

  std::unique_ptr<Node> BuildNode(const Json& j, const std::string& parentPath, size_t index);
  void ReadComponents(Node& node, const Json& list);
  void ReadTransform(Node& node, const Json& j);
  void ResolveAll();
  Place Here() const;
  std::string Describe(const Place& p) const;

  World& world_;
  const ComponentRegistry& registry_;
  std::string file_;
  Kind kind_;
  std::vector<std::string> errors_;
  std::vector<Deferred> deferred_;
  std::vector<Node*> tops_;
  std::string nodePath_;
  int depth_ = 0;  // of the node being built
  std::string component_;
  std::optional<Place> resolving_;  // the place of the reference being resolved now
};

}  // namespace platform

#pragma once
// Scenes from files: assets/scenes/<name>.json built into the world, and the build list
// assets/scenes/build.json (scene names in build order). The file schema is in README.md.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/component_registry.h"
#include "platform/core/world.h"

namespace platform {

/// Builds the root nodes of a scene file (a path relative to the asset roots). On any
/// error nothing is built and `error` holds every problem of the file, one per line.
[[nodiscard]] bool BuildSceneFile(World& world, const std::string& relativePath,
                                  std::vector<std::unique_ptr<Node>>& roots, std::string& error,
                                  const ComponentRegistry& registry = ComponentRegistry::Global());
/// The same from a parsed file; `displayPath` names it in messages.
[[nodiscard]] bool BuildSceneJson(World& world, const Json& file, const std::string& displayPath,
                                  std::vector<std::unique_ptr<Node>>& roots, std::string& error,
                                  const ComponentRegistry& registry = ComponentRegistry::Global());

/// The file of a scene: scenes/<name>.json, a space of the name written as "_" (so the
/// scene "Album Suku Kata" is scenes/Album_Suku_Kata.json and file names stay plain); a file
/// that keeps the spaces is still found when there is no such file.
std::string SceneFilePath(const std::string& name);
/// The world's scene builder for scenes/<name>.json.
SceneBuilder MakeSceneBuilder(const ComponentRegistry& registry = ComponentRegistry::Global());

/// Reads scenes/build.json: a list of at least one scene name, none twice.
[[nodiscard]] bool LoadBuildList(std::vector<std::string>& names, std::string& error);

}  // namespace platform

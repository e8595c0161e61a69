/*
 * Turns scene names and JSON files into node trees. A name becomes a path in SceneFilePath,
 * BuildSceneFile resolves that path and gets its JSON through a small cache of parsed files, and
 * BuildSceneJson builds the nodes and lets their components check them. A failing step returns
 * false with a message, and the caller's roots are extended only after building and checking have
 * both passed. LoadBuildList separately reads the list of scene names and also hands over its
 * result only when all of it is good.
 */
#include "platform/assets/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

#include "platform/assets/asset_cache.h"
#include "platform/assets/tree_builder.h"

namespace platform {

bool BuildSceneJson(World& world, const Json& file, const std::string& displayPath,
                    std::vector<std::unique_ptr<Node>>& roots, std::string& error,
                    const ComponentRegistry& registry) {
  TreeBuilder builder(world, registry, displayPath, TreeBuilder::Kind::Scene);
  // The new nodes stay owned by this local list until the end, so every failing return destroys
  // them.
  auto built = builder.BuildFile(file);
  if (builder.Failed()) {
    error = builder.Message();
    return false;
  }
  // Content the scene's components cannot work with refuses the scene, every problem named.
  std::string problems;
  // A std::function and not `auto`, because the lambda calls itself by name.
  std::function<void(const Node&, const std::string&)> check = [&](const Node& node,
                                                                   const std::string& path) {
    // Each component is given all the new roots, so its check can look beyond its own node.
    for (auto& component : node.Components())
      if (std::string problem = component->CheckContent(built); !problem.empty())
        problems += (problems.empty() ? "" : "\n") + displayPath + ": node \"" + path + "\": " + problem;
    for (size_t i = 0; i < node.ChildCount(); ++i) check(*node.Child(i), path + "/" + node.Child(i)->Name());
  };
  for (auto& r : built) check(*r, r->Name());
  if (!problems.empty()) {
    error = problems;
    return false;
  }
  // Appends, so roots the caller already holds are kept.
  for (auto& r : built) roots.push_back(std::move(r));
  return true;
}

namespace {

// Scene files kept parsed: a child goes back and forth between a few scenes (home, a map, the
// tracing scene), and parsing was a third of building one. The files last read are kept with their
// text; a file whose text has changed since (tests write scenes) is parsed again. Reading and
// comparing the text costs a small part of parsing it.
class ParsedSceneFiles {
 public:
  static constexpr size_t kKept = 6;

  static ParsedSceneFiles& Global() {
    static ParsedSceneFiles files;
    return files;
  }

  // The result is shared and const: a caller's JSON stays alive after its entry is dropped, and no
  // caller can change what the next one gets.
  std::shared_ptr<const Json> Read(const std::string& resolved, const std::string& display,
                                   std::string& error) {
    std::string text;
    {
      std::ifstream in(resolved, std::ios::binary);
      std::stringstream buffer;
      // A file that cannot be opened leaves the text empty, and ReadJsonFile below is left to
      // report it.
      if (in) buffer << in.rdbuf();
      text = std::move(buffer).str();
    }
    auto it = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.path == resolved; });
    if (it != kept_.end() && it->text == text) {
      // With A, B, C kept, reading C gives C, A, B.
      std::rotate(kept_.begin(), it, it + 1);  // most recently read first
      return kept_.front().json;
    }
    // The outdated entry goes before parsing, so a file that no longer parses leaves nothing
    // behind.
    if (it != kept_.end()) kept_.erase(it);
    auto json = std::make_shared<Json>();
    if (!ReadJsonFile(resolved, display, *json, error)) return nullptr;
    kept_.insert(kept_.begin(), Kept{resolved, std::move(text), json});
    // Entries are ordered by last use, so the one dropped is the one unread for longest.
    if (kept_.size() > kKept) kept_.pop_back();
    return json;
  }

 private:
  struct Kept {
    std::string path, text;
    std::shared_ptr<const Json> json;
  };
  std::vector<Kept> kept_;
};

}  // namespace

bool BuildSceneFile(World& world, const std::string& relativePath, std::vector<std::unique_ptr<Node>>& roots,
                    std::string& error, const ComponentRegistry& registry) {
  auto resolved = ResolveAssetPath(relativePath, error);
  if (resolved.empty()) return false;
  std::string display = DisplayAssetPath(resolved);
  std::shared_ptr<const Json> file = ParsedSceneFiles::Global().Read(resolved.string(), display, error);
  if (!file) return false;
  return BuildSceneJson(world, *file, display, roots, error, registry);
}

// Spaces become underscores: "Boss Room" gives "scenes/Boss_Room.json". The literal name is used
// only if that file does not resolve and the literal one does.
std::string SceneFilePath(const std::string& name) {
  const std::string literal = "scenes/" + name + ".json";
  std::string file = name;
  std::replace(file.begin(), file.end(), ' ', '_');
  file = "scenes/" + file + ".json";
  if (file == literal) return file;
  // Filled by the lookups but discarded; if neither file resolves, the underscored path is
  // returned and the caller's own lookup reports the failure.
  std::string error;
  if (ResolveAssetPath(file, error).empty() && !ResolveAssetPath(literal, error).empty()) return literal;
  return file;
}

SceneBuilder MakeSceneBuilder(const ComponentRegistry& registry) {
  // The builder keeps this pointer, so the registry must outlive it.
  const ComponentRegistry* r = &registry;
  return [r](World& world, const std::string& name, std::vector<std::unique_ptr<Node>>& roots,
             std::string& error) {
    if (name.empty()) {
      error = "empty scene name";
      return false;
    }
    const std::string file = SceneFilePath(name);
    if (BuildSceneFile(world, file, roots, error, *r)) return true;
    // The file's name no longer shows the scene's: say which scene it was.
    if (file != "scenes/" + name + ".json") error = "scene \"" + name + "\": " + error;
    return false;
  };
}

// Bad entries are collected, not stopped at, so one run names them all by zero-based position.
// `names` is replaced only when there are none.
bool LoadBuildList(std::vector<std::string>& names, std::string& error) {
  auto resolved = ResolveAssetPath("scenes/build.json", error);
  if (resolved.empty()) return false;
  std::string display = DisplayAssetPath(resolved);
  Json file;
  if (!ReadJsonFile(resolved.string(), display, file, error)) return false;
  if (!file.is_array()) {
    error = display + ": expected a list of scene names";
    return false;
  }
  std::vector<std::string> out;
  std::set<std::string> seen;
  std::string problems;
  for (size_t i = 0; i < file.size(); ++i) {
    const Json& n = file[i];
    std::string place = display + ": entry " + std::to_string(i) + ": ";
    if (!n.is_string() || n.get<std::string>().empty()) {
      problems += (problems.empty() ? "" : "\n") + place + "expected a scene name";
      continue;
    }
    // A failed insert means the name came earlier in the list.
    if (!seen.insert(n.get<std::string>()).second) {
      problems += (problems.empty() ? "" : "\n") + place + "\"" + n.get<std::string>() + "\" is listed twice";
      continue;
    }
    out.push_back(n.get<std::string>());
  }
  // An empty array is an error too, but it is reported only when no entry was already at fault.
  if (problems.empty() && out.empty()) problems = display + ": lists no scene";
  if (!problems.empty()) {
    error = problems;
    return false;
  }
  names = std::move(out);
  return true;
}

}  // namespace platform

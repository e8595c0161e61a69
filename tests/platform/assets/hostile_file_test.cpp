// Scene, template and build-list files that could crash a loader: nested thousands deep, or
// listing nothing. Each is refused with the loader's message naming the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/world.h"
#include "platform/platform_registration.h"
#include "support/temp_folder.h"

namespace platform {
namespace {

// A scene or template file of `depth` nodes, each holding the next.
std::string NestedNodes(int depth) {
  // A depth of 2 gives {"nodes": [{"name": "n", "children": [{"name": "n", "children": []}]}]}.
  // Every node adds two levels of JSON, an object and a list, so 300 nodes make 602 levels with
  // the outer pair.
  std::string text = "{\"nodes\": [";
  for (int i = 0; i < depth; ++i) text += "{\"name\": \"n\", \"children\": [";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// Lists nested `depth` deep, as a damaged or hostile file might be.
std::string NestedLists(int depth) {
  // A depth of 2 gives {"nodes": [[]]}: valid JSON syntax, but no nodes.
  return "{\"nodes\": " + std::string(size_t(depth), '[') + std::string(size_t(depth), ']') + "}";
}

// Points the loader at a temporary folder, so each scene, template or build list it reads is one
// the test has just written.
class HostileFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents(ComponentRegistry::Global());
    SetAssetRoots({assets.path});
    world.SetSceneBuilder(MakeSceneBuilder());
  }
  testsupport::TempFolder assets{"jejak_hostile_files"};
  World world;
};

TEST_F(HostileFileTest, FilesNestedTooDeepAreRefused) {
  struct Case {
    const char* name;
    std::string scene;
    const char* message;  // empty: the scene loads
  };
  // Two limits are tested. 300 nodes stay under 1024 JSON levels (602) and so reach the limit of
  // 256 on nodes, while 20000 nodes and 100000 lists already exceed the JSON one. The 5000
  // brackets in the last row are text within a name and must not count as nesting.
  const std::vector<Case> cases = {
      {"nodes 200 deep", NestedNodes(200), ""},
      {"nodes 300 deep", NestedNodes(300), "nested deeper than 256 levels"},
      {"nodes 20000 deep", NestedNodes(20000), "nested deeper than 1024 levels"},
      {"lists 100000 deep", NestedLists(100000), "nested deeper than 1024 levels"},
      {"brackets inside a string", "{\"nodes\": [{\"name\": \"" + std::string(5000, '[') + "\"}]}", ""},
  };
  // Each round overwrites the same scene file and starts with an empty error, so a message cannot
  // carry over from the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    assets.Write("scenes/deep.json", c.scene);
    std::string error;
    bool loaded = world.LoadSceneNow("deep", &error);
    if (!*c.message) {
      EXPECT_TRUE(loaded) << error;
      continue;
    }
    EXPECT_FALSE(loaded);
    EXPECT_NE(error.find("scenes/deep.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }

  // The node limit must also hold for a template, reached here through a scene that is itself only
  // one node deep.
  assets.Write("templates/deep.json", NestedNodes(300));
  assets.Write("scenes/uses.json", R"({"nodes": [{"name": "copy", "template": "templates/deep.json"}]})");
  std::string error;
  EXPECT_FALSE(world.LoadSceneNow("uses", &error));
  EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
}

TEST_F(HostileFileTest, ABuildListNamingNoSceneIsRefused) {
  for (const char* list : {"[]", "[\"\"]"}) {
    SCOPED_TRACE(list);
    assets.Write("scenes/build.json", list);
    std::vector<std::string> names;
    std::string error;
    EXPECT_FALSE(LoadBuildList(names, error));
    EXPECT_NE(error.find("scenes/build.json"), std::string::npos) << error;
  }
  // The counterpart: a list naming one scene is accepted, so the refusals above are not simply
  // LoadBuildList failing on everything.
  assets.Write("scenes/build.json", "[\"logo\"]");
  std::vector<std::string> names;
  std::string error;
  EXPECT_TRUE(LoadBuildList(names, error)) << error;
  EXPECT_EQ(names, std::vector<std::string>{"logo"});
}

}  // namespace
}  // namespace platform
